// bin/ldf: the stand-alone ldf interpreter. Every ldf state it opens has
// mldf, so that array blocks read back, the grid modules (mgrid, and
// mgridio for grid files and generation) and the graphic module (mgraphic
// with lforms), so that scripts reach GL windows, plots and forms.
#include "ldf/ldf.h"
#include "ldf/ldfmain.h"
#include "swigluagraphic/swl_graphic_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "swigluagridio/swl_gridio_open.h"
#include "swiglualdf/swl_ldf_open.h"

int main(int argc, char const** argv) {
  ldf_extend(swl_ldf_open, "mldf");
  ldf_extend(swl_grid_open, "mgrid");
  ldf_extend(swl_gridio_open, "mgridio");
  ldf_extend(swl_graphic_open, "mgraphic");
  return ldf_main(argc, argv, "> ", nullptr, nullptr, nullptr);
}
