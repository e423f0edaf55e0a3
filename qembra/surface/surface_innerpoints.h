// The listed points that lie inside a facet: the input points no facet
// polygon names, and which of them lie strictly inside a facet of one
// polygon and no hole, so that the facet's triangulation takes them as
// vertices and its subfaces are faces of the tetrahedralization that holds
// them. Likewise the inner corners of a facet without area (all its
// corners on one line), which is no facet: those that lie inside an edge
// of another facet are corners of that facet; and the edges of other
// facets that join two corners of a facet across it, which its
// triangulation takes as its own. Written on the mesh,
// exchange and list types of any version.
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
#include <cfloat>
#include <cmath>
#include <utility>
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
// The plane of a facet from its points in ptlist: the first point and the
// first two after it that span a plane with it, and their normal n. False
// when no two do.
template <class Point, class List>
bool facetplane(const List* ptlist, Point* p, double* n) {
  p[0] = *static_cast<Point*>((*ptlist)[0]);
  n[0] = n[1] = n[2] = 0.0;
  for (int i = 1; i + 1 < ptlist->len(); i++) {
    const Point a = *static_cast<Point*>((*ptlist)[i]);
    const Point b = *static_cast<Point*>((*ptlist)[i + 1]);
    double ea[3], eb[3];
    vec::sub(a, p[0], ea);
    vec::sub(b, p[0], eb);
    vec::cross(ea, eb, n);
    if (n[0] != 0.0 || n[1] != 0.0 || n[2] != 0.0) {
      p[1] = a;
      p[2] = b;
      return true;
    }
  }
  return false;
}

template <class Facet, class Point, class List>
void add(const Facet& f, std::vector<Point>& points, List* ptlist, const List& conlist) {
  if (points.empty() || f.numberofpolygons != 1 || f.numberofholes > 0 || ptlist->len() < 3) {
    return;
  }
  Point p[3];
  double n[3];
  if (!facetplane(ptlist, p, n)) return;
  const Point p0 = p[0], p1 = p[1], p2 = p[2];
  for (Point& q : points) {
    if (q == nullptr || orient3d(p0, p1, p2, q) != 0.0 || !insidepolygon(q, n, conlist)) continue;
    ptlist->append(&q);
    q = nullptr;
  }
}

// Whether q lies on the line through a and b (exactly: the line's three
// axis-aligned shadows hold it).
inline bool online(const double* a, const double* b, const double* q) {
  for (int k = 0; k < 3; k++) {
    const int u = k, v = (k + 1) % 3;
    const double a2[2] = {a[u], a[v]}, b2[2] = {b[u], b[v]}, q2[2] = {q[u], q[v]};
    if (orient2d(a2, b2, q2) != 0.0) return false;
  }
  return true;
}

// How far a point may lie off a line and still be on it, in units of the
// rounding of the largest coordinate: a surface turned off the axes puts a
// corner that lay on an edge a fraction of a unit off it, and measuring
// the distance costs a few units more. A corner farther off bounds a facet
// with area.
const double kRoundingUnits = 16.0;

// The distance that the rounding of the largest coordinate of a, b and q
// spans kRoundingUnits times.
inline double roundingreach(const double* a, const double* b, const double* q) {
  double m = 0.0;
  for (int k = 0; k < 3; k++) {
    m = std::max(m, std::max(std::fabs(q[k]), std::max(std::fabs(a[k]), std::fabs(b[k]))));
  }
  return kRoundingUnits * DBL_EPSILON * m;
}

// Whether q lies on the line through a and b up to the rounding of their
// coordinates.
inline bool nearline(const double* a, const double* b, const double* q) {
  double ab[3], aq[3], c[3];
  vec::sub(b, a, ab);
  vec::sub(q, a, aq);
  vec::cross(ab, aq, c);
  return vec::len(c) <= roundingreach(a, b, q) * vec::len(ab);
}

// Whether q lies strictly inside the segment a-b: exactly, or off it by
// no more than the rounding, between its ends and farther from either.
inline bool insideedge(const double* a, const double* b, const double* q) {
  if (online(a, b, q)) {
    bool between = false;
    for (int k = 0; k < 3; k++) {
      if (q[k] < std::min(a[k], b[k]) || q[k] > std::max(a[k], b[k])) return false;
      if (a[k] != b[k] && q[k] != a[k] && q[k] != b[k]) between = true;
    }
    return between;
  }
  if (!nearline(a, b, q)) return false;
  const double reach = roundingreach(a, b, q);
  double ab[3], aq[3];
  vec::sub(b, a, ab);
  vec::sub(q, a, aq);
  const double along = vec::dot(ab, aq);
  return along > 0.0 && along < vec::dot(ab, ab) && vec::dist(a, q) > reach &&
         vec::dist(b, q) > reach;
}

// Whether the points c (two apart at least) lie exactly on one line.
template <class Point>
bool exactlyonline(const std::vector<Point>& c) {
  for (const Point q : c) {
    if (!online(c[0], c[1], q)) return false;
  }
  return true;
}

// The facets without area and the points other facets take on their
// edges in their stead, by facet index from 0; and those the
// intersection check reports as no valid polygon in their stead.
template <class Point>
struct flatfacets {
  std::vector<char> dropped;
  std::vector<std::vector<Point>> onedges;
  std::vector<char> reported;
};

// Whether v numbers a point of the input.
template <class In>
bool given(const In* in, int v) {
  return v >= in->firstnumber && v < in->firstnumber + in->numberofpoints;
}

// The mesh point of input point v; a duplicate stands for the point it
// repeats.
template <class Mesh, class In>
typename Mesh::point facetpoint(const Mesh& m, const In* in, const typename Mesh::point* idx2point,
                                int v) {
  typename Mesh::point p = idx2point[v - in->firstnumber];
  if (m.pointtype(p) == Mesh::DUPLICATEPOINT && m.point2ppt(p) != nullptr) p = m.point2ppt(p);
  return p;
}

template <class Mesh, class In>
std::vector<typename Mesh::point> polygoncorners(const Mesh& m, const In* in,
                                                 const typename Mesh::point* idx2point,
                                                 const typename In::facet& f);

// The corners of facet f (one polygon of at least three, no hole) when
// they all lie on one line, exactly or up to the rounding of their
// coordinates, and are at least three points, the ones strictly between
// the line's two ends first; none otherwise.
template <class Mesh, class In>
std::vector<typename Mesh::point> flatcorners(const Mesh& m, const In* in,
                                              const typename Mesh::point* idx2point,
                                              const typename In::facet& f) {
  typedef typename Mesh::point Point;
  std::vector<Point> corners = polygoncorners(m, in, idx2point, f);
  if (corners.size() < 3) return {};
  if (!exactlyonline(corners)) {
    // Off one line by rounding alone: the line through the first corner
    // and the one farthest from it.
    size_t far = 1;
    for (size_t c = 2; c < corners.size(); c++) {
      if (vec::dist(corners[0], corners[c]) > vec::dist(corners[0], corners[far])) far = c;
    }
    std::swap(corners[1], corners[far]);
    for (const Point q : corners) {
      if (!nearline(corners[0], corners[1], q)) return {};
    }
  }
  // The ends of the line are the least and greatest along its longest axis.
  int axis = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(corners[1][k] - corners[0][k]) > std::fabs(corners[1][axis] - corners[0][axis])) {
      axis = k;
    }
  }
  auto less = [axis](Point a, Point b) { return a[axis] < b[axis]; };
  std::sort(corners.begin(), corners.end(), less);
  std::rotate(corners.begin(), corners.begin() + 1, corners.end() - 1);
  return corners;  // inner corners, then the two ends
}

// The corners of facet f (one polygon of three or more, no hole), each
// once, in the order its polygon first names them (a duplicate point
// stands for the point it repeats); none otherwise.
template <class Mesh, class In>
std::vector<typename Mesh::point> polygoncorners(const Mesh& m, const In* in,
                                                 const typename Mesh::point* idx2point,
                                                 const typename In::facet& f) {
  typedef typename Mesh::point Point;
  std::vector<Point> corners;
  if (f.numberofpolygons != 1 || f.numberofholes > 0) return corners;
  const auto& pg = f.polygonlist[0];
  if (pg.numberofvertices < 3 || pg.vertexlist == nullptr) return corners;
  for (int k = 0; k < pg.numberofvertices; k++) {
    const int v = pg.vertexlist[k];
    if (!given(in, v)) return {};
    const Point p = facetpoint(m, in, idx2point, v);
    if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
  }
  return corners;
}

// An edge of facet g (a facet with area) that holds q strictly inside.
template <class Mesh, class In>
bool onfacetedge(const In* in, const typename Mesh::point* idx2point,
                 const typename In::facet& g, const double* q) {
  for (int j = 0; j < g.numberofpolygons; j++) {
    const auto& pg = g.polygonlist[j];
    if (pg.numberofvertices < 3 || pg.vertexlist == nullptr) continue;
    for (int k = 0; k < pg.numberofvertices; k++) {
      const int a = pg.vertexlist[k], b = pg.vertexlist[(k + 1) % pg.numberofvertices];
      if (!given(in, a) || !given(in, b)) continue;
      if (insideedge(idx2point[a - in->firstnumber], idx2point[b - in->firstnumber], q)) return true;
    }
  }
  return false;
}

// Whether the facets that would take the corners of facet i (`taken`, a
// facet and a corner on its edge) would then hold another facet with
// area: one whose corners are all among a taker's corners and the ones it
// takes, one of those among them. Dropping i would leave that facet lying
// on the taker; kept, i is refused by name as it was.
template <class Mesh, class In, class Point>
bool copiesafacet(const Mesh& m, const In* in, const typename Mesh::point* idx2point, int facets,
                  const std::vector<std::vector<Point>>& flatcorners, int i,
                  const std::vector<std::pair<int, Point>>& taken) {
  for (const auto& t : taken) {
    const int g = t.first;
    std::vector<Point> held, added;
    for (const auto& u : taken) {
      if (u.first == g) added.push_back(u.second);
    }
    const auto& f = in->facetlist[g];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      for (int k = 0; pg.vertexlist != nullptr && k < pg.numberofvertices; k++) {
        if (given(in, pg.vertexlist[k])) held.push_back(facetpoint(m, in, idx2point, pg.vertexlist[k]));
      }
    }
    held.insert(held.end(), added.begin(), added.end());
    auto isheld = [&](Point p) { return std::find(held.begin(), held.end(), p) != held.end(); };
    auto isadded = [&](Point p) { return std::find(added.begin(), added.end(), p) != added.end(); };
    for (int h = 0; h < facets; h++) {
      if (h == i || h == g || !flatcorners[h].empty()) continue;
      const std::vector<Point> c = polygoncorners(m, in, idx2point, in->facetlist[h]);
      if (!c.empty() && std::all_of(c.begin(), c.end(), isheld) &&
          std::any_of(c.begin(), c.end(), isadded)) {
        return true;
      }
    }
  }
  return false;
}

// The facets of no area whose every inner corner lies inside an edge of
// other facets with area: they are dropped, and those facets take the
// corners on their edges. A facet of no area whose corner lies on no
// such edge stays as it is. Where the boundary may be split (`everyone`
// false) a facet exactly on one line is dropped only where the facet
// triangulation would refuse it (`refused` of its corners in their
// polygon's order): the others it meshes as flat triangles, and their
// meshes stay as they are. One off its line by rounding alone is dropped
// there too: whether the triangulation takes it is the rounding's chance,
// and a subface of it leaves the later stages a corner whose neighbours
// lie on one line with it. The intersection check (`checking`) reports
// them instead, unless the boundary may not be split: one exactly on a
// line the triangulation refuses, and one off it by rounding alone is
// marked `reported`, since whether the triangulation takes it is the
// rounding's chance again and the check would pass a turned copy of a
// surface whose upright one it refuses. None is dropped whose corners,
// taken, would make another facet lie on a taker.
template <class Mesh, class In, class Refused>
flatfacets<typename Mesh::point> flat(const Mesh& m, const In* in,
                                      const typename Mesh::point* idx2point, int facets,
                                      bool everyone, bool checking, const Refused& refused) {
  typedef typename Mesh::point Point;
  flatfacets<Point> r;
  r.dropped.assign((size_t)facets, 0);
  r.onedges.resize((size_t)facets);
  r.reported.assign((size_t)facets, 0);
  std::vector<std::vector<Point>> corners((size_t)facets);
  bool any = false;
  for (int i = 0; i < facets; i++) {
    corners[i] = flatcorners(m, in, idx2point, in->facetlist[i]);
    any = any || !corners[i].empty();
  }
  if (!any) return r;
  for (int i = 0; i < facets; i++) {
    if (corners[i].empty()) continue;
    std::vector<std::pair<int, Point>> taken;
    bool all = true;
    for (size_t c = 0; c + 2 < corners[i].size() && all; c++) {
      const Point q = corners[i][c];
      bool found = false;
      for (int g = 0; g < facets; g++) {
        if (g == i || !corners[g].empty()) continue;
        if (onfacetedge<Mesh>(in, idx2point, in->facetlist[g], q)) {
          taken.emplace_back(g, q);
          found = true;
        }
      }
      all = found;
    }
    if (!all) continue;
    const bool exact = exactlyonline(corners[i]);
    if (!everyone && !checking && exact &&
        !refused(polygoncorners(m, in, idx2point, in->facetlist[i]))) {
      continue;
    }
    if (copiesafacet(m, in, idx2point, facets, corners, i, taken)) continue;
    if (!everyone && checking) {
      r.reported[i] = !exact;
      continue;
    }
    r.dropped[i] = 1;
    for (const auto& t : taken) {
      std::vector<Point>& e = r.onedges[t.first];
      if (std::find(e.begin(), e.end(), t.second) == e.end()) e.push_back(t.second);
    }
  }
  return r;
}

// The points of `onedges` put on the edges of the current facet (its
// points in ptlist, its edges as point pairs in conlist): the edge that
// holds a point strictly inside is split there.
template <class Point, class List>
void split(const std::vector<Point>& onedges, List* ptlist, List* conlist) {
  for (Point q : onedges) {
    for (int i = 0; i < conlist->len(); i++) {
      Point* e = static_cast<Point*>((*conlist)[i]);
      if (!insideedge(e[0], e[1], q)) continue;
      Point pair[2] = {q, e[1]};
      e[1] = q;
      conlist->append(pair);
      bool listed = false;
      for (int k = 0; k < ptlist->len() && !listed; k++) {
        listed = *static_cast<Point*>((*ptlist)[k]) == q;
      }
      if (!listed) ptlist->append(&q);
      break;
    }
  }
}

// The polygon edges of every facet as point pairs, the lesser point
// first, sorted and each once (a duplicate point stands for the point it
// repeats); empty when no polygon has four corners or more (a triangle's
// own edges join all its corners).
template <class Mesh, class In>
std::vector<std::pair<typename Mesh::point, typename Mesh::point>> edges(
    const Mesh& m, const In* in, const typename Mesh::point* idx2point, int facets) {
  typedef typename Mesh::point Point;
  auto at = [&](int v) { return facetpoint(m, in, idx2point, v); };
  std::vector<std::pair<Point, Point>> all;
  bool wide = false;
  for (int i = 0; i < facets && !wide; i++) {
    const auto& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      wide = wide || f.polygonlist[j].numberofvertices > 3;
    }
  }
  if (!wide) return all;
  for (int i = 0; i < facets; i++) {
    const auto& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      if (pg.vertexlist == nullptr || pg.numberofvertices < 2) continue;
      const int last = pg.numberofvertices == 2 ? 1 : pg.numberofvertices;
      for (int k = 0; k < last; k++) {
        const int a = pg.vertexlist[k], b = pg.vertexlist[(k + 1) % pg.numberofvertices];
        if (!given(in, a) || !given(in, b) || at(a) == at(b)) continue;
        all.emplace_back(std::min(at(a), at(b)), std::max(at(a), at(b)));
      }
    }
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

// Whether the edges a-b and c-d cross at one point inside both, in the
// plane of normal n seen along its largest axis.
inline bool crossacross(const double* a, const double* b, const double* c, const double* d,
                        const double* n) {
  int drop = 0;
  for (int k = 1; k < 3; k++) {
    if (std::fabs(n[k]) > std::fabs(n[drop])) drop = k;
  }
  const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
  const double a2[2] = {a[u], a[v]}, b2[2] = {b[u], b[v]};
  const double c2[2] = {c[u], c[v]}, d2[2] = {d[u], d[v]};
  const double s1 = orient2d(a2, b2, c2), s2 = orient2d(a2, b2, d2);
  const double s3 = orient2d(c2, d2, a2), s4 = orient2d(c2, d2, b2);
  return ((s1 > 0.0 && s2 < 0.0) || (s1 < 0.0 && s2 > 0.0)) &&
         ((s3 > 0.0 && s4 < 0.0) || (s3 < 0.0 && s4 > 0.0));
}

// Whether every point of ptlist lies exactly on the plane through p.
template <class Point, class List>
bool onplane(const List* ptlist, const Point* p) {
  for (int i = 0; i < ptlist->len(); i++) {
    if (orient3d(p[0], p[1], p[2], *static_cast<Point*>((*ptlist)[i])) != 0.0) return false;
  }
  return true;
}

// Whether the points that split the edge a-b (its midpoint, its thirds),
// as doubles hold them, leave the plane through p: on a plane along the
// axes they stay on it, on a turned one rounding mostly puts them off.
template <class Point>
bool splitsoffplane(const double* a, const double* b, const Point* p) {
  for (const double t : {0.5, 1.0 / 3.0, 2.0 / 3.0}) {
    double q[3];
    for (int k = 0; k < 3; k++) q[k] = a[k] + t * (b[k] - a[k]);
    if (orient3d(p[0], p[1], p[2], q) != 0.0) return true;
  }
  return false;
}

// The edges of other facets (or segments) that join two corners of facet
// f (one polygon, no hole; its points in ptlist, its edges in conlist)
// across its inside, appended to conlist: such an edge lies in f, and f's
// triangulation must have it, or f's subfaces cross the other facet along
// it wherever rounding puts the corners a hair off f's plane. A facet
// whose corners lie exactly on one plane takes only the edges whose split
// points rounding puts off that plane: along the others the other facet's
// edge meets its subfaces in their plane, and the surface recovery splits
// it as it always has, so such inputs keep their meshes; a split point a
// hair off the plane would make the piece of the edge beside it cross f.
template <class Facet, class Point, class List>
void chords(const Facet& f, const std::vector<std::pair<Point, Point>>& edges, const List* ptlist,
            List* conlist) {
  if (edges.empty() || f.numberofpolygons != 1 || f.numberofholes > 0 || ptlist->len() < 4) {
    return;
  }
  // The corners by address for the look-up, each with its place in
  // ptlist: the edges found go in in that order, the same in every run.
  std::vector<std::pair<Point, int>> corners;
  for (int i = 0; i < ptlist->len(); i++) {
    corners.emplace_back(*static_cast<Point*>((*ptlist)[i]), i);
  }
  std::sort(corners.begin(), corners.end());
  auto place = [&](Point q) {
    auto c = std::lower_bound(corners.begin(), corners.end(), std::make_pair(q, -1));
    return c != corners.end() && c->first == q ? c->second : -1;
  };
  auto own = [&](Point a, Point b) {
    for (int i = 0; i < conlist->len(); i++) {
      const Point* e = static_cast<const Point*>((*conlist)[i]);
      if ((e[0] == a && e[1] == b) || (e[0] == b && e[1] == a)) return true;
    }
    return false;
  };
  // An edge that one of f's own edges runs along from either end (its
  // other end inside the edge, a rounding off the line: f's corner split
  // f's side there) is f's rim, not a chord: taken, it would close a flat
  // triangle on the side.
  auto rim = [&](Point a, Point b) {
    for (int i = 0; i < conlist->len(); i++) {
      const Point* e = static_cast<const Point*>((*conlist)[i]);
      for (int k = 0; k < 2; k++) {
        if ((e[k] == a || e[k] == b) && insideedge(a, b, e[1 - k])) return true;
      }
    }
    return false;
  };
  Point p[3];
  double n[3];
  bool planed = false, exact = false;
  std::vector<std::pair<int, int>> found;
  for (const auto& c : corners) {
    const Point a = c.first;
    auto e = std::lower_bound(edges.begin(), edges.end(), std::make_pair(a, Point(nullptr)));
    for (; e != edges.end() && e->first == a; ++e) {
      const Point b = e->second;
      if (place(b) < 0 || own(a, b) || rim(a, b)) continue;
      if (!planed) {
        if (!facetplane(ptlist, p, n)) return;
        exact = onplane(ptlist, p);
        planed = true;
      }
      if (exact && !splitsoffplane(a, b, p)) continue;
      double mid[3];
      for (int k = 0; k < 3; k++) mid[k] = 0.5 * (a[k] + b[k]);
      bool crossing = false;
      for (int i = 0; i < conlist->len() && !crossing; i++) {
        const Point* g = static_cast<const Point*>((*conlist)[i]);
        crossing = crossacross(a, b, g[0], g[1], n);
      }
      if (!crossing && insidepolygon(mid, n, *conlist)) {
        found.emplace_back(std::min(c.second, place(b)), std::max(c.second, place(b)));
      }
    }
  }
  std::sort(found.begin(), found.end());
  auto at = [&](int i) { return *static_cast<Point*>((*ptlist)[i]); };
  const int sides = conlist->len();
  for (const auto& e : found) {
    // Such an edge that crosses one taken before belongs to a facet that
    // crosses that edge's facet: f takes only the first, so that its
    // polygon stays valid and the recovery refuses the crossing facets
    // rather than f's triangulation refusing f.
    bool crossed = false;
    for (int i = sides; i < conlist->len() && !crossed; i++) {
      const Point* g = static_cast<const Point*>((*conlist)[i]);
      crossed = crossacross(at(e.first), at(e.second), g[0], g[1], n);
    }
    if (crossed) continue;
    Point pair[2] = {at(e.first), at(e.second)};
    conlist->append(pair);
  }
}

}  // namespace innerpoints
}  // namespace QEMBRA_NS

#endif
