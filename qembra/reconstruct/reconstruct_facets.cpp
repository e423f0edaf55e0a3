// Facets of a reconstructed mesh: numbered (reconstruct_facetmarks.cpp),
// with room for a point above each.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::numberfacets() {
  markfacets();
  delete[] facetabovepoints;
  facetabovepoints = new point[input->numberoffacets + 1]();
  checksubfaces = 1;
  subfacecheck = 1;
  subfaceconstrained = 1;
}

}  // namespace QEMBRA_NS
