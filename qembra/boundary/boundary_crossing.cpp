// Refusing input whose facets cross or overlap: a pair of subfaces named and
// the facets a deleted duplicate left open.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

qembramesh::crossingnames qembramesh::namecrossing(const face& own, const face& other) {
  return namesubfaces(*this, own, other);
}

// Two facets met in the recovery of one (a corner of one inside the other
// was refused before the recovery, as such).
void qembramesh::refusecrossing(const face& own, const face& other) {
  refusecrossing(namecrossing(own, other));
}

// A duplicate is deleted soundly when its facet is whole without it (the
// same triangle given twice). When the facets only overlap, the piece
// deleted leaves its neighbours in the facet with an edge that has neither
// a subsegment nor a subface across: the facets are refused, named by the
// duplicate that opened the facet.
void qembramesh::refuseopenfacets() {
  if (duplicatedsubfaces.empty()) return;
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    face s = {sh, 0};
    for (int k = 0; k < 3; k++, snextedge(s)) {
      face g, n;
      ssubseg(s, g);
      sneighbor(s, n);
      if (g.sh != dummysh || n.sh != dummysh) continue;
      for (const crossingnames& d : duplicatedsubfaces) {
        if (d.facets[1] == shellmark(s)) refusecrossing(d);
      }
      refusecrossing(duplicatedsubfaces.front());
    }
  }
}

}  // namespace QEMBRA_NS
