// The walk over the interior faces that the Delaunay and degeneracy checks
// share: each face between two tetrahedra once, with both opposite corners.
#ifndef QEMBRA141_CHECKS_CHECKS_FACES_H
#define QEMBRA141_CHECKS_CHECKS_FACES_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace checks {

// Calls visit(t, q) for every face t (version 0) between two tetrahedra
// that both have a fourth corner, from the tetrahedron at the lower
// address, q being the neighbour's corner off the face; with `skipsubfaces`
// faces that hold a subface are left out.
template <class Visit>
void eachinteriorface(qembramesh& m, bool skipsubfaces, Visit visit) {
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron rec = m.tetrahedrontraverse()) {
    qembramesh::triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      t.ver = 0;
      qembramesh::triface n;
      qembramesh::sym(t, n);
      if (n.tet == m.dummytet || !(t.tet < n.tet)) continue;
      const qembramesh::point q = qembramesh::oppo(n);
      if (qembramesh::oppo(t) == nullptr || q == nullptr) continue;
      if (skipsubfaces) {
        qembramesh::face s;
        qembramesh::tspivot(t, s);
        if (s.sh != m.dummysh) continue;
      }
      visit(t, q);
    }
  }
}

}  // namespace checks
}  // namespace qembra_141

#endif
