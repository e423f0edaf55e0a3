// Insertion of a point outside the convex hull: a new tetrahedron on every
// hull face the point sees, the open faces between them bonded pairwise.
#include "qembra141/delaunay/delaunay_points.h"

#include <cstdio>

namespace qembra_141 {

using namespace construction;

void qembramesh::inserthullsite(point v, triface* horiz, queue* flipqueue) {
  if ((horiz->ver & 1) == 0) horiz->ver++;
  const tetrahedron made = maketet(*this, org(*horiz), dest(*horiz), apex(*horiz), v, horiz->tet);
  bond(triface{made, 0, 0}, *horiz);
  if (flipqueue != nullptr) enqueueflipface(*horiz, flipqueue);
  hullfacecount--;
  for (int ver = 0; ver < 6; ver += 2) {
    triface side{made, 0, ver}, n;
    getnextface(&side, nullptr);
    sym(side, n);
    if (n.tet == dummytet) closeopenface(&side, flipqueue);
  }
}

void qembramesh::closeopenface(triface* face1, queue* flipqueue) {
  const point v = apex(*face1);
  // Round the edge, through the new tetrahedron into the old ones, up to
  // the hull face on the other side of the edge.
  triface s = *face1;
  reverseedge(s);
  long steps = 0;
  while (getnextface(&s, nullptr)) {
    if (++steps > tetpool->livecount + 1) {
      internalerror("Internal error in closeopenface():  The edge has no hull face.\n");
    }
  }
  if (apex(s) == v) {
    // An open face of another new tetrahedron.
    bond(*face1, s);
    if (flipqueue != nullptr) enqueueflipface(*face1, flipqueue);
    return;
  }
  if (orient3d(org(s), dest(s), apex(s), v) >= 0.0) {
    // s is not seen from v: the open face stays on the hull.
    hullfacecount++;
    dummytet[0] = encode(face1->tet, face1->loc);
    return;
  }
  const tetrahedron made = maketet(*this, org(s), dest(s), apex(s), v, s.tet);
  bond(triface{made, 0, 0}, s);
  triface back{made, 0, 0};
  getnextface(&back, nullptr);
  bond(back, *face1);
  if (flipqueue != nullptr) enqueueflipface(s, flipqueue);
  hullfacecount--;
  for (int ver = 2; ver < 6; ver += 2) {
    triface side{made, 0, ver}, n;
    getnextface(&side, nullptr);
    sym(side, n);
    if (n.tet == dummytet) closeopenface(&side, flipqueue);
  }
}

}  // namespace qembra_141
