// The facet group table: per input group its two facet markers, the map
// from the first facet onto the second and its inverse; and the group and
// side of a subface.
#include "qembra141/qembramesh.h"

#include "qembra141/periodic/periodic_internal.h"
#include "qembra/regions/regions_pbcmatrix.h"

#include <cstdio>

namespace qembra_141 {

void qembramesh::createsubpbcgrouptable() {
  const qembraio* in = input;
  const int n = in->numberofpbcgroups > 0 ? in->numberofpbcgroups : 0;
  delete[] facetpbctable;
  facetpbctable = new pbcdata[n > 0 ? n : 1];
  for (int i = 0; i < n; i++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[i];
    pbcdata& pd = facetpbctable[i];
    pd.fmark[0] = pg.facetmarker1;
    pd.fmark[1] = pg.facetmarker2;
    pd.segid[0] = pd.segid[1] = 0;
    for (int k = 0; k < 2; k++) {
      pd.ss[k].sh = dummysh;
      pd.ss[k].shver = 0;
    }
    regions::pbcmaps(pg.transformmatrix, pd.transmat, i + in->firstnumber, pg.facetmarker1,
                     pg.facetmarker2);
  }
}

void qembramesh::getsubpbcgroup(face* sub, pbcdata** group, int* side, int* otherside) {
  const int g = shellpbcgroup(sub->sh);
  if (facetpbctable == nullptr || g < 0 || g >= input->numberofpbcgroups) {
    internalerror(
        "Internal error in getsubpbcgroup():  The subface is in no periodic group.\n");
  }
  *group = &facetpbctable[g];
  const int facetmarker = periodic::facetmarker(input, *this, sub->sh);
  *side = (*group)->fmark[0] == facetmarker ? 0 : 1;
  *otherside = 1 - *side;
}

}  // namespace qembra_141
