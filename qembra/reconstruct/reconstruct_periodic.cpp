// Periodic groups of a reconstructed mesh: the subfaces of each paired
// facet and the partners of the given point pairs, on the group table.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::bondperiodicgroups(const point* idx2point) {
  const qembraio* in = input;
  createsubpbcgrouptable();
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    for (int side = 0; side < 2; side++) {
      const int want = subfacepbcgroups[g].sidemark[side];
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        face s;
        s.sh = rec;
        if (in->facetmarkerlist[shellmark(s) - 1] != want) continue;
        setshellpbcgroup(s, g);
        subfacepbcgroups[g].sidehandle[side].sh = rec;
      }
    }
    const qembraio::pbcgroup& src = in->pbcgrouplist[g];
    for (int k = 0; src.pointpairlist != nullptr && k < src.numberofpointpairs; k++) {
      point a = idx2point[src.pointpairlist[2 * k] - in->firstnumber];
      point b = idx2point[src.pointpairlist[2 * k + 1] - in->firstnumber];
      setpoint2pbcpt(a, b);
      setpoint2pbcpt(b, a);
    }
  }
  createsegpbcgrouptable();
}

}  // namespace QEMBRA_NS
