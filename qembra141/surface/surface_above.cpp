// The above point of a facet: a vertex of the tetrahedralization clearly
// off the facet's plane near one of its corners, or, when there is none, a
// new unused point at a fixed height above the facet. Every planar test
// inside the facet is made against it.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cmath>
#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

double dist(const double* a, const double* b) {
  const double x = b[0] - a[0], y = b[1] - a[1], z = b[2] - a[2];
  return std::sqrt(x * x + y * y + z * z);
}

Q::point pointat(const Q::list& l, int i) { return *static_cast<Q::point*>(l[i]); }

[[noreturn]] void abovefailure(const char* why) {
  internalerror("Internal error in getfacetabovepoint():  %s\n", why);
}

// A live tetrahedron with p as a corner, turned so that p is its origin;
// its record is null when there is none.
Q::triface tetatcorner(Q& m, const Q::face& facetsh, Q::point p) {
  Q::triface t;
  Q::face side = facetsh;
  Q::stpivot(side, t);
  if (t.tet == m.dummytet) {
    Q::sesym(side);
    Q::stpivot(side, t);
  }
  if (t.tet != m.dummytet && m.findorg(&t, p)) return t;
  const bool haslinks = m.behavior->plcinput || m.behavior->reconstruct;
  if (haslinks) {
    Q::tetrahedron rec = Q::decodeptr(m.point2tet(p));
    if (rec != nullptr && rec != m.dummytet && rec[4] != nullptr) {
      Q::triface c{rec, 0, 0};
      if (m.findorg(&c, p)) return c;
    }
  }
  Q::triface c{m.dummytet, 0, 0};
  // A vertex found at p's place must be p itself, not a copy of it.
  if (m.locate(p, &c) == Q::ONVERTEX && m.findorg(&c, p)) return c;
  return Q::triface{nullptr, 0, 0};
}

// Among the corners of the tetrahedra around p1, the one farthest off the
// plane p1 p2 p3 that is not coplanar with it within the tolerance; null
// when there is none.
Q::point chosenabove(Q& m, const Q::face& facetsh, Q::point p1, Q::point p2, Q::point p3, Q::list& points) {
  points.clear();
  if (m.tetpool == nullptr || m.tetpool->livecount == 0) return nullptr;
  Q::triface t = tetatcorner(m, facetsh, p1);
  if (t.tet == nullptr) return nullptr;
  Q::list tets(sizeof(Q::triface), nullptr, 256, 128);
  tets.append(&t);
  m.formstarpolyhedron(p1, &tets, &points, true);
  const double eps = 100.0 * m.behavior->coplanartol;
  Q::point best = nullptr;
  double largest = 0.0;
  for (int i = 0; i < points.len(); i++) {
    const Q::point c = pointat(points, i);
    const double o = orient3d(p1, p2, p3, c);
    if (std::fabs(o) > largest && !m.iscoplanar(p1, p2, p3, c, o, eps)) {
      largest = std::fabs(o);
      best = c;
    }
  }
  return largest > 0.0 ? best : nullptr;
}

// A new unused point at p1 plus L times the unit normal of p1 p2 p3, L the
// mean half extent of the input's bounding box.
Q::point computedabove(Q& m, Q::point p1, Q::point p2, Q::point p3) {
  const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  const double v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len != 0.0) {
    for (double& x : n) x /= len;
  }
  const double L = (0.5 * (m.xmax - m.xmin) + 0.5 * (m.ymax - m.ymin) + 0.5 * (m.zmax - m.zmin)) / 3.0;
  Q::point h;
  m.makepoint(&h);
  for (int k = 0; k < 3; k++) h[k] = p1[k] + L * n[k];
  m.setpointtype(h, Q::UNUSED_POINT);
  m.unusedcount++;
  return h;
}

}  // namespace

void qembramesh::getfacetabovepoint(face* facetsh) {
  abovecount++;
  // The pivot: the corner with the smallest index, origin first.
  face s = *facetsh;
  point p1 = sorg(s);
  if (pointmark(sdest(s)) < pointmark(p1)) p1 = sdest(s);
  if (pointmark(sapex(s)) < pointmark(p1)) p1 = sapex(s);

  list subs(sizeof(face), nullptr, 256, 128), points(sizeof(point), nullptr, 256, 128);
  subs.append(&s);
  formstarpolygon(p1, &subs, &points);
  if (points.len() < 2) abovefailure("The facet has no two vertices around its pivot.");
  const point p2 = pointat(points, 0);
  const double d12 = dist(p1, p2);
  if (d12 == 0.0) abovefailure("Two vertices of the facet coincide.");
  const double u[3] = {(p2[0] - p1[0]) / d12, (p2[1] - p1[1]) / d12, (p2[2] - p1[2]) / d12};
  // The vertex whose direction is nearest a right angle to u.
  point p3 = pointat(points, 1);
  double mincos = 1.0;
  for (int i = 1; i < points.len(); i++) {
    const point p = pointat(points, i);
    const double d = dist(p1, p);
    if (d == 0.0) continue;
    const double c = std::fabs(u[0] * (p[0] - p1[0]) + u[1] * (p[1] - p1[1]) + u[2] * (p[2] - p1[2])) / d;
    if (c < mincos) {
      mincos = c;
      p3 = p;
    }
  }
  if (!(mincos < 1.0)) abovefailure("The vertices around the pivot are collinear.");

  point h = chosenabove(*this, *facetsh, p1, p2, p3, points);
  const int facet = shellmark(facetsh->sh);
  if (h != nullptr) {
    if (behavior->verbose > 1) std::printf("    Chosen abovepoint %d for facet %d.\n", pointmark(h), facet);
  } else {
    h = computedabove(*this, p1, p2, p3);
    if (behavior->verbose > 1) std::printf("    Calculated abovepoint %d for facet %d.\n", pointmark(h), facet);
  }
  abovepoint = h;
  if (facetabovepts != nullptr) facetabovepts[facet] = h;
}

}  // namespace qembra_141
