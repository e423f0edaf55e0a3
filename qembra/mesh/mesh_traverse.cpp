// Freeing and traversing the records of the element pools. A freed record
// is marked (a cleared corner, a null origin, the dead point type), so a
// traversal passes over it. Every version compiles these on its own mesh.
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::tetrahedrondealloc(tetrahedron t) {
  for (int i = 4; i < 8; i++) t[i] = nullptr;
  tetpool->dealloc(t);
}

void qembramesh::shellfacedealloc(memorypool* pool, shellface s) {
  for (int i = 3; i < 6; i++) s[i] = nullptr;
  pool->dealloc(s);
}

void qembramesh::badfacedealloc(memorypool* pool, badface* b) {
  b->forg = nullptr;
  pool->dealloc(b);
}

void qembramesh::pointdealloc(point p) {
  setpointtype(p, DEADPOINT);
  pointpool->dealloc(p);
}

namespace {
// The next record of `pool` for which `dead` does not hold, null at the
// pool's end: the one walk behind the four traversals, which differ only in
// how a freed record is marked. Inlined into each, it compiles to the
// machine code of a loop written out; the pool is taken by reference so
// that, as there, the member is read again after every call.
template <class Handle, class Dead>
inline Handle nextlive(qembramesh::memorypool* const& pool, const Dead& dead) {
  Handle r;
  do {
    r = static_cast<Handle>(pool->traverse());
    if (r == nullptr) return nullptr;
  } while (dead(r));
  return r;
}
}  // namespace

qembramesh::tetrahedron qembramesh::tetrahedrontraverse() {
  return nextlive<tetrahedron>(tetpool, [](tetrahedron t) { return t[7] == nullptr; });
}

qembramesh::shellface qembramesh::shellfacetraverse(memorypool* pool) {
  return nextlive<shellface>(pool, isdeadshell);
}

qembramesh::badface* qembramesh::badfacetraverse(memorypool* pool) {
  return nextlive<badface*>(pool, [](badface* b) { return b->forg == nullptr; });
}

qembramesh::point qembramesh::pointtraverse() {
  return nextlive<point>(pointpool, [this](point p) { return pointtype(p) == DEADPOINT; });
}

}  // namespace QEMBRA_NS
