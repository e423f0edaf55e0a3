// The listed points that lie inside a facet: the input points no facet
// polygon names, and which of them lie strictly inside a facet of one
// polygon and no hole, so that the facet's triangulation takes them as
// vertices and its subfaces are faces of the tetrahedralization that holds
// them. Written on the mesh, exchange and list types of any version.
#include "qembra/qembra_ns.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
// One guard per version: the helpers live in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_SURFACE_INNERPOINTS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_SURFACE_INNERPOINTS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_SURFACE_INNERPOINTS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_SURFACE_INNERPOINTS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_SURFACE_INNERPOINTS_H
#else
#define QEMBRA143_SURFACE_INNERPOINTS_H
#endif

#include <algorithm>
#include <cmath>
#include <vector>

namespace QEMBRA_NS {
namespace innerpoints {

// The input points no facet polygon names (live vertices of the volume),
// in input order; idx2point maps an index less firstnumber to its point.
template <class Mesh, class In>
std::vector<typename Mesh::point> loose(const Mesh& m, const In* in,
                                        const typename Mesh::point* idx2point, int facets) {
  auto valid = [&](int v) { return v >= in->firstnumber && v < in->firstnumber + in->numberofpoints; };
  std::vector<char> named((size_t)in->numberofpoints, 0);
  for (int i = 0; i < facets; i++) {
    const auto& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      for (int k = 0; k < pg.numberofvertices && pg.vertexlist != nullptr; k++) {
        if (valid(pg.vertexlist[k])) named[pg.vertexlist[k] - in->firstnumber] = 1;
      }
    }
  }
  std::vector<typename Mesh::point> points;
  for (int i = 0; i < in->numberofpoints; i++) {
    const typename Mesh::point p = idx2point[i];
    if (named[i] || p == nullptr || m.pointtype(p) == Mesh::DUPLICATEPOINT) continue;
    points.push_back(p);
  }
  return points;
}

// Whether q lies strictly inside the one polygon whose edges (point pairs)
// are in conlist, in a plane of normal n, the two axes kept across the
// normal (crossings of a ray; a point on an edge is not inside).
template <class List>
bool insidepolygon(const double* q, const double* n, const List& conlist) {
  int drop = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(n[k]) > std::fabs(n[drop])) drop = k;
  }
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  bool inside = false;
  for (int i = 0; i < conlist.len(); i++) {
    const double* const* e = static_cast<const double* const*>(conlist[i]);
    const double a[2] = {e[0][u], e[0][v]}, b[2] = {e[1][u], e[1][v]}, c[2] = {q[u], q[v]};
    const double lo = std::min(a[1], b[1]), hi = std::max(a[1], b[1]);
    if (orient2d(a, b, c) == 0.0 && c[0] >= std::min(a[0], b[0]) &&
        c[0] <= std::max(a[0], b[0]) && c[1] >= lo && c[1] <= hi) {
      return false;
    }
    if ((a[1] > c[1]) != (b[1] > c[1])) {
      const double x = a[0] + (c[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
      if (c[0] < x) inside = !inside;
    }
  }
  return inside;
}

// The points of `points` inside facet f (one polygon, no hole; its points
// in ptlist, its edges in conlist) appended to ptlist and taken out of
// `points` (set to null), so no other facet takes them again.
template <class Facet, class Point, class List>
void add(const Facet& f, std::vector<Point>& points, List* ptlist, const List& conlist) {
  if (points.empty() || f.numberofpolygons != 1 || f.numberofholes > 0 || ptlist->len() < 3) {
    return;
  }
  const Point p0 = *static_cast<Point*>((*ptlist)[0]);
  double n[3] = {0.0, 0.0, 0.0};
  Point p1 = nullptr, p2 = nullptr;
  for (int i = 1; i + 1 < ptlist->len() && p2 == nullptr; i++) {
    const Point a = *static_cast<Point*>((*ptlist)[i]);
    const Point b = *static_cast<Point*>((*ptlist)[i + 1]);
    double ea[3], eb[3];
    vec::sub(a, p0, ea);
    vec::sub(b, p0, eb);
    vec::cross(ea, eb, n);
    if (n[0] != 0.0 || n[1] != 0.0 || n[2] != 0.0) {
      p1 = a;
      p2 = b;
    }
  }
  if (p2 == nullptr) return;
  for (Point& q : points) {
    if (q == nullptr || orient3d(p0, p1, p2, q) != 0.0 || !insidepolygon(q, n, conlist)) continue;
    ptlist->append(&q);
    q = nullptr;
  }
}

}  // namespace innerpoints
}  // namespace QEMBRA_NS

#endif
