// Crossing facets refused before the boundary is recovered: the shared
// search names the first pair of subfaces where an edge of one pierces the
// other, else the first segment bounding no facet that crosses another
// segment inside both (at such a crossing the recovery made flat
// tetrahedra), else the first such segment that ends inside a facet or
// passes through it (the facet's recovery found no face for it, or the
// segment was lost). Every later stage takes the facets for disjoint and
// meets a crossing where it cannot name it; the surface is kept for the
// search that explains an internal error held there.
#include "qembra141/qembramesh.h"

namespace qembra_141 {

void qembramesh::refusecrossingfacets() {
  keepinputsurface();
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  crossingnames n;
  if (findinputcrossing(inputsurface, inputsegments, lo, hi, kPerturbationUnit, PIERCING, &n)) {
    refusecrossing(n);
  }
}

void qembramesh::facetscross(const face& own, const face& sub) const {
  refusecrossing(namesubfaces(*this, own, sub));
}

}  // namespace qembra_141
