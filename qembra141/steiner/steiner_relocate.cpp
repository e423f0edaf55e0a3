// Moving a point of the boundary into the volume: a position from which
// every front of its hole is seen, the hole enlarged where the point itself
// is not seen from inside, and the hole filled by the star of the new point.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

namespace {

// The smallest |orient3d| of x against every front (odd version), or 0
// as soon as a front does not have x strictly on the hole's side.
double frontclearance(list* frontlist, const double* x) {
  double least = 0.0;
  for (int i = 0; i < frontlist->len(); i++) {
    const Q::triface f = oddfront(listedtet(frontlist, i));
    const double o = orient3d(Q::org(f), Q::dest(f), Q::apex(f), x);
    if (!(o < 0.0)) return 0.0;
    if (i == 0 || -o < least) least = -o;
  }
  return least;
}

void along(const double* s, const double* from, double f, double* out) {
  for (int k = 0; k < 3; k++) out[k] = s[k] + (from[k] - s[k]) * f;
}

// Slides r along the line through s while the clearance grows: towards s
// by 0.9 first, away by 1.1 only when the first step towards s brings
// nothing. Returns the number of moves.
int adjustposition(list* frontlist, const double* s, double* r, double* clearance) {
  int moves = 0;
  for (double f : {0.9, 1.1}) {
    for (;;) {
      double c[3];
      along(s, r, f, c);
      const double m = frontclearance(frontlist, c);
      if (!(m > *clearance)) break;
      for (int k = 0; k < 3; k++) r[k] = c[k];
      *clearance = m;
      moves++;
    }
    if (moves > 0) break;
  }
  return moves;
}

}  // namespace

bool qembramesh::findrelocatepoint(point s, point r, double* n, list* frontlist, list* oldtetlist) {
  if (behavior->verbose > 1) std::printf("    Find new location for point %d.\n", pointmark(s));
  const double eps = behavior->coplanartol;
  double tol = eps;
  double q[3];
  for (int k = 0; k < 3; k++) r[k] = q[k] = s[k] + bboxdiagonal * n[k];
  // Every step halves the distance to s, and every enlargement multiplies
  // the tolerance by ten up to its bound: the search ends.
  for (long k = 0;; k++) {
    double clearance = frontclearance(frontlist, r);
    if (clearance > 0.0) {
      if (behavior->verbose > 1) {
        std::printf("    %ld iterations. minvol = %.12g.\n", k + 1, clearance);
      }
      const int moves = adjustposition(frontlist, s, r, &clearance);
      if (behavior->verbose > 1) {
        std::printf("    %d adjust iterations. minvol = %.12g.\n", moves, clearance);
      }
      return true;
    }
    // Through s to the other side, at half the distance.
    along(s, r, -0.5, r);
    if (r[0] == q[0] && r[1] == q[1] && r[2] == q[2]) {
      // The candidate has come to rest: look again in a larger hole.
      expandsteinercavity(s, tol, frontlist, oldtetlist);
      tol *= 10.0;
      if (tol > 1000.0 * eps) return false;
      for (int j = 0; j < 3; j++) r[j] = s[j] + bboxdiagonal * n[j];
    }
    if (k % 2 == 1) {
      for (int j = 0; j < 3; j++) q[j] = r[j];
    }
  }
}

namespace {

// The index of the first front without a subface that s does not see
// clearly from the hole's side; -1 when there is none.
int hiddenfront(const Q& m, list* frontlist, const double* s, double tol) {
  for (int i = 0; i < frontlist->len(); i++) {
    const Q::triface f = oddfront(listedtet(frontlist, i));
    Q::face sub;
    Q::tspivot(f, sub);
    if (sub.sh != m.dummysh) continue;
    const double o = orient3d(Q::org(f), Q::dest(f), Q::apex(f), s);
    if (o == 0.0 || m.iscoplanar(Q::org(f), Q::dest(f), Q::apex(f), s, o, tol) || o > 0.0) return i;
  }
  return -1;
}

int findhandle(list* frontlist, const Q::triface& t) {
  for (int i = 0; i < frontlist->len(); i++) {
    const Q::triface f = listedtet(frontlist, i);
    if (f.tet == t.tet && f.loc == t.loc) return i;
  }
  return -1;
}

void addfront(Q& m, list* frontlist, const Q::triface& f) {
  if (m.behavior->verbose > 2) printface(m, "Add front", f);
  frontlist->append(&f);
}

// A placeholder behind the subface on side `side` of a tetrahedron being
// taken into the hole: its face 0 is the subface seen from outside.
Q::triface makeplaceholder(Q& m, const Q::triface& side) {
  Q::face sub;
  Q::tspivot(side, sub);
  Q::sesym(sub);
  Q::triface fake;
  m.maketetrahedron(&fake);
  Q::settetcorner(fake.tet, Q::locver2org[0][0], Q::sorg(sub));
  Q::settetcorner(fake.tet, Q::locver2dest[0][0], Q::sdest(sub));
  Q::settetcorner(fake.tet, Q::locver2apex[0][0], Q::sapex(sub));
  Q::tsbond(fake, sub);
  return fake;
}

// Face `side` of a tetrahedron joining the hole: what lies across it
// becomes a front, unless it is in the hole already.
void takeside(Q& m, list* frontlist, const Q::triface& side) {
  Q::face sub;
  Q::tspivot(side, sub);
  Q::triface across;
  Q::sym(side, across);
  across.ver = 0;
  if (sub.sh == m.dummysh) {
    if (across.tet == m.dummytet)
      internalerror("Internal error in takeside():  The mesh is not as this step expects it.\n");
    if (Q::infected(across)) {
      const int i = findhandle(frontlist, side);
      if (i >= 0) {
        if (m.behavior->verbose > 2) printface(m, "Remove front", listedtet(frontlist, i));
        frontlist->del(i, 1);
        return;
      }
    }
    addfront(m, frontlist, across);
  } else if (across.tet == m.dummytet) {
    addfront(m, frontlist, makeplaceholder(m, side));
  } else {
    if (Q::infected(across))
      internalerror("Internal error in takeside():  The mesh is not as this step expects it.\n");
    addfront(m, frontlist, across);
  }
}

}  // namespace

void qembramesh::expandsteinercavity(point s, double tol, list* frontlist, list* oldtetlist) {
  // Each round moves one tetrahedron into the hole, and the pool is finite.
  for (long rounds = 0;; rounds++) {
    if (rounds > tetpool->livecount)
      internalerror(
          "Internal error in expandsteinercavity():  A walk in the mesh does not come back to its "
          "start.\n");
    const int i = hiddenfront(*this, frontlist, s, tol);
    if (i < 0) return;
    triface t = listedtet(frontlist, i);
    if (behavior->verbose > 2) printface(*this, "Remove front", t);
    frontlist->del(i, 1);
    if (t.tet == dummytet || isplaceholder(t) || infected(t)) {
      internalerror(
          "Internal error in expandsteinercavity():  The mesh is not as this step expects it.\n");
    }
    t.ver &= ~1;
    for (int e = 0; e < 3; e++, nextedge(t)) {
      triface side;
      getnextface(&t, &side);
      takeside(*this, frontlist, side);
    }
    infect(t);
    oldtetlist->append(&t);
    expcavcount++;
  }
}

namespace {

void copytemplate(Q& m, const Q::triface* templ, Q::tetrahedron t) {
  if (templ == nullptr) return;
  // The element attributes and the region attribute lie before the volume
  // bound.
  for (int k = m.tetattribindex; k < m.tetvolumeindex; k++) {
    Q::setslot(t, k, Q::slot<double>(templ->tet, k));
  }
  if (m.behavior->regionvolume) m.setvolumebound(t, m.volumebound(templ->tet));
}

// New tetrahedron nt takes front f's place at the hole's boundary.
void joinfront(Q& m, const Q::triface& nt, const Q::triface& f) {
  Q::face sub;
  Q::tspivot(f, sub);
  if (isplaceholder(f)) {
    if (sub.sh != m.dummysh) stdissolve(m, sub);
    // An old tetrahedron may still be bonded to the placeholder: that face
    // is on the hull again, so that no link names the freed record.
    Q::triface behind;
    Q::sym(f, behind);
    if (behind.tet != m.dummytet) tdissolve(m, behind);
    m.tetrahedrondealloc(f.tet);
    sethullentry(m, nt);
  } else {
    Q::bond(nt, f);
  }
  if (sub.sh != m.dummysh) {
    Q::sesym(sub);
    Q::tsbond(nt, sub);
  }
}

// Bonds the side faces of the new tetrahedra to each other: two whose
// face 0 shares an edge meet at the face through that edge and r.
void gluestar(Q& m, Q::point r, list* newtetlist) {
  for (int i = 0; i < newtetlist->len(); i++) {
    Q::triface t = listedtet(newtetlist, i);
    for (t.ver = 0; t.ver < 6; t.ver += 2) {
      Q::triface side, n;
      m.getnextface(&t, &side);
      Q::sym(side, n);
      if (n.tet != m.dummytet) continue;
      if (Q::apex(side) != r)
        internalerror("Internal error in gluestar():  The mesh is not as this step expects it.\n");
      bool bonded = false;
      for (int j = i + 1; j < newtetlist->len() && !bonded; j++) {
        Q::triface o = listedtet(newtetlist, j);
        for (o.ver = 0; o.ver < 6 && !bonded; o.ver += 2) {
          const bool same = Q::org(o) == Q::org(t) && Q::dest(o) == Q::dest(t);
          const bool other = Q::org(o) == Q::dest(t) && Q::dest(o) == Q::org(t);
          if (!same && !other) continue;
          Q::triface oside;
          m.getnextface(&o, &oside);
          if (Q::apex(oside) != r)
            internalerror(
                "Internal error in gluestar():  The mesh is not as this step expects it.\n");
          Q::bond(side, oside);
          bonded = true;
        }
      }
      if (!bonded)
        internalerror("Internal error in gluestar():  The mesh is not as this step expects it.\n");
    }
    if (m.behavior->plcinput || m.behavior->reconstruct) {
      for (int c = 0; c < 4; c++) m.setpoint2tet(Q::tetcorner(t.tet, c), Q::encode(t.tet, 0));
    }
  }
}

}  // namespace

void qembramesh::relocatepoint(point r, triface* templ, list* frontlist, list* newtetlist,
                               queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    Insert Steiner point (%.12g, %.12g, %.12g) %d.\n", r[0], r[1], r[2],
                pointmark(r));
  }
  newtetlist->clear();
  for (int i = 0; i < frontlist->len(); i++) {
    const triface f = oddfront(listedtet(frontlist, i));
    if (behavior->verbose > 2) printface(*this, "Get front", f);
    triface nt;
    maketetrahedron(&nt);
    settetcorner(nt.tet, locver2org[0][0], org(f));
    settetcorner(nt.tet, locver2dest[0][0], dest(f));
    settetcorner(nt.tet, locver2apex[0][0], apex(f));
    settetcorner(nt.tet, loc2oppo[0], r);
    newtetlist->append(&nt);
    copytemplate(*this, templ, nt.tet);
    joinfront(*this, nt, f);
    if (flipqueue != nullptr) enqueueflipface(nt, flipqueue);
  }
  gluestar(*this, r, newtetlist);
  if (flipqueue != nullptr) flip(flipqueue, nullptr);
}

void qembramesh::deallocfaketets(list* frontlist) {
  for (int i = 0; i < frontlist->len(); i++) {
    const triface f = oddfront(listedtet(frontlist, i));
    if (!isplaceholder(f)) continue;
    if (behavior->verbose > 2) printface(*this, "Get fake tet", f);
    triface across;
    sym(f, across);
    if (across.tet != dummytet) tdissolve(*this, across);
    face sub;
    tspivot(f, sub);
    if (sub.sh != dummysh) stdissolve(*this, sub);
    tetrahedrondealloc(f.tet);
    sethullentry(*this, across);
  }
}

}  // namespace qembra_141
