// Crossing facets refused before the boundary is recovered: the shared
// search names the first pair of subfaces where an edge of one pierces the
// other, else the first segment bounding no facet that crosses another
// segment inside both (at such a crossing the recovery made flat
// tetrahedra), else the first such segment that ends inside a facet or
// passes through it (the facet's recovery found no face for it, or the
// segment was lost), else the first corner of a facet rising out of
// another's plane that lies inside that one up to the rounding of a turn,
// where it has no corner (the recovery meshed the two through tetrahedra
// flat up to the rounding, with no error: a triangle whose corner lies on
// a turned box's face came out with a radius-edge ratio of 3.6e16). A
// corner further off, as one 1e-15 inside the box, is a feature that
// small; one on the other's boundary edge, and a facet folded onto the
// other's plane, are meshed as they were. Every later stage takes the facets for disjoint and
// meets a crossing where it cannot name it; the surface is kept for the
// search that explains an internal error held there.
#include "qembra141/qembramesh.h"
#include "qembra/intersection/intersection_touching.h"

namespace qembra_141 {

void qembramesh::refusecrossingfacets() {
  keepinputsurface();
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  crossingnames n;
  if (findinputcrossing(inputsurface, inputsegments, lo, hi, kPerturbationUnit, PIERCING, &n)) {
    refusecrossing(n);
  }
  touchingcorner t;
  if (findtouchingcorner(inputsurface, &t, kTurnedCornerUnits, INSIDE)) {
    refusetouchingcorner(t, kTouchingHint);
  }
}

void qembramesh::facetscross(const face& own, const face& sub) const {
  refusecrossing(namesubfaces(*this, own, sub));
}

}  // namespace qembra_141
