// The reference point of a missing segment: the vertex that encroaches
// upon it most, among the tetrahedra the segment meets.
#include <cstdio>
#include <set>
#include <vector>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

bool encroaches(const double* s, const double* e, const double* p) {
  return (s[0] - p[0]) * (e[0] - p[0]) + (s[1] - p[1]) * (e[1] - p[1]) +
             (s[2] - p[2]) * (e[2] - p[2]) <=
         0.0;
}

int cornerat(Q::tetrahedron t, const double* p) {
  for (int i = 0; i < 4; i++) {
    if (t[4 + i] == p) return i;
  }
  return -1;
}

// Whether the segment s-e meets the tetrahedron somewhere besides its own
// ends. A tetrahedron with s (or e) as a corner is met beyond it exactly
// when the face opposite that corner is met.
bool metbeyondends(const Q& m, Q::tetrahedron t, Q::point s, Q::point e) {
  const int cs = cornerat(t, s), ce = cornerat(t, e);
  if (cs >= 0 && ce >= 0) return false;
  const int only = cs >= 0 ? cs : ce;
  for (int f = 0; f < 4; f++) {
    if (only >= 0 && f != only) continue;
    const double* c[3];
    int k = 0;
    for (int i = 0; i < 4; i++) {
      if (i != f) c[k++] = t[4 + i];
    }
    if (m.tri_edge_inter(c[0], c[1], c[2], s, e) != APART) return true;
  }
  return false;
}

}  // namespace

// The tetrahedra met by the segment are visited breadth first across
// faces from the start, so the walk ends whatever edges or vertices the
// segment passes through: the set met is finite and face-connected.
qembramesh::point qembramesh::scoutrefpoint(triface* searchtet, double* tend) {
  const point s = org(*searchtet);
  const point e = tend;
  if (behavior->verbose > 2) {
    std::printf("  Scout the reference point of segment (%d, %d).\n", pointmark(s), pointmark(e));
  }
  std::set<tetrahedron> seen{searchtet->tet};
  std::vector<tetrahedron> order{searchtet->tet};
  point ref = nullptr;
  double refradius = 0.0;
  for (size_t i = 0; i < order.size(); i++) {
    const tetrahedron t = order[i];
    for (int c = 0; c < 4; c++) {
      const point p = t[4 + c];
      if (p == s || p == e || p == ref || !encroaches(s, e, p)) continue;
      double cent[3], radius = 0.0;
      if (!circumsphere(s, e, p, nullptr, cent, &radius)) {
        // On the segment: it is where the segment must be split.
        *searchtet = triface{t, 0, 0};
        return p;
      }
      if (ref == nullptr || radius > refradius) {
        ref = p;
        refradius = radius;
      }
    }
    for (int f = 0; f < 4; f++) {
      triface n;
      sym(triface{t, f, 0}, n);
      if (n.tet == dummytet || seen.count(n.tet) != 0) continue;
      if (!metbeyondends(*this, n.tet, s, e)) continue;
      seen.insert(n.tet);
      order.push_back(n.tet);
    }
  }
  *searchtet = triface{order.back(), 0, 0};
  return ref;
}

}  // namespace qembra_141
