// The look-up every version shares of a tetrahedron at a given vertex by a
// scan of the tetrahedron pool, for where a walk toward the vertex by
// orientations cannot be trusted to end.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_VERTEXTET_H
#define QEMBRA_MESH_MESH_VERTEXTET_H

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

// A live tetrahedron with corner p, turned to have it as its origin; false
// when p is a corner of none. A caller may be walking the tetrahedra
// itself: its place in the pool is kept.
inline bool vertextet(qembramesh& m, qembramesh::point p, qembramesh::triface* t) {
  const qembramesh::memorypool::keptwalk kept(m.tetpool);
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron h = m.tetrahedrontraverse()) {
    qembramesh::triface f{h, 0, 0};
    if (qembramesh::tetcorner(h, 0) != p && qembramesh::tetcorner(h, 1) != p &&
        qembramesh::tetcorner(h, 2) != p && qembramesh::tetcorner(h, 3) != p) {
      continue;
    }
    if (!m.findorg(&f, p)) continue;
    *t = f;
    return true;
  }
  return false;
}

}  // namespace QEMBRA_NS

#endif
