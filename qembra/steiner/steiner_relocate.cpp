// Moving a point being removed into the volume: a new position inside the
// kernel of its star along a given direction, the star enlarged by old
// tetrahedra where no position is found, and the star filled by tetrahedra
// from the new point to every face of the star's boundary.
#include <cmath>
#include <cstdio>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// Whether x lies strictly inside every front (each seen from inside the
// star); *minvol the smallest orientation magnitude. Stops at the first
// front that fails.
bool qembramesh::seesallfronts(const double* x, list* frontlist, double* minvol) {
  *minvol = 0.0;
  for (int i = 0; i < frontlist->len(); i++) {
    triface f = *static_cast<triface*>((*frontlist)[i]);
    f.ver |= 1;
    const double ori = orient3d(org(f), dest(f), apex(f), x);
    if (!(ori < 0.0)) return false;
    if (i == 0 || -ori < *minvol) *minvol = -ori;
  }
  return true;
}

// Slides np along the line through p while the smallest orientation grows:
// first towards p, else away from it. Returns the number of steps taken.
int qembramesh::adjustrelocation(point p, point np, list* frontlist, double* minvol) {
  int accepted = 0;
  const double factors[2] = {0.9, 1.1};
  for (double factor : factors) {
    for (;;) {
      double trial[3], v;
      for (int k = 0; k < 3; k++) trial[k] = p[k] + (np[k] - p[k]) * factor;
      if (!seesallfronts(trial, frontlist, &v) || !(v > *minvol)) break;
      for (int k = 0; k < 3; k++) np[k] = trial[k];
      *minvol = v;
      accepted++;
    }
    if (accepted > 0) break;
  }
  return accepted;
}

bool qembramesh::findrelocatepoint(point p, point np, double* n, list* frontlist,
                                   list* oldtetlist) {
  if (behavior->verbose > 1) {
    std::printf("    Find new location for point %d.\n", pointmark(p));
  }
  const double L = diagonal;
  double tol = behavior->coplanartolerance;
  // The tolerance grows tenfold per enlargement, up to 1000 times -T.
  int raised = 0;
  double ref[3];
  for (int k = 0; k < 3; k++) np[k] = ref[k] = p[k] + L * n[k];
  for (long iter = 0;; iter++) {
    double minvol;
    if (seesallfronts(np, frontlist, &minvol)) {
      if (behavior->verbose > 1) {
        std::printf("    %ld iterations. minvol = %.12g.\n", iter + 1, minvol);
      }
      const int steps = adjustrelocation(p, np, frontlist, &minvol);
      if (behavior->verbose > 1) {
        std::printf("    %d adjust iterations. minvol = %.12g.\n", steps, minvol);
      }
      return true;
    }
    for (int k = 0; k < 3; k++) np[k] = p[k] + (p[k] - np[k]) * 0.5;
    if (np[0] == ref[0] && np[1] == ref[1] && np[2] == ref[2]) {
      // The halving has come to rest on p: look again in a larger star.
      if (!expandsteinercavity(p, tol, frontlist, oldtetlist)) return false;
      tol *= 10.0;
      if (++raised > 3) return false;
      for (int k = 0; k < 3; k++) np[k] = p[k] + L * n[k];
    }
    if (iter % 2 == 1) {
      for (int k = 0; k < 3; k++) ref[k] = np[k];
    }
  }
}

// The first front without a subface that p does not see strictly from
// inside; -1 when p sees them all.
int qembramesh::hiddenfront(point p, double tol, list* frontlist) {
  for (int i = 0; i < frontlist->len(); i++) {
    triface f = *static_cast<triface*>((*frontlist)[i]);
    f.ver |= 1;
    face s;
    tetsubface(f, s);
    if (s.sh != dummysh) continue;
    const double ori = orient3d(org(f), dest(f), apex(f), p);
    if (ori == 0.0 || iscoplanar(org(f), dest(f), apex(f), p, ori, tol) || ori >= 0.0) return i;
  }
  return -1;
}

void qembramesh::printfront(const char* what, const triface& f) {
  if (behavior->verbose > 2) {
    std::printf("    %s front (%d, %d, %d).\n", what, pointmark(org(f)), pointmark(dest(f)),
                pointmark(apex(f)));
  }
}

bool qembramesh::expandsteinercavity(point p, double tol, list* frontlist, list* oldtetlist) {
  for (int i = hiddenfront(p, tol, frontlist); i >= 0; i = hiddenfront(p, tol, frontlist)) {
    triface front = *static_cast<triface*>((*frontlist)[i]);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", !infected(front) && oppo(front) != (point) NULL);
    triface edge = front;
    edge.ver &= ~1;
    if (closesoversubface(edge)) return false;
    printfront("Remove", front);
    frontlist->del(i, 1);
    for (int k = 0; k < 3; k++, nextedge(edge)) {
      triface side = edge;
      nextfaceinside(side);
      takeside(side, frontlist);
    }
    infect(front);
    oldtetlist->append(&front);
    cavityexpcount++;
  }
  return true;
}

// Whether taking the tetrahedron of `edge` (its face at the front, edge
// version) into the star would leave a subface with the star on both of
// its sides. Where a point beside an input edge lies a hair off a facet
// (a segment's end just past a square's edge, turned), the star grows
// round the facet's rim and reaches its own tetrahedra from the other
// side: no point could see both sides, so the point being removed stays.
bool qembramesh::closesoversubface(triface edge) {
  for (int k = 0; k < 3; k++, nextedge(edge)) {
    triface side = edge;
    nextfaceinside(side);
    face s;
    tetsubface(side, s);
    if (s.sh == dummysh) continue;
    triface n;
    tetneighbor(side, n);
    if (n.tet != dummytet && infected(n)) return true;
  }
  return false;
}

// The face `side` of a tetrahedron joining the star: the face across it
// becomes a front, unless it is a front of the star already, which then
// lies inside.
void qembramesh::takeside(const triface& side, list* frontlist) {
  face s;
  tetsubface(side, s);
  triface n;
  tetneighbor(side, n);
  if (s.sh == dummysh) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", n.tet != dummytet);
    if (infected(n)) {
      for (int j = 0; j < frontlist->len(); j++) {
        triface* t = static_cast<triface*>((*frontlist)[j]);
        if (t->tet == side.tet && t->loc == side.loc) {
          printfront("Remove", *t);
          frontlist->del(j, 1);
          return;
        }
      }
    }
    n.ver = 0;
  } else if (n.tet == dummytet) {
    // Behind a hull subface: a placeholder, seen from outside.
    triface h = side;
    h.ver |= 1;
    triface fake;
    maketetrahedron(&fake);
    setorg(fake, org(h));
    setdest(fake, dest(h));
    setapex(fake, apex(h));
    face r = s;
    sreverse(r);
    tetsubbond(fake, r);
    n = fake;
  } else {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", !infected(n));
    n.ver = 0;
  }
  printfront("Add", n);
  frontlist->append(&n);
}

void qembramesh::relocatepoint(point np, triface* oldtet, list* frontlist, list* newtetlist,
                               queue* flipque) {
  if (behavior->verbose > 1) {
    std::printf("    Insert Steiner point (%.12g, %.12g, %.12g) %d.\n", np[0], np[1], np[2],
                pointmark(np));
  }
  newtetlist->clear();
  for (int i = 0; i < frontlist->len(); i++) {
    triface front = *static_cast<triface*>((*frontlist)[i]);
    front.ver |= 1;
    printfront("Get", front);
    triface nt;
    maketetrahedron(&nt);
    setorg(nt, org(front));
    setdest(nt, dest(front));
    setapex(nt, apex(front));
    setoppo(nt, np);
    if (oldtet != nullptr) copyattributes(oldtet->tet, nt.tet);
    newtetlist->append(&nt);
    face s;
    tetsubface(front, s);
    if (isplaceholder(front)) {
      if (s.sh != dummysh) subfacetetdissolve(s);
      // A star tetrahedron bonded to the placeholder would keep a link to
      // a freed record, and bonding the star back later would write into
      // it: that face of the star is on the hull again.
      triface behind;
      tetneighbor(front, behind);
      if (behind.tet != dummytet) tetdissolve(behind);
      tetrahedrondealloc(front.tet);
      dummytet[0] = encode(nt.tet, nt.loc);
    } else {
      tetbond(nt, front);
    }
    if (s.sh != dummysh) {
      sreverse(s);
      tetsubbond(nt, s);
    }
    triface across;
    tetneighbor(nt, across);
    if (flipque != nullptr && across.tet != dummytet) enqueueflipface(nt, flipque);
  }
  gluerelocated(np, newtetlist);
  if (pointlinkfirst < pointmarkerslot) {
    for (int i = 0; i < newtetlist->len(); i++) {
      triface t = *static_cast<triface*>((*newtetlist)[i]);
      for (int k = 0; k < 4; k++) setpoint2tet(tetcorner(t.tet, k), encode(t.tet, 0));
    }
  }
  if (flipque != nullptr) flip(flipque, nullptr);
}

// Bonds the side faces of the new tetrahedra around np: two tetrahedra
// whose base faces share an edge meet at the face through it and np.
void qembramesh::gluerelocated(point np, list* newtetlist) {
  for (int i = 0; i < newtetlist->len(); i++) {
    const triface t = *static_cast<triface*>((*newtetlist)[i]);
    const point base[3] = {org(t), dest(t), apex(t)};
    for (int k = 0; k < 3; k++) {
      const point u = base[k], v = base[(k + 1) % 3];
      triface side = faceat(t.tet, u, v, np);
      triface n;
      tetneighbor(side, n);
      if (n.tet != dummytet) continue;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", apex(side) == np);
      bool bonded = false;
      for (int j = i + 1; j < newtetlist->len() && !bonded; j++) {
        const triface o = *static_cast<triface*>((*newtetlist)[j]);
        const int su = cornerslot(o.tet, u), sv = cornerslot(o.tet, v);
        if (su < 0 || sv < 0 || su == 3 || sv == 3) continue;
        tetbond(side, faceat(o.tet, v, u, np));
        bonded = true;
      }
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", bonded);
    }
  }
}

}  // namespace QEMBRA_NS
