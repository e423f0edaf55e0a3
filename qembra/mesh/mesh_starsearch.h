// The exact look-ups every version shares where a walk by orientations
// cannot be trusted to end or to arrive (flat tetrahedra round segments a
// hair apart): a tetrahedron at a vertex, by a scan of the pool, and an
// edge among the tetrahedra round one of its ends, by their corners.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_STARSEARCH_H
#define QEMBRA_MESH_MESH_STARSEARCH_H

#include <unordered_set>
#include <vector>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

namespace starsearch {

inline bool alive(const qembramesh& m, qembramesh::tetrahedron t) {
  return t != nullptr && t != m.dummytet && t[4] != nullptr;
}

inline bool hascorner(qembramesh::tetrahedron t, qembramesh::point p) {
  for (int i = 0; i < 4; i++) {
    if (qembramesh::tetcorner(t, i) == p) return true;
  }
  return false;
}

}  // namespace starsearch

// A live tetrahedron with corner p, turned to have it as its origin; false
// when p is a corner of none. A caller may be walking the tetrahedra
// itself: its place in the pool is kept.
inline bool vertextet(qembramesh& m, qembramesh::point p, qembramesh::triface* t) {
  const qembramesh::memorypool::keptwalk kept(m.tetpool);
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron h = m.tetrahedrontraverse()) {
    qembramesh::triface f{h, 0, 0};
    if (!starsearch::hascorner(h, p)) continue;
    if (!m.findorg(&f, p)) continue;
    *t = f;
    return true;
  }
  return false;
}

// Whether the edge ab is in the mesh, looked for among the tetrahedra round
// a that are reached from `start` (one of them) through faces at a; t is
// then at the edge from a to b, on the first face (by number) of the
// tetrahedron found that holds it.
inline bool edgeinstar(qembramesh& m, qembramesh::point a, qembramesh::point b,
                       qembramesh::tetrahedron start, qembramesh::triface* t) {
  if (!starsearch::alive(m, start) || !starsearch::hascorner(start, a)) return false;
  std::vector<qembramesh::tetrahedron> star{start};
  std::unordered_set<qembramesh::tetrahedron> seen{start};
  for (size_t k = 0; k < star.size(); k++) {
    const qembramesh::tetrahedron h = star[k];
    if (starsearch::hascorner(h, b)) {
      // Only two of the four faces hold the edge.
      int loc = 0;
      for (; loc < 4; loc++) {
        const qembramesh::point o = qembramesh::tetcorner(h, qembramesh::loc2oppo[loc]);
        if (o != a && o != b) break;
      }
      *t = qembramesh::triface{h, loc, 0};
      m.findedge(t, a, b);
      return true;
    }
    for (int l = 0; l < 4; l++) {
      qembramesh::triface n;
      qembramesh::tetneighbor(qembramesh::triface{h, l, 0}, n);
      if (!starsearch::alive(m, n.tet) || !starsearch::hascorner(n.tet, a) ||
          !seen.insert(n.tet).second) {
        continue;
      }
      star.push_back(n.tet);
    }
  }
  return false;
}

}  // namespace QEMBRA_NS

#endif
