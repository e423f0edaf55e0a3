// The search of the segments that bound no facet (two-point facets) for
// the facets' triangles they meet: an end inside a facet, a crossing
// through it, a crossing of the facet's boundary in its plane, a crossing
// strictly through it with both ends clearly off its plane. The sweep
// pairs each such segment with the triangles whose boxes it overlaps; each
// pair is classified exactly.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <map>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/intersection/contact.h"
#include "qembra/intersection/intersection_search.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {

// The segments that bound a facet, by their ends, the lower address first,
// and their positions in the segments searched.
typedef std::map<std::pair<const double*, const double*>, int> edgemap;

std::pair<const double*, const double*> edgekey(const double* u, const double* w) {
  return {std::min(u, w), std::max(u, w)};
}

// Whether the loose segment s meets the triangle t as
// segmentfacetcrossings() takes it.
bool meetsfacet(const searchsegment& s, const searchtriangle& t, const edgemap& edges,
                double unit) {
  const double* const* c = t.corners;
  if (tri_edge_inter(c[0], c[1], c[2], s.ends[0], s.ends[1], unit) != INTERSECTING) return false;
  for (int k = 0; k < 3; k++) {
    const int l = (k + 1) % 3;
    if (edges.count(edgekey(c[k], c[l])) == 0) continue;
    const searchsegment e{{c[k], c[l]}, {t.numbers[k], t.numbers[l]}, false};
    if (segmentsmeet(s, e, ANYCONTACT)) return false;
  }
  return true;
}

// Whether both ends of the segment s lie in the plane of the triangle t up
// to the rounding of their coordinates: a segment given in a facet's plane
// and turned lies a hair off it, to one side or across it.
bool inplanebyrounding(const searchsegment& s, const searchtriangle& t) {
  const double* const* c = t.corners;
  for (const double* e : s.ends) {
    if (!flatbyrounding(c[0], c[1], c[2], e, orient3d(c[0], c[1], c[2], e))) return false;
  }
  return true;
}

// Whether pq and uw, in one plane up to the rounding, cross at one point
// inside both with every end off the other's line by more than the
// rounding (sides told about r, a point off the plane): an end on the
// other within the rounding touches it, and turned lies a hair to either
// side.
bool crossclearly(const double* p, const double* q, const double* u, const double* w,
                  const double* r) {
  const double* const sides[4][4] = {{p, q, r, u}, {p, q, r, w}, {u, w, r, p}, {u, w, r, q}};
  for (const auto& x : sides) {
    if (flatbyrounding(x[0], x[1], x[2], x[3], orient3d(x[0], x[1], x[2], x[3]))) return false;
  }
  return crossinplane(p, q, u, w, r);
}

// Calls meet(s, t) for every loose segment s of `segs` and triangle t of
// `tris` (their positions) whose boxes overlap, in the order of the later
// one's lower end along x; `edges` gets the segments that bound a facet,
// with their positions.
void sweepsegmentsfacets(const std::vector<searchsegment>& segs,
                         const std::vector<searchtriangle>& tris, edgemap* edges,
                         const std::function<void(int, int)>& meet) {
  // The sweep's boxes: the loose segments (their positions in `segs`
  // kept), then the triangles.
  std::vector<sweepbox> boxes;
  std::vector<int> loose;
  for (size_t i = 0; i < segs.size(); i++) {
    const searchsegment& s = segs[i];
    if (!s.loose) {
      edges->emplace(edgekey(s.ends[0], s.ends[1]), (int)i);
      continue;
    }
    loose.push_back((int)i);
    boxes.push_back(boxof(s.ends, 2, true));
  }
  if (loose.empty()) return;
  const int first = (int)boxes.size();
  for (const searchtriangle& t : tris) boxes.push_back(boxof(t.corners, 3, false));
  sweeploose(boxes, [&](int i, int j) {
    if (i >= first) std::swap(i, j);
    if (i >= first || j < first) return;  // two loose segments: not this search's
    meet(loose[(size_t)i], j - first);
  });
}

// The side of t's plane the point e lies on, exactly (+1, -1), or 0 where
// it lies within `units` of the rounding of the largest coordinate of it
// (a point given in the plane and turned lies that far to either side).
int sideclearly(const searchtriangle& t, const double* e, double units) {
  const double* const* c = t.corners;
  const double v = orient3d(c[0], c[1], c[2], e);
  if (v == 0.0) return 0;
  double ab[3], ac[3], n[3];
  vec::sub(c[1], c[0], ab);
  vec::sub(c[2], c[0], ac);
  vec::cross(ab, ac, n);
  const double reach = units * DBL_EPSILON * largestcoordinateof(t, e);
  if (!(std::fabs(v) > reach * vec::len(n))) return 0;
  return v > 0.0 ? 1 : -1;
}

// Whether the line pq passes strictly inside the triangle t: on one side
// of each of its three edges, exactly.
bool throughinside(const double* p, const double* q, const searchtriangle& t) {
  const double* const* c = t.corners;
  int side = 0;
  for (int k = 0; k < 3; k++) {
    const double v = orient3d(p, q, c[k], c[(k + 1) % 3]);
    const int s = v > 0.0 ? 1 : v < 0.0 ? -1 : 0;
    if (s == 0 || (side != 0 && s != side)) return false;
    side = s;
  }
  return true;
}

// Whether the segment s passes through the triangle t with both ends
// clearly on the two sides of its plane (segmentsthroughfacets()).
bool throughfacet(const searchsegment& s, const searchtriangle& t, double units) {
  const int a = sideclearly(t, s.ends[0], units), b = sideclearly(t, s.ends[1], units);
  return a != 0 && a == -b && throughinside(s.ends[0], s.ends[1], t);
}

// The pairs of a loose segment and a triangle, their boxes overlapping,
// that `meet` takes, with the segments that bound a facet.
std::vector<std::pair<int, int>> pairswhere(
    const std::vector<searchsegment>& segs, const std::vector<searchtriangle>& tris,
    const std::function<bool(const searchsegment&, const searchtriangle&, const edgemap&)>&
        meet) {
  std::vector<std::pair<int, int>> pairs;
  edgemap edges;
  sweepsegmentsfacets(segs, tris, &edges, [&](int s, int t) {
    if (meet(segs[(size_t)s], tris[(size_t)t], edges)) pairs.emplace_back(s, t);
  });
  return pairs;
}

}  // namespace

std::vector<std::pair<int, int>> segmentsthroughfacets(const std::vector<searchsegment>& segs,
                                                       const std::vector<searchtriangle>& tris,
                                                       double units) {
  return pairswhere(segs, tris, [&](const searchsegment& s, const searchtriangle& t,
                                    const edgemap&) { return throughfacet(s, t, units); });
}

std::vector<std::pair<int, int>> segmentfacetcrossings(const std::vector<searchsegment>& segs,
                                                       const std::vector<searchtriangle>& tris,
                                                       double unit) {
  return pairswhere(segs, tris, [&](const searchsegment& s, const searchtriangle& t,
                                    const edgemap& edges) { return meetsfacet(s, t, edges, unit); });
}

std::vector<std::pair<int, int>> segmentedgecrossingsinplane(
    const std::vector<searchsegment>& segs, const std::vector<searchtriangle>& tris, double unit) {
  std::vector<std::pair<int, int>> pairs;
  edgemap edges;
  sweepsegmentsfacets(segs, tris, &edges, [&](int i, int j) {
    const searchsegment& s = segs[(size_t)i];
    const searchtriangle& t = tris[(size_t)j];
    if (!inplanebyrounding(s, t)) return;
    double r[3];
    liftpoint(t.corners[0], t.corners[1], t.corners[2], unit, r);
    for (int k = 0; k < 3; k++) {
      const auto e = edges.find(edgekey(t.corners[k], t.corners[(k + 1) % 3]));
      if (e == edges.end()) continue;
      if (!crossclearly(s.ends[0], s.ends[1], t.corners[k], t.corners[(k + 1) % 3], r)) continue;
      const std::pair<int, int> p(std::min(i, e->second), std::max(i, e->second));
      // Both triangles beside the edge may report it.
      if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
    }
  });
  return pairs;
}

bool findsegmentfacetcrossing(const std::vector<searchsegment>& segs,
                              const std::vector<searchtriangle>& tris, double unit,
                              crossingnames* found) {
  const std::vector<std::pair<int, int>> across = segmentedgecrossingsinplane(segs, tris, unit);
  if (!across.empty()) {
    *found = namecrossing(segs[(size_t)across[0].first], segs[(size_t)across[0].second]);
    return true;
  }
  const std::vector<std::pair<int, int>> pairs = segmentfacetcrossings(segs, tris, unit);
  if (pairs.empty()) return false;
  *found = namecrossing(segs[(size_t)pairs[0].first], tris[(size_t)pairs[0].second]);
  return true;
}

crossingnames namecrossing(const searchsegment& a, const searchtriangle& b) {
  crossingnames n;
  n.corners[0] = a.numbers[0];
  n.corners[1] = a.numbers[1];
  n.corners[2] = 0;
  for (int k = 0; k < 3; k++) n.corners[k + 3] = b.numbers[k];
  n.given = b.given;
  n.facets[0] = 0;
  n.facets[1] = b.facet;
  n.kind = SEGMENTSUBFACE;
  return n;
}

}  // namespace QEMBRA_NS
