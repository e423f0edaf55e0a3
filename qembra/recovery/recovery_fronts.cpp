// Cavity fronts: the cavity's boundary faces seen from outside, with
// placeholder tetrahedra where nothing lies outside, and the auxiliary
// subfaces that tag the faces of a new tetrahedralization matching a front.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// A placeholder has the corners of its face 0 and no fourth corner.
qembramesh::triface qembramesh::newplaceholder(point a, point b, point c) {
  triface p;
  maketetrahedron(&p);
  setorg(p, a);
  setdest(p, b);
  setapex(p, c);
  return p;
}

// The front an auxiliary subface stands for, kept in its first word.
qembramesh::triface qembramesh::auxfront(const face& aux) {
  triface f;
  f.tet = decodeptr(aux.sh[0]);
  f.loc = lowbits(aux.sh[0], 3);
  f.ver = 0;
  return f;
}

void qembramesh::initializecavity(list* floorlist, list* ceillist, list* frontlist) {
  for (int i = 0; i < floorlist->len(); i++) {
    face s = *static_cast<face*>((*floorlist)[i]);
    sreverse(s);
    triface front;
    subfacetet(s, front);
    if (front.tet == dummytet) {
      front = newplaceholder(sorg(s), sdest(s), sapex(s));
      tetsubbond(front, s);
    }
    front.ver = 0;
    frontlist->append(&front);
  }
  for (int i = 0; i < ceillist->len(); i++) {
    triface t = *static_cast<triface*>((*ceillist)[i]);
    triface front;
    tetneighbor(t, front);
    if (front.tet == dummytet) {
      // Seen from outside, the face runs the other way.
      triface h = t;
      if ((h.ver & 1) == 0) reverseedge(h);
      front = newplaceholder(org(h), dest(h), apex(h));
      face s;
      tetsubface(t, s);
      if (s.sh != dummysh) {
        sreverse(s);
        tetsubbond(front, s);
      }
      tetbond(front, t);
      infect(t);
    }
    front.ver = 0;
    frontlist->append(&front);
  }
}

void qembramesh::insertauxsubface(triface* front, triface* idfront) {
  face aux;
  makeshellface(subfacepool, &aux);
  tetsubbond(*idfront, aux);
  triface n;
  tetneighbor(*idfront, n);
  if (n.tet != dummytet) {
    face back = aux;
    back.shver = 1;
    tetsubbond(n, back);
  }
  aux.sh[0] = encode(front->tet, front->loc);
}

void qembramesh::gluefronts(triface* front, triface* front1) {
  face s;
  tetsubface(*front, s);
  if (s.sh != dummysh) {
    face r = s;
    sreverse(r);
    tetsubbond(*front1, r);
  }
  if (oppo(*front) != nullptr) {
    tetbond(*front, *front1);
    face s1;
    tetsubface(*front1, s1);
    face r1 = s1;
    sreverse(r1);
    if (oppo(*front1) != nullptr) {
      if (s1.sh != dummysh) tetsubbond(*front, r1);
      return;
    }
    // The second front is a placeholder: the first one's face becomes a
    // hull face and keeps the subface.
    if (s1.sh != dummysh) {
      subfacetetdissolve(s1);
      tetsubbond(*front, r1);
    }
    tetdissolve(*front);
    if (!isdead(front1)) tetrahedrondealloc(front1->tet);
    dummytet[0] = encode(front->tet, front->loc);
    return;
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", oppo(*front1) != (point) NULL);
  if (s.sh != dummysh) subfacetetdissolve(s);
  if (!isdead(front)) tetrahedrondealloc(front->tet);
  dummytet[0] = encode(front1->tet, front1->loc);
}

void qembramesh::detachauxsubfaces(list* newtetlist) {
  for (int i = 0; i < newtetlist->len(); i++) {
    triface newtet = *static_cast<triface*>((*newtetlist)[i]);
    if (newtet.tet == nullptr || isdead(&newtet)) continue;
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", !infected(newtet));
    for (newtet.loc = 0; newtet.loc < 4; newtet.loc++) {
      face auxsh;
      tetsubface(newtet, auxsh);
      if (auxsh.sh == dummysh) continue;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", sorg(auxsh) == (point) NULL);
      tetsubdissolve(newtet);
      triface neightet;
      tetneighbor(newtet, neightet);
      if (neightet.tet != dummytet) {
        QEMBRA_MESH_ASSERT_IN("qembra.cxx", !isdead(&neightet));
        tetsubdissolve(neightet);
      }
      shellfacedealloc(subfacepool, auxsh.sh);
    }
  }
}

}  // namespace QEMBRA_NS
