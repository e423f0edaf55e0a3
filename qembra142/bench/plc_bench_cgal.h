// The comparison library's 3D mesh of a closed surface for the whole-run
// benchmark, built only where that library is installed.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_BOUNDARY_BENCH_PLC_BENCH_CGAL_H
#define QEMBRA142_BOUNDARY_BENCH_PLC_BENCH_CGAL_H

#include "qembra142/bench/plc_bench_tally.h"
#include "qembrasamples/plcsamples.h"

namespace QEMBRA_NS {
namespace bench {

// The criteria of a run. Sizes are absolute; 0 sets no bound of that kind.
struct cgalcriteria {
  double facetangle = 25.0;
  double facetsize = 0.0;
  double facetdistance = 0.0;
  double cellratio = 2.0;
  double cellsize = 0.0;
  bool optimise = false;  // perturb and exude after the refinement
};

// Meshes the closed surface `s` (its polygons, oriented by the library)
// under `c`: its vertex and cell counts and, with `tally`, the quality of
// its cells and the time of the meshing call alone. False when the
// surface is not closed.
bool cgalmesh(const qembra_samples::plcsample& s, const cgalcriteria& c, long* points,
              long* tetrahedra, qembra_bench::slivertally* tally);

// Meshes bumpysphere(levels) with the cell radius-edge ratio bound.
bool cgalmesh(int levels, double ratio, long* points, long* tetrahedra);

}  // namespace bench
}  // namespace QEMBRA_NS

#endif
