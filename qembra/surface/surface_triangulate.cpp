// One facet triangulated: its points in a planar Delaunay triangulation,
// its polygon edges recovered as subsegments, and the subfaces outside its
// boundary or inside its holes carved away.
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh::point point;
}  // namespace

void qembramesh::triangulate(int shmark, double eps, list* ptlist, list* conlist, int holes,
                             double* holelist, memorypool* viri, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    %d vertices, %d segments", ptlist->len(), conlist->len());
    if (holes > 0) std::printf(", %d holes", holes);
    std::printf(", shmark: %d.\n", shmark);
  }
  incrflipdelaunaysub(shmark, eps, ptlist, holes, holelist, flipqueue);
  const int n = ptlist->len();
  if (n == 3) {
    face s = shellword(dummysh, 0);
    s.shver = 0;
    for (int i = 0; i < 3; i++, snextedge(s)) insertsubseg(&s);
  } else if (n == 2) {
    // Two points make a subsegment only when the polygons join them; two
    // one-vertex polygons give nothing to join.
    if (conlist->len() == 0) return;
    const point* pair = static_cast<const point*>((*conlist)[0]);
    face seg;
    makeshellface(subsegpool, &seg);
    seg.sh[3] = pair[0];
    seg.sh[4] = pair[1];
  } else if (n >= 4) {
    for (int i = 0; i < conlist->len(); i++) {
      const point* pair = static_cast<const point*>((*conlist)[i]);
      recoversegment(pair[0], pair[1], flipqueue);
    }
    carveholessub(holes, holelist, viri);
  }
}

}  // namespace QEMBRA_NS
