// Helpers shared by the hole and region steps: the pools of tetrahedron
// records they grow, and the subface on a tetrahedron's face.
#ifndef QEMBRA142_REGIONS_REGIONS_INTERNAL_H
#define QEMBRA142_REGIONS_REGIONS_INTERNAL_H

#include "qembra142/qembramesh.h"

namespace qembra_142 {
namespace regions {

// Marks t infected and adds its record to the pool.
inline void addvirus(qembramesh::memorypool* pool, const qembramesh::triface& t) {
  qembramesh::infect(t);
  *static_cast<qembramesh::tetrahedron*>(pool->alloc()) = t.tet;
}

inline qembramesh::tetrahedron poolitem(void* item) {
  return *static_cast<qembramesh::tetrahedron*>(item);
}

// The pools hold tetrahedron records, this many a block.
constexpr int kPoolBlock = 1024;

// The subface on face loc of t; dummysh when none (or when the mesh keeps
// no subfaces at all).
inline qembramesh::face subfaceat(const qembramesh& m, const qembramesh::triface& t) {
  qembramesh::face s = {m.dummysh, 0};
  if (m.behavior->withshells && m.dummysh != nullptr) qembramesh::tetsubface(t, s);
  return s;
}

// A neighbour that belongs to the mesh: neither the outer space nor a
// freed record or a cavity placeholder (both without a fourth corner).
inline bool meshtet(const qembramesh& m, const qembramesh::triface& n) {
  return n.tet != m.dummytet && !qembramesh::isdead(n.tet);
}

}  // namespace regions
}  // namespace qembra_142

#endif
