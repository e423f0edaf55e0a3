// The search for a corner of one facet, or an end of a segment that bounds
// no facet, lying on another facet up to the rounding where that facet has
// no corner, and its refusal.
#include "qembra/intersection/intersection_touching.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <tuple>
#include <utility>

#include "qembra/geometry/geometry_vec.h"

namespace QEMBRA_NS {

namespace {

// The corners of every facet, as (facet, point) pairs, sorted.
std::vector<std::pair<int, const double*>> facetcorners(const std::vector<searchtriangle>& tris) {
  std::vector<std::pair<int, const double*>> held;
  for (const searchtriangle& t : tris) {
    for (int c = 0; c < 3; c++) held.push_back({t.facet, t.corners[c]});
  }
  std::sort(held.begin(), held.end());
  held.erase(std::unique(held.begin(), held.end()), held.end());
  return held;
}

// How far off a's plane, as a share of b's longest edge, a corner of b
// must lie for b to rise out of that plane.
const double kRiseShare = 1e-3;

// a's normal (not made unit) into n; its length, twice a's area.
double planenormal(const searchtriangle& a, double* n) {
  double ab[3], ac[3];
  vec::sub(a.corners[1], a.corners[0], ab);
  vec::sub(a.corners[2], a.corners[0], ac);
  vec::cross(ab, ac, n);
  return vec::len(n);
}

// Whether a corner of b lies off a's plane by more than kRiseShare of b's
// longest edge (a has an area).
bool risesoff(const searchtriangle& a, const searchtriangle& b) {
  double n[3], q[3];
  const double area2 = planenormal(a, n);
  if (!(area2 > 0.0)) return false;
  double longest = 0.0;
  for (int c = 0; c < 3; c++) {
    longest = std::max(longest, vec::dist2(b.corners[c], b.corners[(c + 1) % 3]));
  }
  longest = std::sqrt(longest);
  for (int c = 0; c < 3; c++) {
    vec::sub(b.corners[c], a.corners[0], q);
    if (std::fabs(vec::dot(q, n)) / area2 > kRiseShare * longest) return true;
  }
  return false;
}

// An edge of a facet's triangle: the facet and its two ends in order.
typedef std::tuple<int, const double*, const double*> facetedge;

facetedge edgeof(const searchtriangle& t, int k) {
  const double *p = t.corners[k], *q = t.corners[(k + 1) % 3];
  return std::less<const double*>()(p, q) ? facetedge{t.facet, p, q} : facetedge{t.facet, q, p};
}

// The edges of each facet's triangles that no other triangle of the facet
// shares, the facet's own boundary, sorted.
std::vector<facetedge> boundaryedges(const std::vector<searchtriangle>& tris) {
  std::vector<facetedge> all, once;
  for (const searchtriangle& t : tris) {
    for (int k = 0; k < 3; k++) all.push_back(edgeof(t, k));
  }
  std::sort(all.begin(), all.end());
  for (size_t i = 0, j = 0; i < all.size(); i = j) {
    while (j < all.size() && all[j] == all[i]) j++;
    if (j - i == 1) once.push_back(all[i]);
  }
  return once;
}

double segmentdist2(const double* p, const double* a, const double* b) {
  double ab[3], ap[3], q[3];
  vec::sub(b, a, ab);
  vec::sub(p, a, ap);
  const double l2 = vec::dot(ab, ab);
  const double t = l2 > 0.0 ? std::min(1.0, std::max(0.0, vec::dot(ap, ab) / l2)) : 0.0;
  for (int k = 0; k < 3; k++) q[k] = a[k] + t * ab[k];
  return vec::dist2(p, q);
}

// Whether p lies within `reach` of an edge of a on its facet's boundary.
bool onboundary(const double* p, const searchtriangle& a, const std::vector<facetedge>& edges,
                double reach) {
  for (int k = 0; k < 3; k++) {
    if (!std::binary_search(edges.begin(), edges.end(), edgeof(a, k))) continue;
    if (segmentdist2(p, a.corners[k], a.corners[(k + 1) % 3]) <= reach * reach) return true;
  }
  return false;
}

// The corner of b that lies on a, where a's facet has no corner, if any;
// with `edges` (INSIDE), only one off a's facet's boundary, b rising out
// of a's plane.
int cornertouching(const searchtriangle& a, const searchtriangle& b,
                   const std::vector<std::pair<int, const double*>>& held, double units,
                   const std::vector<facetedge>* edges) {
  if (edges != nullptr && !risesoff(a, b)) return -1;
  for (int c = 0; c < 3; c++) {
    const double* p = b.corners[c];
    if (std::binary_search(held.begin(), held.end(), std::make_pair(a.facet, p))) continue;
    const double reach = units * DBL_EPSILON * largestcoordinateof(a, p);
    if (triangledist2(p, a.corners[0], a.corners[1], a.corners[2]) > reach * reach) continue;
    if (edges != nullptr && onboundary(p, a, *edges, reach)) continue;
    return c;
  }
  return -1;
}

// Whether the segment from p to q leaves a's plane: q lies off it by more
// than kRiseShare of the segment's length (a has an area).
bool endrisesoff(const searchtriangle& a, const double* p, const double* q) {
  double n[3], aq[3];
  const double area2 = planenormal(a, n);
  if (!(area2 > 0.0)) return false;
  vec::sub(q, a.corners[0], aq);
  return std::fabs(vec::dot(aq, n)) / area2 > kRiseShare * std::sqrt(vec::dist2(p, q));
}

// Whether the end p of a segment (q its other end) lies on a, where a's
// facet has no corner; with `edges` (INSIDE), only off a's facet's
// boundary, the segment rising out of a's plane.
bool endtouching(const searchtriangle& a, const double* p, const double* q,
                 const std::vector<std::pair<int, const double*>>& held, double units,
                 const std::vector<facetedge>* edges) {
  if (std::binary_search(held.begin(), held.end(), std::make_pair(a.facet, p))) return false;
  const double reach = units * DBL_EPSILON * largestcoordinateof(a, p);
  if (triangledist2(p, a.corners[0], a.corners[1], a.corners[2]) > reach * reach) return false;
  if (edges == nullptr) return true;
  return !onboundary(p, a, *edges, reach) && endrisesoff(a, p, q);
}

// The box of p, or of t's corners, widened by the reach of the rounding
// of its largest coordinate.
sweepbox widenedbox(const double* const* p, int n, bool loose, double units) {
  sweepbox b = boxof(p, n, loose);
  double largest = 0.0;
  for (int k = 0; k < 3; k++) largest = std::max({largest, std::fabs(b.lo[k]), std::fabs(b.hi[k])});
  const double reach = units * DBL_EPSILON * largest;
  for (int k = 0; k < 3; k++) {
    b.lo[k] -= reach;
    b.hi[k] += reach;
  }
  return b;
}

}  // namespace

// By the region of the triangle's plane that p projects into.
double triangledist2(const double* p, const double* a, const double* b, const double* c) {
  double ab[3], ac[3], ap[3], bp[3], cp[3], q[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  vec::sub(p, a, ap);
  const double d1 = vec::dot(ab, ap), d2 = vec::dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return vec::dist2(p, a);
  vec::sub(p, b, bp);
  const double d3 = vec::dot(ab, bp), d4 = vec::dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return vec::dist2(p, b);
  vec::sub(p, c, cp);
  const double d5 = vec::dot(ab, cp), d6 = vec::dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return vec::dist2(p, c);
  const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
  double u = 0.0, w = 0.0;  // q = a + u ab + w ac
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
    u = d1 / (d1 - d3);
  } else if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
    w = d2 / (d2 - d6);
  } else if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0) {
    w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    u = 1.0 - w;
  } else {
    const double den = 1.0 / (va + vb + vc);
    u = vb * den;
    w = vc * den;
  }
  for (int k = 0; k < 3; k++) q[k] = a[k] + u * ab[k] + w * ac[k];
  return vec::dist2(p, q);
}

double trianglesdist2(const searchtriangle& t, const searchtriangle& u) {
  const double* const* a = t.corners;
  const double* const* b = u.corners;
  double best = triangledist2(a[0], b[0], b[1], b[2]);
  for (int i = 0; i < 3; i++) {
    best = std::min(best, triangledist2(a[i], b[0], b[1], b[2]));
    best = std::min(best, triangledist2(b[i], a[0], a[1], a[2]));
    for (int j = 0; j < 3; j++) {
      best = std::min(best, vec::segmentsdist2(a[i], a[(i + 1) % 3], b[j], b[(j + 1) % 3]));
    }
  }
  return best;
}

bool findtouchingcorner(const std::vector<searchtriangle>& tris, touchingcorner* found,
                        double units, touchkind kind) {
  const auto held = facetcorners(tris);
  const std::vector<facetedge> edges =
      kind == INSIDE ? boundaryedges(tris) : std::vector<facetedge>();
  std::vector<sweepbox> boxes;
  for (const searchtriangle& t : tris) {
    sweepbox b = boxof(t.corners, 3, false);
    const double reach = units * DBL_EPSILON * largestcoordinateof(t, t.corners[0]);
    for (int k = 0; k < 3; k++) {
      b.lo[k] -= reach;
      b.hi[k] += reach;
    }
    boxes.push_back(b);
  }
  std::vector<int> order(tris.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int i, int j) { return boxes[(size_t)i].lo[0] < boxes[(size_t)j].lo[0]; });
  for (size_t i = 0; i < order.size(); i++) {
    const sweepbox& bi = boxes[(size_t)order[i]];
    for (size_t j = i + 1; j < order.size() && boxes[(size_t)order[j]].lo[0] <= bi.hi[0]; j++) {
      const sweepbox& bj = boxes[(size_t)order[j]];
      if (bi.hi[1] < bj.lo[1] || bj.hi[1] < bi.lo[1] || bi.hi[2] < bj.lo[2] || bj.hi[2] < bi.lo[2]) {
        continue;
      }
      const searchtriangle& a = tris[(size_t)order[i]];
      const searchtriangle& b = tris[(size_t)order[j]];
      if (a.facet == b.facet) continue;
      for (int turn = 0; turn < 2; turn++) {
        const searchtriangle& on = turn == 0 ? a : b;
        const searchtriangle& from = turn == 0 ? b : a;
        const int c = cornertouching(on, from, held, units, kind == INSIDE ? &edges : nullptr);
        if (c < 0) continue;
        found->corner = from.numbers[c];
        found->cornerfacet = from.facet;
        found->facet = on.facet;
        for (int k = 0; k < 3; k++) found->triangle[k] = on.numbers[k];
        found->given = on.given;
        return true;
      }
    }
  }
  return false;
}

bool findtouchingend(const std::vector<searchsegment>& segs,
                     const std::vector<searchtriangle>& tris, touchingcorner* found,
                     double units, touchkind kind) {
  // The ends of the loose segments are the loose boxes of the sweep, as
  // (segment, end) pairs; the triangles follow them.
  std::vector<sweepbox> boxes;
  std::vector<std::pair<int, int>> ends;
  for (size_t i = 0; i < segs.size(); i++) {
    if (!segs[i].loose) continue;
    for (int e = 0; e < 2; e++) {
      ends.push_back({(int)i, e});
      boxes.push_back(widenedbox(&segs[i].ends[e], 1, true, units));
    }
  }
  if (ends.empty()) return false;
  const int first = (int)boxes.size();
  for (const searchtriangle& t : tris) boxes.push_back(widenedbox(t.corners, 3, false, units));
  const auto held = facetcorners(tris);
  const std::vector<facetedge> edges =
      kind == INSIDE ? boundaryedges(tris) : std::vector<facetedge>();
  // The first end met in the sweep's order; the others are not looked at.
  bool met = false;
  sweeploose(boxes, [&](int i, int j) {
    if (met) return;
    if (i >= first) std::swap(i, j);
    if (i >= first || j < first) return;  // two ends: not this search's
    const searchsegment& s = segs[(size_t)ends[(size_t)i].first];
    const int e = ends[(size_t)i].second;
    const searchtriangle& a = tris[(size_t)(j - first)];
    if (!endtouching(a, s.ends[e], s.ends[1 - e], held, units, kind == INSIDE ? &edges : nullptr)) {
      return;
    }
    found->corner = s.numbers[e];
    found->segment[0] = s.numbers[0];
    found->segment[1] = s.numbers[1];
    found->facet = a.facet;
    for (int k = 0; k < 3; k++) found->triangle[k] = a.numbers[k];
    found->given = a.given;
    met = true;
  });
  return met;
}

bool overlapsat(const std::vector<searchtriangle>& tris, const touchingcorner& t) {
  auto holds = [](const searchtriangle& s, int number) {
    return s.numbers[0] == number || s.numbers[1] == number || s.numbers[2] == number;
  };
  const searchtriangle* on = nullptr;
  for (const searchtriangle& s : tris) {
    if (s.facet == t.facet && holds(s, t.triangle[0]) && holds(s, t.triangle[1]) &&
        holds(s, t.triangle[2])) {
      on = &s;
    }
  }
  if (on == nullptr) return false;
  for (const searchtriangle& s : tris) {
    if (s.facet != t.cornerfacet || !holds(s, t.corner)) continue;
    if (!risesoff(*on, s)) return true;
    // A corner shared with the touched triangle: the edge from it to the
    // touching corner lies in that triangle.
    for (int k = 0; k < 3; k++) {
      if (s.numbers[k] != t.corner && holds(*on, s.numbers[k])) return true;
    }
  }
  return false;
}

void refusetouchingcorner(const touchingcorner& t, const char* hint) {
  std::printf("Error:  Invalid PLC.\n");
  if (t.segment[0] != 0) {
    std::printf("  The end %d of the segment (%d, %d) lies on facet #%d", t.corner, t.segment[0],
                t.segment[1], t.facet);
  } else {
    std::printf("  The point %d of facet #%d lies on facet #%d", t.corner, t.cornerfacet, t.facet);
  }
  if (t.given) std::printf(" (%d, %d, %d)", t.triangle[0], t.triangle[1], t.triangle[2]);
  std::printf(",\n  which has no corner there.\n");
  std::printf("  Hint:  %s\n", hint);
  throw 1;
}

}  // namespace QEMBRA_NS
