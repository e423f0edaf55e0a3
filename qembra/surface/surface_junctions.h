// The T-junctions of a surface of triangles (STL): the corners of other
// triangles that lie inside a triangle's edge, found through a grid of the
// surface's points, and the edge split at them before the triangle is
// triangulated, so that the triangles on either side share the edge's
// pieces; likewise a facet's own corner that lies inside one of its own
// edges by rounding alone. Written on the mesh, exchange and list types of
// any version.
#include "qembra/qembra_ns.h"
#include "qembra/surface/surface_innerpoints.h"
// One guard per version: the helpers live in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_SURFACE_JUNCTIONS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_SURFACE_JUNCTIONS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_SURFACE_JUNCTIONS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_SURFACE_JUNCTIONS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_SURFACE_JUNCTIONS_H
#else
#define QEMBRA143_SURFACE_JUNCTIONS_H
#endif

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <tuple>
#include <vector>

namespace QEMBRA_NS {
namespace innerpoints {

// The points of a surface by the cube of a grid they fall in, to find
// those near an edge without looking at every point.
template <class Point>
class cornergrid {
 public:
  // The grid of `points`, cubes about as wide as the mean of `edgelength`
  // (the surface's edges) and no narrower than its span over the square
  // root of the point count, so that a surface puts a few points in a cube.
  cornergrid(const std::vector<Point>& points, double edgelength) {
    if (points.empty()) return;
    double hi[3];
    for (int k = 0; k < 3; k++) lo_[k] = hi[k] = points[0][k];
    for (const Point p : points) {
      for (int k = 0; k < 3; k++) {
        lo_[k] = std::min(lo_[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
    double span = 0.0;
    for (int k = 0; k < 3; k++) span = std::max(span, hi[k] - lo_[k]);
    width_ = std::max(edgelength, span / std::sqrt((double)points.size()));
    if (!(width_ > 0.0)) width_ = 1.0;
    for (const Point p : points) cells_.push_back(std::make_tuple(cell(p, 0), cell(p, 1), cell(p, 2), p));
    std::sort(cells_.begin(), cells_.end());
  }

  // The points strictly inside the edge a-b (insideedge), the nearest to a
  // first.
  std::vector<Point> inside(const double* a, const double* b) const {
    std::vector<Point> found;
    if (cells_.empty()) return found;
    double margin = 0.0;
    for (int k = 0; k < 3; k++) margin = std::max(margin, std::max(std::fabs(a[k]), std::fabs(b[k])));
    margin = 2.0 * kRoundingUnits * DBL_EPSILON * margin;
    long from[3], to[3];
    double cubes = 1.0;
    for (int k = 0; k < 3; k++) {
      from[k] = cell(std::min(a[k], b[k]) - margin, k);
      to[k] = cell(std::max(a[k], b[k]) + margin, k);
      cubes *= (double)(to[k] - from[k] + 1);
    }
    auto take = [&](Point q) {
      if (insideedge(a, b, q)) found.push_back(q);
    };
    if (cubes > (double)cells_.size()) {
      // A long edge across the grid: every point is fewer to look at.
      for (const auto& c : cells_) take(std::get<3>(c));
    } else {
      for (long x = from[0]; x <= to[0]; x++) {
        for (long y = from[1]; y <= to[1]; y++) {
          auto c = std::lower_bound(cells_.begin(), cells_.end(),
                                    std::make_tuple(x, y, from[2], Point(nullptr)));
          for (; c != cells_.end() && std::get<0>(*c) == x && std::get<1>(*c) == y &&
                 std::get<2>(*c) <= to[2];
               ++c) {
            take(std::get<3>(*c));
          }
        }
      }
    }
    auto nearer = [a](Point p, Point q) {
      const double dp = vec::dist(a, p), dq = vec::dist(a, q);
      return dp < dq || (dp == dq && std::lexicographical_compare(p, p + 3, q, q + 3));
    };
    std::sort(found.begin(), found.end(), nearer);
    return found;
  }

 private:
  long cell(const double* p, int k) const { return cell(p[k], k); }
  long cell(double v, int k) const { return (long)std::floor((v - lo_[k]) / width_); }

  double lo_[3] = {0.0, 0.0, 0.0};
  double width_ = 1.0;
  std::vector<std::tuple<long, long, long, Point>> cells_;
};

// The grid of the points that the facets' polygons name (a duplicate
// point stands for the point it repeats), its cubes sized by their edges.
template <class Mesh, class In>
cornergrid<typename Mesh::point> junctiongrid(const Mesh& m, const In* in,
                                              const typename Mesh::point* idx2point, int facets) {
  typedef typename Mesh::point Point;
  std::vector<Point> points;
  double length = 0.0;
  long edges = 0;
  for (int i = 0; i < facets; i++) {
    const auto& f = in->facetlist[i];
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      for (int k = 0; pg.vertexlist != nullptr && k < pg.numberofvertices; k++) {
        const int a = pg.vertexlist[k], b = pg.vertexlist[(k + 1) % pg.numberofvertices];
        if (!given(in, a)) continue;
        points.push_back(facetpoint(m, in, idx2point, a));
        if (!given(in, b)) continue;
        length += vec::dist(facetpoint(m, in, idx2point, a), facetpoint(m, in, idx2point, b));
        edges++;
      }
    }
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return cornergrid<Point>(points, edges > 0 ? length / (double)edges : 0.0);
}

// The grid of junctiongrid() where a surface is split at its T-junctions,
// an empty one where it is not.
template <class Mesh, class In>
cornergrid<typename Mesh::point> junctiongridif(bool junctions, const Mesh& m, const In* in,
                                                const typename Mesh::point* idx2point, int facets) {
  if (!junctions) return cornergrid<typename Mesh::point>({}, 0.0);
  return junctiongrid(m, in, idx2point, facets);
}

// The current facet's polygon edges (point pairs in conlist) split at the
// points of the grid inside them, each edge in its turn and its points
// from its origin on; the points join ptlist. A corner of another
// triangle there (a T-junction; a turn puts it a rounding off the line)
// becomes a corner of this one: left alone, the edge would be a segment
// of its own beside the other's, the two recovered apart with flat
// tetrahedra between them.
template <class Point, class List>
void splitatjunctions(const cornergrid<Point>& grid, List* ptlist, List* conlist) {
  std::vector<Point> on;
  for (int i = 0; i < conlist->len(); i++) {
    const Point* e = static_cast<const Point*>((*conlist)[i]);
    const std::vector<Point> inner = grid.inside(e[0], e[1]);
    on.insert(on.end(), inner.begin(), inner.end());
  }
  if (!on.empty()) split(on, ptlist, conlist);
}

// The current facet's polygon edges split at the facet's own points that
// lie inside them off their line by rounding alone: a corner of one
// polygon on an edge of another (a wall's end on the facet's rim) that a
// turn moved a fraction of a unit off it. Left alone, the triangulation
// puts the edge beside the corner: just outside, the edges cross; just
// inside, a flat subface stays between them. A corner exactly on the
// line needs nothing: the recovery of the edge passes through it.
template <class Point, class List>
void splitatowncorners(List* ptlist, List* conlist) {
  if (ptlist->len() <= 3) return;
  std::vector<Point> points;
  double length = 0.0;
  for (int i = 0; i < ptlist->len(); i++) points.push_back(*static_cast<Point*>((*ptlist)[i]));
  for (int i = 0; i < conlist->len(); i++) {
    const Point* e = static_cast<const Point*>((*conlist)[i]);
    length += vec::dist(e[0], e[1]);
  }
  const cornergrid<Point> grid(points, conlist->len() > 0 ? length / conlist->len() : 0.0);
  std::vector<Point> on;
  for (int i = 0; i < conlist->len(); i++) {
    const Point* e = static_cast<const Point*>((*conlist)[i]);
    for (const Point q : grid.inside(e[0], e[1])) {
      if (!online(e[0], e[1], q)) on.push_back(q);
    }
  }
  if (!on.empty()) split(on, ptlist, conlist);
}

}  // namespace innerpoints
}  // namespace QEMBRA_NS

#endif
