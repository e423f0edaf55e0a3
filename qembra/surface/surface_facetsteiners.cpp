// Steiner points in facets that the run starts over with: made after the
// input's points, taken among their facet's vertices, and the next one
// thrown where a subface of a facet cannot be recovered.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

namespace {

// Each start over costs a whole run; a facet that so many points do not
// mend is refused as before.
const size_t kMostFacetSteiners = 32;

}  // namespace

void qembramesh::makefacetsteiners() {
  facetsteinerpoints.clear();
  for (const facetsteiner& s : facetsteiners) {
    point p;
    makepoint(&p);
    for (int k = 0; k < 3; k++) p[k] = s.at[k];
    facetsteinerpoints.push_back(p);
  }
}

void qembramesh::addfacetsteiners(int facet, list* ptlist) {
  for (size_t i = 0; i < facetsteiners.size() && i < facetsteinerpoints.size(); i++) {
    if (facetsteiners[i].facet != facet) continue;
    point p = facetsteinerpoints[i];
    ptlist->append(&p);
  }
}

void qembramesh::retrywithfacetsteiner(const double* p, int facet) {
  if (!facetsteinersallowed || facetsteiners.size() >= kMostFacetSteiners) return;
  for (const facetsteiner& s : facetsteiners) {
    if (s.at[0] == p[0] && s.at[1] == p[1] && s.at[2] == p[2]) return;
  }
  if (!behavior->quiet) {
    std::printf("Warning:  Facet #%d: a subface cannot be recovered; the run starts over with a "
                "Steiner point at its centre (%.17g, %.17g, %.17g).\n",
                facet, p[0], p[1], p[2]);
  }
  throw facetsteiner{facet, {p[0], p[1], p[2]}};
}

}  // namespace QEMBRA_NS
