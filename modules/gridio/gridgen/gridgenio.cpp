// Creation and dimension of the grid generation record.
#include "gridgen/gridgenio.h"

#include "stdsys/dprintf.h"

int gridgen_dbg = 0;
int gridgen_dbg_debug = 0;

Ptr<GridGenIO> ggCreate() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    dbgRegister("gridgen", &gridgen_dbg);
    dbgRegister("gridgen-debug", &gridgen_dbg_debug);
  }
  return Ptr<GridGenIO>(new GridGenIO);
}

int ggDim(Ptr<GridGenIO> gg) {
  if (gg->points.isnull()) return 0;
  if (gg->points->dim() == 1) return 1;
  return gg->points->ncol();
}
