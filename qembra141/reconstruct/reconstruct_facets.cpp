// Facets of a given mesh: numbered by the walk every version shares
// (markfacets), and the subfaces of paired facets joined to their periodic
// groups.
#include "qembra141/qembramesh.h"

namespace qembra_141 {

void qembramesh::reconfacets() {
  markfacets();
  delete[] facetabovepts;
  facetabovepts = new point[input->numberoffacets + 1]();
  respectsubfaces = 1;
}

void qembramesh::reconperiodic(const point* idx2pt) {
  const qembraio* in = input;
  createsubpbcgrouptable();
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[g];
    for (int side = 0; side < 2; side++) {
      const int want = side == 0 ? pg.facetmarker1 : pg.facetmarker2;
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        if (in->facetmarkerlist[shellmark(rec) - 1] != want) continue;
        setshellpbcgroup(rec, g);
        facetpbctable[g].ss[side].sh = rec;
        facetpbctable[g].ss[side].shver = 0;
      }
    }
    for (int k = 0; pg.pointpairlist != nullptr && k < pg.numberofpointpairs; k++) {
      const point a = idx2pt[pg.pointpairlist[2 * k] - in->firstnumber];
      const point b = idx2pt[pg.pointpairlist[2 * k + 1] - in->firstnumber];
      setpoint2pbcpt(a, b);
      setpoint2pbcpt(b, a);
    }
  }
  createsegpbcgrouptable();
}

}  // namespace qembra_141
