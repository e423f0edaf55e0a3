// Helpers shared by the hole and region steps: the pools of tetrahedron
// records they grow, the subface on a tetrahedron's face; and the 4 x 4
// transformations of the periodic groups.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_REGIONS_REGIONS_INTERNAL_H
#define QEMBRA142_REGIONS_REGIONS_INTERNAL_H

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {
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

// Matrix m applied to (p, 1): the first three components.
inline void transform(const double m[4][4], const double* p, double* q) {
  for (int r = 0; r < 3; r++) q[r] = m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3];
}

// out = a b: b applied first.
inline void matmul(const double a[4][4], const double b[4][4], double out[4][4]) {
  for (int r = 0; r < 4; r++) {
    for (int c = 0; c < 4; c++) {
      double v = 0.0;
      for (int k = 0; k < 4; k++) v += a[r][k] * b[k][c];
      out[r][c] = v;
    }
  }
}

}  // namespace regions
}  // namespace QEMBRA_NS

#endif
