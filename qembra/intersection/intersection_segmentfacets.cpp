// The search of the segments that bound no facet (two-point facets) for
// the facets' triangles they meet: an end inside a facet, a crossing
// through it. The sweep pairs each such segment with the triangles whose
// boxes it overlaps; each pair is classified exactly.
#include <algorithm>
#include <set>

#include "qembra/intersection/contact.h"
#include "qembra/intersection/intersection_search.h"

namespace QEMBRA_NS {

namespace {

// The segments that bound a facet, by their ends, the lower address first.
typedef std::set<std::pair<const double*, const double*>> edgeset;

std::pair<const double*, const double*> edgekey(const double* u, const double* w) {
  return {std::min(u, w), std::max(u, w)};
}

// Whether the loose segment s meets the triangle t as
// segmentfacetcrossings() takes it.
bool meetsfacet(const searchsegment& s, const searchtriangle& t, const edgeset& edges,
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

}  // namespace

std::vector<std::pair<int, int>> segmentfacetcrossings(const std::vector<searchsegment>& segs,
                                                       const std::vector<searchtriangle>& tris,
                                                       double unit) {
  std::vector<std::pair<int, int>> pairs;
  // The sweep's boxes: the loose segments (their positions in `segs`
  // kept), then the triangles.
  std::vector<sweepbox> boxes;
  std::vector<int> loose;
  edgeset edges;
  for (size_t i = 0; i < segs.size(); i++) {
    const searchsegment& s = segs[i];
    if (!s.loose) {
      edges.insert(edgekey(s.ends[0], s.ends[1]));
      continue;
    }
    loose.push_back((int)i);
    boxes.push_back(boxof(s.ends, 2, true));
  }
  if (loose.empty()) return pairs;
  const int first = (int)boxes.size();
  for (const searchtriangle& t : tris) boxes.push_back(boxof(t.corners, 3, false));
  sweeploose(boxes, [&](int i, int j) {
    if (i >= first) std::swap(i, j);
    if (i >= first || j < first) return;  // two loose segments: not this search's
    const int s = loose[(size_t)i], t = j - first;
    if (meetsfacet(segs[(size_t)s], tris[(size_t)t], edges, unit)) pairs.emplace_back(s, t);
  });
  return pairs;
}

bool findsegmentfacetcrossing(const std::vector<searchsegment>& segs,
                              const std::vector<searchtriangle>& tris, double unit,
                              crossingnames* found) {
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
