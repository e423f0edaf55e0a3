// The search of a surface for crossing facets on the box split, the rules
// that tell a crossing pair, and the refusal that names it.
#include "qembra/intersection/intersection_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "qembra/geometry/geometry.h"
#include "qembra/intersection/contact.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {
int sign(double x) { return (x > 0.0) - (x < 0.0); }
}  // namespace

double largestcoordinateof(const searchtriangle& t, const double* p) {
  double m = 0.0;
  for (int k = 0; k < 3; k++) {
    m = std::max(m, std::fabs(p[k]));
    for (int c = 0; c < 3; c++) m = std::max(m, std::fabs(t.corners[c][k]));
  }
  return m;
}

bool crossinplane(const double* p, const double* q, const double* u, const double* w,
                  const double* r) {
  return sign(orient3d(p, q, r, u)) * sign(orient3d(p, q, r, w)) < 0 &&
         sign(orient3d(u, w, r, p)) * sign(orient3d(u, w, r, q)) < 0;
}

namespace {

// The triangles as the box split reads them: parallel arrays.
struct surfacearrays {
  std::vector<const double*> corners;
  std::vector<int> markers, numbers;
  boxsplit::triangles view;

  explicit surfacearrays(const std::vector<searchtriangle>& tris) {
    const size_t n = tris.size();
    corners.resize(n * 3);
    markers.resize(n);
    numbers.resize(n * 3);
    for (size_t i = 0; i < n; i++) {
      markers[i] = tris[i].facet;
      for (int k = 0; k < 3; k++) {
        corners[3 * i + k] = tris[i].corners[k];
        numbers[3 * i + k] = tris[i].numbers[k];
      }
    }
    view = boxsplit::triangles{(int)n, corners.data(), markers.data(), numbers.data()};
  }
};

// Whether the bounding boxes of the triangles a and b meet.
bool boxesmeet(const double* const* a, const double* const* b) {
  for (int k = 0; k < 3; k++) {
    const double alo = std::min({a[0][k], a[1][k], a[2][k]});
    const double ahi = std::max({a[0][k], a[1][k], a[2][k]});
    const double blo = std::min({b[0][k], b[1][k], b[2][k]});
    const double bhi = std::max({b[0][k], b[1][k], b[2][k]});
    if (ahi < blo || bhi < alo) return false;
  }
  return true;
}

// The side of a's plane that p lies on, 0 within the rounding of the
// coordinates: a corner of one facet on an edge of another (a T-junction),
// turned, lies a hair to one side, and its edges touch a there.
double sideof(const double* const* a, const double* p) {
  const double s = orient3d(a[0], a[1], a[2], p);
  return s != 0.0 && flatbyrounding(a[0], a[1], a[2], p, s) ? 0.0 : s;
}

// Whether an edge of the triangle b passes from one side of the triangle
// a's plane to the other through a (its interior, an edge or a corner).
bool edgepierces(const double* const* a, const double* const* b, double unit) {
  for (int k = 0; k < 3; k++) {
    const double* p = b[k];
    const double* q = b[(k + 1) % 3];
    const double sp = sideof(a, p), sq = sideof(a, q);
    if (!((sp > 0.0 && sq < 0.0) || (sp < 0.0 && sq > 0.0))) continue;
    if (tri_edge_inter(a[0], a[1], a[2], p, q, unit) == INTERSECTING) return true;
  }
  return false;
}

// Whether an edge of a crosses an edge of b at one point inside both, when
// b lies in a's plane. Two such facets are not told apart by the sides of
// a plane, and the recovery of their segments would split each at the
// other's split points without end.
bool edgescrossinplane(const double* const* a, const double* const* b, double unit) {
  for (int k = 0; k < 3; k++) {
    if (orient3d(a[0], a[1], a[2], b[k]) != 0.0) return false;
  }
  double r[3];
  liftpoint(a[0], a[1], a[2], unit, r);
  for (int i = 0; i < 3; i++) {
    const double* p = a[i];
    const double* q = a[(i + 1) % 3];
    for (int j = 0; j < 3; j++) {
      if (crossinplane(p, q, b[j], b[(j + 1) % 3], r)) return true;
    }
  }
  return false;
}

bool crosses(const double* const* a, const double* const* b, double unit, crossingrule rule) {
  if (rule == PIERCING) {
    return boxesmeet(a, b) && (edgepierces(a, b, unit) || edgepierces(b, a, unit) ||
                               edgescrossinplane(a, b, unit));
  }
  return tri_tri_inter(a[0], a[1], a[2], b[0], b[1], b[2], unit) == INTERSECTING;
}

}  // namespace

int findsurfacepairs(const std::vector<searchtriangle>& tris, int axis, const double lo[3],
                     const double hi[3], const boxsplit::settings& how, bool* hit) {
  const surfacearrays arrays(tris);
  return boxsplit::findall(arrays.view, axis, lo, hi, how, hit);
}

namespace {

// The first pair of triangles the box split reports, silently, that each
// rule wanted takes for a crossing, in one split: found.named[rule] where
// found.found[rule].
void findtrianglecrossings(const std::vector<searchtriangle>& tris, const double lo[3],
                           const double hi[3], double unit, const bool wanted[2],
                           crossingsfound* found) {
  const int n = (int)tris.size();
  if (n < 2) return;
  std::unique_ptr<bool[]> hit(new bool[n]());
  const boxsplit::settings how{true, 0, unit};
  if (findsurfacepairs(tris, 0, lo, hi, how, hit.get()) == 0) return;
  // The box split also reports contacts that are no crossing (a triangle
  // given twice, ...): the first pair among its triangles that the rule
  // takes is named.
  std::vector<const searchtriangle*> hits;
  for (int i = 0; i < n; i++) {
    if (hit[i]) hits.push_back(&tris[(size_t)i]);
  }
  const crossingrule rules[2] = {ANYCONTACT, PIERCING};
  auto pending = [&](int r) { return wanted[r] && !found->found[r]; };
  for (size_t i = 0; i < hits.size() && (pending(0) || pending(1)); i++) {
    for (size_t j = i + 1; j < hits.size() && (pending(0) || pending(1)); j++) {
      for (int r = 0; r < 2; r++) {
        if (!pending(r) || !crosses(hits[i]->corners, hits[j]->corners, unit, rules[r])) continue;
        found->found[r] = true;
        found->named[r] = namecrossing(*hits[i], *hits[j]);
      }
    }
  }
}

}  // namespace

bool findcrossing(const std::vector<searchtriangle>& tris, const double lo[3],
                  const double hi[3], double unit, crossingrule rule, crossingnames* found) {
  const bool wanted[2] = {rule == ANYCONTACT, rule == PIERCING};
  crossingsfound f;
  findtrianglecrossings(tris, lo, hi, unit, wanted, &f);
  if (f.found[rule]) *found = f.named[rule];
  return f.found[rule];
}

bool findinputcrossing(const std::vector<searchtriangle>& tris,
                       const std::vector<searchsegment>& segs, const double lo[3],
                       const double hi[3], double unit, crossingrule rule, crossingnames* found) {
  return findcrossing(tris, lo, hi, unit, rule, found) ||
         findsegmentcrossing(segs, rule, found) ||
         findsegmentfacetcrossing(segs, tris, unit, found);
}

crossingsfound findinputcrossings(const std::vector<searchtriangle>& tris,
                                  const std::vector<searchsegment>& segs, const double lo[3],
                                  const double hi[3], double unit) {
  const bool both[2] = {true, true};
  crossingsfound f;
  findtrianglecrossings(tris, lo, hi, unit, both, &f);
  // The segments by either rule, then a segment and a triangle, which
  // either rule takes alike; each searched only where a rule still lacks
  // its pair.
  for (const crossingrule r : {ANYCONTACT, PIERCING}) {
    if (!f.found[r]) f.found[r] = findsegmentcrossing(segs, r, &f.named[r]);
  }
  if (!f.found[ANYCONTACT] || !f.found[PIERCING]) {
    crossingnames n;
    if (findsegmentfacetcrossing(segs, tris, unit, &n)) {
      for (const crossingrule r : {ANYCONTACT, PIERCING}) {
        if (f.found[r]) continue;
        f.found[r] = true;
        f.named[r] = n;
      }
    }
  }
  return f;
}

crossingnames namecrossing(const searchtriangle& a, const searchtriangle& b) {
  crossingnames n;
  for (int k = 0; k < 3; k++) {
    n.corners[k] = a.numbers[k];
    n.corners[k + 3] = b.numbers[k];
  }
  n.given = a.given && b.given;
  n.facets[0] = a.facet;
  n.facets[1] = b.facet;
  return n;
}

void refusecrossing(const crossingnames& n, const char* hint) {
  std::printf("Error:  Invalid PLC.\n");
  const int* c = n.corners;
  if (n.kind == SEGMENTS) {
    std::printf("  Two segments (%d, %d) and (%d, %d)\n", c[0], c[1], c[3], c[4]);
  } else if (n.kind == SEGMENTSUBFACE && n.given) {
    std::printf("  A segment (%d, %d) and a subface (%d, %d, %d)\n", c[0], c[1], c[3], c[4], c[5]);
  } else if (n.kind == SEGMENTSUBFACE) {
    std::printf("  A segment (%d, %d) and a subface of facet #%d\n", c[0], c[1], n.facets[1]);
  } else if (n.given) {
    std::printf("  Two subfaces (%d, %d, %d) and (%d, %d, %d)\n", c[0], c[1], c[2], c[3], c[4],
                c[5]);
  } else {
    std::printf("  Two subfaces of facet #%d and facet #%d\n", n.facets[0], n.facets[1]);
  }
  std::printf("  are found intersecting each other.\n");
  std::printf("  Hint:  %s\n", hint);
  throw 1;
}

}  // namespace QEMBRA_NS
