// The comparison library's mesh of the benchmark's bumpy sphere, built
// only where that library is installed.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_BOUNDARY_BENCH_PLC_BENCH_CGAL_H
#define QEMBRA142_BOUNDARY_BENCH_PLC_BENCH_CGAL_H

namespace QEMBRA_NS {
namespace bench {

// Meshes bumpysphere(levels) with the cell radius-edge ratio bound; its
// vertex and cell counts. False when the surface is not closed.
bool cgalmesh(int levels, double ratio, long* points, long* tetrahedra);

}  // namespace bench
}  // namespace QEMBRA_NS

#endif
