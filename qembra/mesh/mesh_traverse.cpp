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

qembramesh::tetrahedron qembramesh::tetrahedrontraverse() {
  tetrahedron t;
  do {
    t = static_cast<tetrahedron>(tetpool->traverse());
    if (t == nullptr) return nullptr;
  } while (t[7] == nullptr);
  return t;
}

qembramesh::shellface qembramesh::shellfacetraverse(memorypool* pool) {
  shellface s;
  do {
    s = static_cast<shellface>(pool->traverse());
    if (s == nullptr) return nullptr;
  } while (s[3] == nullptr);
  return s;
}

qembramesh::badface* qembramesh::badfacetraverse(memorypool* pool) {
  badface* b;
  do {
    b = static_cast<badface*>(pool->traverse());
    if (b == nullptr) return nullptr;
  } while (b->forg == nullptr);
  return b;
}

qembramesh::point qembramesh::pointtraverse() {
  point p;
  do {
    p = static_cast<point>(pointpool->traverse());
    if (p == nullptr) return nullptr;
  } while (pointtype(p) == DEADPOINT);
  return p;
}

}  // namespace QEMBRA_NS
