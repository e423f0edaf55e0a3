// The sizes beside an inner facet a gap under a parallel facet of the hull:
// the points on either facet over the other have the gap for their size.
#include <algorithm>
#include <cmath>
#include <vector>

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
// The faces the capped pairs of a run may ask for in all: the subface
// budget pays for them, and the run's time grows with them (some 75 us a
// face: a facet 0.005 under the top of a box 4 long, 72,000 faces, 5 s;
// three facets under a unit box's walls, 202,500, 16 s; four 0.002 from
// its walls, 360,000, half a minute and 2.55 million tetrahedra, meeting
// the bound). Six such facets ask for 540,000 and stalled capped, with a
// third of the mesh above the bound after 16 s; past the bound the run
// meshes by the feature sizes alone, as it does in 0.2 s, leaving as many
// above. The bound is four times one pair's reach.
const double runcappedfaces = 4.0 * gaps::gapreachfaces;

}  // namespace

// The length of the boundary of the facet of this marker: the edges of its
// subfaces that are subsegments.
double qembramesh::facetperimeter(int mark) {
  double length = 0.0;
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    if (shellmark(sh) != mark) continue;
    face s{sh, 0};
    for (int e = 0; e < 3; e++, senext(s)) {
      face seg;
      sspivot(s, seg);
      if (seg.sh != dummysh) length += vec::dist(sorg(s), sdest(s));
    }
  }
  return length;
}

// The local feature sizes see the facet across only where a tetrahedron at
// a vertex has a subface of it opposite: a facet's corners 0.03 under a
// box's top get the gap, the points its splits add sizes shared from far
// corners, five times the gap, and every point the tetrahedra between the
// two facets ask for comes too near them. Each inner facet is paired with
// the parallel hull facet a gap beside it, as the subfaces' budget pairs
// them (refine_hullgaps.h), from the facets gatherinnerfacets() records.
// The rims of the capped inner facets, in pieces a gap long, widen the
// cavity watch (refine_stall.cpp).
void qembramesh::collecthullgaps() {
  hullgaps.clear();
  hullgapfaces = 0.0;
  hullgaprims = 0.0;
  double asked = 0.0;
  gaps::forhullgaps(innerfacets, [&asked](size_t, size_t, double faces) {
    if (faces >= cappedfaces) asked += faces;
  });
  if (asked > runcappedfaces) return;
  gaps::forhullgaps(innerfacets, [this](size_t i, size_t j, double faces) {
    if (faces < cappedfaces) return;
    const double gap = gaps::gapbetween(innerfacets[i], innerfacets[j]);
    hullgaps.push_back({innerfacets[i], innerfacets[j], gap});
    hullgapfaces += splitsperface * faces;
    hullgaprims += facetperimeter((int)i) / gap;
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
