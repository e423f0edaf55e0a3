// Making the records of the 1.4.1 mesh, and the copy of the input points;
// freeing and walking them is shared (qembra/mesh/mesh_traverse.cpp).
#include "qembra141/qembramesh.h"

#include "qembra/mesh/mesh_inputrange.h"

#include <cstdio>

namespace qembra_141 {

// Coordinates and attribute slots cleared, links cleared, number from the
// live count (counted from 1 when the input counts from 1), type 0.
void qembramesh::makepoint(point* pnew) {
  point p = static_cast<point>(pointpool->alloc());
  for (int i = 0; i < pointmtrindex; i++) p[i] = 0.0;
  if (behavior->plcinput || behavior->reconstruct) {
    const int links = bgm != nullptr ? 4 : 3;
    for (int i = 0; i < links; i++) setslot<void*>(p, pointlinkindex + i, nullptr);
    if (haspbc) setpoint2pbcpt(p, nullptr);
  }
  const long number = input->firstnumber == 1 ? pointpool->livecount : pointpool->livecount - 1;
  setpointmark(p, (int)number);
  setpointtype(p, UNUSED_POINT);
  *pnew = p;
}

// The region attribute, the number and the node link stay as the pool gave
// them: their owners set them.
void qembramesh::maketetrahedron(triface* t) {
  t->tet = static_cast<tetrahedron>(tetpool->alloc());
  for (int i = 0; i < 4; i++) t->tet[i] = encode(dummytet, 0);
  for (int i = 4; i < 8; i++) t->tet[i] = nullptr;
  if (behavior->withshells) {
    for (int i = 8; i < 12; i++) t->tet[i] = encode(dummysh, 0);
  }
  for (int i = 0; i < input->numberoftetrahedronattributes; i++) setelemattribute(t->tet, i, 0.0);
  if (behavior->regionvolume) setvolumebound(t->tet, -1.0);
  t->loc = 0;
  t->ver = 0;
}

void qembramesh::makeshellface(memorypool* pool, face* s) {
  shellface r = static_cast<shellface>(pool->alloc());
  for (int i = 0; i < 3; i++) r[i] = encode(dummysh, 0);
  for (int i = 3; i < 6; i++) r[i] = nullptr;
  r[6] = encode(dummytet, 0);
  r[7] = encode(dummytet, 0);
  for (int i = 8; i < 11; i++) r[i] = encode(dummysh, 0);
  r[11] = nullptr;
  if (behavior->quality && hasconstraints) setareabound(r, 0.0);
  setshellmark(r, 0);
  setshelltype(r, 0);
  if (haspbc) setshellpbcgroup(r, -1);
  s->sh = r;
  s->shver = 0;
}

void qembramesh::transfernodes() {
  const qembraio* in = input;
  const int attribs = in->numberofpointattributes;
  for (int i = 0; i < in->numberofpoints; i++) {
    point p;
    makepoint(&p);
    copyinputpoint(p, in->pointlist, in->pointattributelist, attribs, i, in->firstnumber);
    widenbox(p, i == 0, xmin, xmax, ymin, ymax, zmin, zmax);
  }
  bboxdiagonal = boxdiagonal(xmax - xmin, ymax - ymin, zmax - zmin);
  if (bboxdiagonal == 0.0) {
    std::printf("Error:  The point set is trivial.\n");
    throw 1;
  }
  lengthtolerance = bboxdiagonal * behavior->coplanartol * 100.0;
}

}  // namespace qembra_141
