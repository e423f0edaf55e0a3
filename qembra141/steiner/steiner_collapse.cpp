// Removing a point from the volume by collapsing it onto a neighbour: the
// neighbour that every face of the point's star still sees, and the
// tetrahedra that flatten along the collapsed edge.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

namespace {

bool hascorner(Q::tetrahedron t, Q::point p) {
  for (int c = 0; c < 4; c++) {
    if (Q::tetcorner(t, c) == p) return true;
  }
  return false;
}

// A live tetrahedron of p through its link, null when the link names none.
Q::tetrahedron linkedtet(const Q& m, Q::point p) {
  double* w = m.point2tet(p);
  if (w == nullptr) return nullptr;
  Q::tetrahedron t = Q::decodeptr(w);
  // A link can be stale: it may name the outer space, a freed record, or a tetrahedron that does
  // not have p. Only one that passes all three tests can start the star.
  if (t == m.dummytet || isdead(t) || !hascorner(t, p)) return nullptr;
  return t;
}

}  // namespace

// Starts from one tetrahedron of p, gathers the star into oldtetlist, then picks a neighbour from
// ptlist and moves the star onto it. False means that no neighbour fitted and p stays. The lists
// are scratch space, emptied after either outcome of the search.
bool qembramesh::collapseedgepoint(point p, list* oldtetlist, list* deadtetlist, list* ptlist) {
  if (behavior->verbose > 1) std::printf("    Collapse point %d.\n", pointmark(p));
  tetrahedron t = linkedtet(*this, p);
  if (t == nullptr) {
    makepoint2tetmap();
    t = linkedtet(*this, p);
  }
  if (t == nullptr) {
    setpointtype(p, UNUSED_POINT);
    unusedcount++;
    return true;
  }
  const triface start{t, 0, 0};
  oldtetlist->append(&start);
  formstarpolyhedron(p, oldtetlist, ptlist, false);
  point target = nullptr;
  const bool found = findcollapseedge(p, &target, oldtetlist, ptlist);
  if (found) {
    collapseedge(p, target, oldtetlist, deadtetlist);
    collapsedcount++;
    unusedcount++;
    setpointtype(p, UNUSED_POINT);
    deadtetlist->clear();
  }
  oldtetlist->clear();
  ptlist->clear();
  return found;
}

namespace {

double squareddistance(const double* a, const double* b) {
  double d = 0.0;
  for (int k = 0; k < 3; k++) d += (a[k] - b[k]) * (a[k] - b[k]);
  return d;
}

// The smallest |orient3d| of v against the faces opposite the point of the
// star that do not have v as a corner; 0 when v fails one of them.
double candidatevalue(const Q& m, list* oldtetlist, Q::point v, double tol) {
  double least = -1.0;
  for (int i = 0; i < oldtetlist->len(); i++) {
    Q::triface f = listedtet(oldtetlist, i);
    f.ver &= ~1;
    const Q::point a = Q::org(f), b = Q::dest(f), c = Q::apex(f);
    // A face with v as a corner belongs to a tetrahedron that flattens when p moves to v and is
    // then freed, so it sets no condition.
    if (a == v || b == v || c == v) continue;
    const double o = orient3d(a, b, c, v);
    if (o == 0.0 || m.iscoplanar(a, b, c, v, o, tol) || o > 0.0) return 0.0;
    if (least < 0.0 || -o < least) least = -o;
  }
  // least is still -1 when every face was skipped; such a v is turned down as well.
  return least < 0.0 ? 0.0 : least;
}

}  // namespace

bool qembramesh::findcollapseedge(point p, point* target, list* oldtetlist, list* ptlist) {
  if (behavior->verbose > 2) {
    std::printf("    Search an edge (in %d edges) for collapse %d.\n", ptlist->len(), pointmark(p));
  }
  std::vector<point> candidates;
  for (int i = 0; i < ptlist->len(); i++) candidates.push_back(*static_cast<point*>((*ptlist)[i]));
  std::stable_sort(candidates.begin(), candidates.end(), [p](point x, point y) {
    return squareddistance(x, p) < squareddistance(y, p);
  });
  point best = nullptr;
  double bestvalue = 0.0;
  for (size_t i = 0; i < candidates.size(); i++) {
    const double tol = 100.0 * behavior->coplanartol;
    const double w = candidatevalue(*this, oldtetlist, candidates[i], tol);
    if (w > 0.0 && behavior->verbose > 2) {
      std::printf("    Got candidate %d vol(%g).\n", pointmark(candidates[i]), w);
    }
    // Candidates come nearest first and only a greater value replaces the best, so a tie goes to
    // the nearer point: values 0, 0.2, 0.2 pick the second. The first is taken even at 0, which
    // the test after the loop turns into a failure.
    if (i == 0 || (w != 0.0 && w > bestvalue)) {
      best = candidates[i];
      bestvalue = w;
    }
  }
  if (best == nullptr || bestvalue == 0.0) {
    *target = nullptr;
    return false;
  }
  *target = best;
  return true;
}

// Works in two passes. First the whole star gets target in place of p; a tetrahedron that already
// had target now has it twice, is flat, and goes to deadtetlist. The second pass closes the gap
// each flat one leaves. deadtetlist must be empty on entry, since everything in it is freed.
void qembramesh::collapseedge(point p, point target, list* oldtetlist, list* deadtetlist) {
  if (behavior->verbose > 2) {
    std::printf("    Collapse edge (%d,%d).\n", pointmark(p), pointmark(target));
  }
  for (int i = 0; i < oldtetlist->len(); i++) {
    const triface t = listedtet(oldtetlist, i);
    if (infected(t) || oppo(t) != p) {
      internalerror(
          "Internal error in collapseedge():  The mesh is not as this step expects it.\n");
    }
    settetcorner(t.tet, loc2oppo[t.loc], target);
    if (org(t) == target || dest(t) == target || apex(t) == target) deadtetlist->append(&t);
  }
  for (int i = 0; i < deadtetlist->len(); i++) {
    triface t = listedtet(deadtetlist, i);
    t.ver = 0;
    while (t.ver < 6 && apex(t) != target) t.ver += 2;
    if (t.ver >= 6)
      internalerror(
          "Internal error in collapseedge():  The mesh is not as this step expects it.\n");
    // Faces t and side share the edge opposite target, and with p replaced both have the same
    // three corners. Their outer neighbours a and b can therefore be joined directly once the flat
    // tetrahedron goes.
    triface a, side, b;
    sym(t, a);
    getnextface(&t, &side);
    sym(side, b);
    if (b.tet == dummytet || isdead(b.tet))
      internalerror(
          "Internal error in collapseedge():  The mesh is not as this step expects it.\n");
    if (a.tet == dummytet) {
      // With nothing beyond a, the face of b becomes the hull face. The outer space's first link
      // is set to it, because it could otherwise name the record freed below.
      tdissolve(*this, b);
      sethullentry(*this, b);
    } else {
      bond(a, b);
    }
    if (behavior->withshells) {
      face s;
      tspivot(t, s);
      if (s.sh != dummysh) tsbond(b, s);
    }
    tetrahedrondealloc(t.tet);
  }
  deadtetlist->clear();
}

}  // namespace qembra_141
