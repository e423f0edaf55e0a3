// One facet triangulated: the Delaunay triangulation of its vertices in its
// plane, its polygon edges recovered as subsegments and the subfaces
// outside it or in its holes carved away. The recovery of one polygon edge
// is shared (qembra/surface/surface_recoverseg.cpp).
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

void qembramesh::triangulate(int facetnumber, double tolerance, list* vertices, list* segments,
                             int holecount, double* holes, memorypool* infected, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    %d vertices, %d segments", vertices->len(), segments->len());
    if (holecount > 0) std::printf(", %d holes", holecount);
    std::printf(", shmark: %d.\n", facetnumber);
  }
  incrflipdelaunaysub(facetnumber, tolerance, vertices, holecount, holes, flipqueue);
  const int n = vertices->len();
  if (n > 3) {
    for (int i = 0; i < segments->len(); i++) {
      const point* pair = static_cast<const point*>((*segments)[i]);
      recoversegment(pair[0], pair[1], flipqueue);
    }
    carveholessub(holecount, holes, infected);
  } else if (n == 3) {
    // A single triangle: every edge is a segment and nothing is carved.
    face s = shellword(dummysh, 0);
    for (int i = 0; i < 3; i++, senext(s)) insertsubseg(&s);
  }
}

}  // namespace qembra_141
