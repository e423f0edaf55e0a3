// The walk over every face of the tetrahedralization once, which the face
// outputs and the files for other programs share.
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::foreachface(const std::function<void(const triface& t, bool hull)>& f) {
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet != dummytet && !(t.tet < n.tet)) continue;
      t.ver = 0;
      f(t, n.tet == dummytet);
    }
  }
}

}  // namespace QEMBRA_NS
