// The sizes beside an inner facet a gap under a parallel facet of the hull:
// the points on either facet over the other have the gap for their size.
#include <algorithm>
#include <cmath>

#include "qembra/refine/refine_hullgaps.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

// Whether p lies in f's box, to `margin` on every side.
bool inbox(const gaps::facetplane& f, const double* p, double margin) {
  for (int k = 0; k < 3; k++) {
    if (p[k] < f.low[k] - margin || p[k] > f.high[k] + margin) return false;
  }
  return true;
}

// Whether p lies on `on` over `across`: on its plane and in its box, with
// its foot on the plane across in that facet's box (to a hundredth of the
// gap: beyond the edge of the facet under the top the gap opens).
bool over(const gaps::facetplane& on, const gaps::facetplane& across, double gap, const double* p) {
  const double height = vec::dot(on.normal, p) - on.offset;
  if (std::fabs(height) > 1e-2 * gap || !inbox(on, p, 1e-2 * gap)) return false;
  const double across_height = vec::dot(across.normal, p) - across.offset;
  double foot[3];
  for (int k = 0; k < 3; k++) foot[k] = p[k] - across_height * across.normal[k];
  return inbox(across, foot, 1e-2 * gap);
}

// The faces a pair must ask for before its sizes are capped: where the
// gap is a fair share of the facet (a facet 0.02 to 0.05 under a unit box's
// top, up to 1,600 faces) the feature sizes already see it, and the cap
// only made the worst tetrahedra worse (2.5 to 3.4 under pq1.414).
const double cappedfaces = 2048.0;
// The subface splits a pair takes per face it asks for: both facets are
// meshed down to the gap, and the splitting of bad tetrahedra splits them
// again (a facet 0.002 under a unit box's top, asking for 90,000 faces,
// took 92,000 subface splits before any bad tetrahedron was split, and a
// budget of one per face stopped the run under pq1.414a0.01 with 14,109
// tetrahedra above the bound).
const double splitsperface = 2.0;

}  // namespace

// The local feature sizes see the facet across only where a tetrahedron at
// a vertex has a subface of it opposite: a facet's corners 0.03 under a
// box's top get the gap, the points its splits add sizes shared from far
// corners, five times the gap, and every point the tetrahedra between the
// two facets ask for comes too near them. Each inner facet is paired with
// the parallel hull facet a gap beside it, as the subfaces' budget pairs
// them (refine_hullgaps.h), from the facets gatherinnerfacets() records.
void qembramesh::collecthullgaps() {
  hullgaps.clear();
  hullgapfaces = 0.0;
  gaps::forhullgaps(innerfacets, [this](size_t i, size_t j, double faces) {
    if (faces < cappedfaces) return;
    hullgaps.push_back({innerfacets[i], innerfacets[j], gaps::gapbetween(innerfacets[i], innerfacets[j])});
    hullgapfaces += splitsperface * faces;
  });
}

// p's size is at most the gap of a pair whose facets it lies on.
void qembramesh::caphullgapsize(point p) const {
  for (const hullgap& g : hullgaps) {
    if (over(g.inner, g.hull, g.gap, p) || over(g.hull, g.inner, g.gap, p)) {
      p[pointmtrindex] = std::min(p[pointmtrindex], g.gap);
    }
  }
}

void qembramesh::caphullgapsizes() {
  if (hullgaps.empty()) return;
  pointpool->traversalinit();
  while (point p = pointtraverse()) caphullgapsize(p);
}

}  // namespace qembra_141
