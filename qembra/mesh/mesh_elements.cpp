// Creating the records of the element pools.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::makepoint(point* pt) {
  point p = static_cast<point>(pointpool->alloc());
  // Coordinates, attributes and metric values.
  for (int i = 0; i < pointmtrindex + metriccount; i++) p[i] = 0.0;
  // Link words and the periodic partner, where the layout has them.
  for (int k = pointlinkfirst; k < pointmarkerslot; k++) setslot<void*>(p, k, nullptr);
  int base = (input != nullptr && input->firstnumber == 1) ? 1 : 0;
  setpointmark(p, (int)(pointpool->livecount - 1 + base));
  setpointtype(p, UNUSEDPOINT);
  *pt = p;
}

void qembramesh::makeshellface(memorypool* pool, face* s) {
  shellface sh = static_cast<shellface>(pool->alloc());
  for (int i = 0; i < 3; i++) sh[i] = encode(dummysh, 0);
  for (int i = 3; i < 6; i++) sh[i] = nullptr;
  sh[6] = encode(dummytet, 0);
  sh[7] = encode(dummytet, 0);
  for (int i = 8; i < 11; i++) sh[i] = encode(dummysh, 0);
  sh[11] = nullptr;
  s->sh = sh;
  s->shver = 0;
  if (behavior->quality && hasconstraints) setareabound(*s, 0.0);
  setshellmark(*s, 0);
  setshelltype(*s, NONSHARP);
  if (haspbc) setshellpbcgroup(*s, -1);
}

void qembramesh::maketetrahedron(triface* t) {
  tetrahedron tet = static_cast<tetrahedron>(tetpool->alloc());
  for (int i = 0; i < 4; i++) tet[i] = encode(dummytet, 0);
  for (int i = 4; i < 8; i++) tet[i] = nullptr;
  if (behavior->withshells) {
    for (int i = 8; i < 14; i++) tet[i] = encode(dummysh, 0);
  }
  for (int i = 0; i < input->numberoftetrahedronattributes; i++) setelemattribute(tet, i, 0.0);
  // "No bound" in either version's convention (the refinement reads only a
  // positive bound).
  if (behavior->regionvolume) setvolumebound(tet, version::kNewVolumeBound);
  t->tet = tet;
  t->loc = 0;
  t->ver = 0;
}

}  // namespace QEMBRA_NS
