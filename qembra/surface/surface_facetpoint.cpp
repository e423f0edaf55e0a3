// The insertion of one point into a facet's triangulation, which every
// version's facet triangulation makes alike: split the subface or the edge
// the point lies on, or join it to the hull edges it sees from outside.
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::placefacetpoint(int shmark, point p, queue* flipqueue) {
  face s = {dummysh, 0};
  switch (locatesub(p, &s, 0, 0.0)) {
    case ONFACE:
      splitsubface(p, &s, flipqueue);
      break;
    case ONEDGE:
      splitsubedge(p, &s, flipqueue);
      break;
    case OUTSIDE:
      collectvisiblesubs(shmark, p, &s, flipqueue);
      break;
    default:
      break;  // on a vertex: a copy, not inserted
  }
}

}  // namespace QEMBRA_NS
