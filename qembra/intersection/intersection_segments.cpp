// The search of the segments that bound no facet (two-point facets) for
// pairs that cross, each other or an edge of a facet: a sweep along x over
// their boxes, each pair of boxes that meet classified exactly.
#include <algorithm>
#include <cmath>

#include "qembra/intersection/contact.h"
#include "qembra/intersection/intersection_search.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {

// A point r off the plane of a, b and c, moved from a along one axis;
// false when a, b and c lie on one line (no move leaves a plane they do
// not span).
bool offplanepoint(const double* a, const double* b, const double* c, double* r) {
  for (int k = 0; k < 3; k++) {
    for (int i = 0; i < 3; i++) r[i] = a[i];
    r[k] = a[k] + (std::fabs(a[k]) + 1.0);
    if (orient3d(a, b, c, r) != 0.0) return true;
  }
  return false;
}

}  // namespace

// Segments off one plane never meet; in one plane the tests turn around a
// point off it.
bool segmentsmeet(const searchsegment& s, const searchsegment& t, crossingrule rule) {
  const double *a = s.ends[0], *b = s.ends[1], *p = t.ends[0], *q = t.ends[1];
  if (orient3d(a, b, p, q) != 0.0) return false;
  double r[3];
  // All four on one line leave every test below flat, whatever r is.
  if (!offplanepoint(a, b, p, r) && !offplanepoint(a, b, q, r)) offplanepoint(p, q, a, r);
  if (rule == ANYCONTACT) return edge_edge_cop_inter(a, b, p, q, r) == INTERSECTING;
  return crossinplane(a, b, p, q, r);
}

std::vector<std::pair<int, int>> segmentcrossings(const std::vector<searchsegment>& segs,
                                                  crossingrule rule) {
  std::vector<sweepbox> boxes;
  boxes.reserve(segs.size());
  for (const searchsegment& s : segs) boxes.push_back(boxof(s.ends, 2, s.loose));
  std::vector<std::pair<int, int>> pairs;
  sweeploose(boxes, [&](int i, int j) {
    if (segmentsmeet(segs[(size_t)i], segs[(size_t)j], rule)) {
      pairs.emplace_back(std::min(i, j), std::max(i, j));
    }
  });
  return pairs;
}

bool findsegmentcrossing(const std::vector<searchsegment>& segs, crossingrule rule,
                         crossingnames* found) {
  const std::vector<std::pair<int, int>> pairs = segmentcrossings(segs, rule);
  if (pairs.empty()) return false;
  *found = namecrossing(segs[(size_t)pairs[0].first], segs[(size_t)pairs[0].second]);
  return true;
}

crossingnames namecrossing(const searchsegment& a, const searchsegment& b) {
  crossingnames n;
  const int* e[2] = {a.numbers, b.numbers};
  for (int m = 0; m < 2; m++) {
    n.corners[3 * m] = e[m][0];
    n.corners[3 * m + 1] = e[m][1];
    n.corners[3 * m + 2] = 0;
    n.facets[m] = 0;
  }
  n.given = true;
  n.kind = SEGMENTS;
  return n;
}

}  // namespace QEMBRA_NS
