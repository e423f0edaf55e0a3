// Removing a volume point by moving it onto a vertex of its star: the
// choice of the vertex that inverts no tetrahedron, and the collapse, which
// frees the tetrahedra it flattens.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// The smallest orientation magnitude of v against the star's faces that
// do not have v as a corner; 0 when v lies on or beyond one of them, or
// nearly in its plane.
double qembramesh::collapsevalue(point v, list* oldtetlist) {
  const double tol = 100.0 * behavior->coplanartolerance;
  double value = 0.0;
  bool first = true;
  for (int i = 0; i < oldtetlist->len(); i++) {
    triface f = *static_cast<triface*>((*oldtetlist)[i]);
    f.ver &= ~1;
    const point a = org(f), b = dest(f), c = apex(f);
    if (v == a || v == b || v == c) continue;
    const double ori = orient3d(a, b, c, v);
    if (!(ori < 0.0) || iscoplanar(a, b, c, v, ori, tol)) return 0.0;
    if (first || -ori < value) value = -ori;
    first = false;
  }
  return value;
}

bool qembramesh::findcollapseedge(point p, point* q, list* oldtetlist, list* ptlist) {
  if (behavior->verbose > 2) {
    std::printf("    Search an edge (in %d edges) for collapse %d.\n", ptlist->len(),
                pointmark(p));
  }
  std::vector<point> order;
  for (int i = 0; i < ptlist->len(); i++) order.push_back(*static_cast<point*>((*ptlist)[i]));
  auto dist = [p](point v) {
    return (v[0] - p[0]) * (v[0] - p[0]) + (v[1] - p[1]) * (v[1] - p[1]) +
           (v[2] - p[2]) * (v[2] - p[2]);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](point x, point y) { return dist(x) < dist(y); });
  point best = nullptr;
  double bestvalue = 0.0;
  for (size_t i = 0; i < order.size(); i++) {
    const double value = collapsevalue(order[i], oldtetlist);
    if (value > 0.0 && behavior->verbose > 2) {
      std::printf("    Got candidate %d vol(%g).\n", pointmark(order[i]), value);
    }
    if (i == 0 || (value > 0.0 && value > bestvalue)) {
      best = order[i];
      bestvalue = value;
    }
  }
  *q = bestvalue > 0.0 ? best : nullptr;
  return bestvalue > 0.0;
}

void qembramesh::collapseedge(point p, point q, list* oldtetlist, list* scratch) {
  if (behavior->verbose > 2) {
    std::printf("    Collapse edge (%d,%d).\n", pointmark(p), pointmark(q));
  }
  scratch->clear();
  for (int i = 0; i < oldtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*oldtetlist)[i]);
    uninfect(t);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", oppo(t) == p);
    setoppo(t, q);
    if (org(t) == q || dest(t) == q || apex(t) == q) scratch->append(&t);
  }
  for (int i = 0; i < scratch->len(); i++) {
    removeflattened(*static_cast<triface*>((*scratch)[i]));
  }
  scratch->clear();
  if (pointlinkfirst < pointmarkerslot) {
    for (int i = 0; i < oldtetlist->len(); i++) {
      triface t = *static_cast<triface*>((*oldtetlist)[i]);
      if (isdead(t.tet)) continue;
      for (int k = 0; k < 4; k++) setpoint2tet(tetcorner(t.tet, k), encode(t.tet, 0));
    }
  }
}

// A tetrahedron with q twice: its listed face and the face through the
// same edge and its other q are one triangle now; the tetrahedra across
// them become neighbours and the flat one goes.
void qembramesh::removeflattened(triface t) {
  bool found = false;
  for (int v = 0; v < 6 && !found; v += 2) {
    t.ver = v;
    found = apex(t) == oppo(t);
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", found);
  // The face opposite the apex slot holds the edge and the other q.
  const int apexslot = slotsof(t).apex;
  triface other = t;
  for (other.loc = 0; loc2oppo[other.loc] != apexslot; other.loc++) {
  }
  triface A, B;
  tetneighbor(t, A);
  tetneighbor(other, B);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", B.tet != dummytet);
  if (A.tet == dummytet) {
    tetdissolve(B);
    dummytet[0] = encode(B.tet, B.loc);
  } else {
    tetbond(A, B);
  }
  face s;
  tetsubface(t, s);
  if (s.sh != dummysh) tetsubbond(B, s);
  tetrahedrondealloc(t.tet);
}

}  // namespace QEMBRA_NS
