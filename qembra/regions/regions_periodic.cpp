// The periodic group tables: the facet groups built from the input with
// both transformations, the group and side of a periodic subface, and the
// image of a point on the partner of a periodic segment.
#include <cstdio>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"
#include "qembra/regions/regions_internal.h"
#include "qembra/regions/regions_pbcmatrix.h"

namespace QEMBRA_NS {

void qembramesh::createsubpbcgrouptable() {
  const qembraio* in = input;
  const int n = in->numberofpbcgroups > 0 ? in->numberofpbcgroups : 0;
  delete[] subfacepbcgroups;
  subfacepbcgroups = new pbcdata[n > 0 ? n : 1]();
  for (int i = 0; i < n; i++) {
    const qembraio::pbcgroup& pg = in->pbcgrouplist[i];
    pbcdata& pd = subfacepbcgroups[i];
    pd.sidemark[0] = pg.facetmarker1;
    pd.sidemark[1] = pg.facetmarker2;
    for (int k = 0; k < 2; k++) {
      pd.sidesegmark[k] = 0;
      pd.sidehandle[k].sh = dummysh;
      pd.sidehandle[k].shver = 0;
    }
    regions::pbcmaps(pg.transmat, pd.sidematrix, i + in->firstnumber, pg.facetmarker1,
                     pg.facetmarker2);
  }
}

void qembramesh::getsubpbcgroup(face* pbcsub, pbcdata** pd, int* f1, int* f2) {
  const int g = shellpbcgroup(*pbcsub);
  QEMBRA_MESH_ASSERT("qembra142/regions_periodic",
                     subfacepbcgroups != nullptr && g >= 0 && g < input->numberofpbcgroups);
  *pd = &subfacepbcgroups[g];
  const bool first = (*pd)->sidemark[0] == facetmarker(*pbcsub);
  *f1 = first ? 0 : 1;
  *f2 = first ? 1 : 0;
}

qembramesh::locateresult qembramesh::getsegpbcsympoint(double* newpoint, face* splitseg,
                                                       double* sympoint, face* symsplitseg,
                                                       int groupid) {
  QEMBRA_MESH_ASSERT("qembra142/regions_periodic",
                     segmentpbcgroups != nullptr && groupid >= 0 &&
                         groupid < segmentpbcgroups->len());
  pbcdata* pd = static_cast<pbcdata*>((*segmentpbcgroups)[groupid]);
  const int side = shellmark(*splitseg) == pd->sidesegmark[0] ? 0 : 1;
  regions::transform(pd->sidematrix[side], newpoint, sympoint);
  pd->sidehandle[1 - side] = livesubsegment(pd->sidehandle[1 - side], pd->sidesegmark[1 - side]);
  *symsplitseg = pd->sidehandle[1 - side];
  if (symsplitseg->sh == dummysh) return OUTSIDE;
  locateresult loc = locateseg(sympoint, symsplitseg);
  return adjustlocateseg(sympoint, symsplitseg, loc, 100.0 * behavior->coplanartolerance);
}

// Removing Steiner points on segments (-Y) frees subsegments, and the
// freed record may be reused by any other subsegment: the stored handle is
// kept only while it is live and still on its segment.
qembramesh::face qembramesh::livesubsegment(face known, int mark) {
  if (known.sh != nullptr && known.sh != dummysh && known.sh[3] != nullptr &&
      shellmark(known) == mark) {
    return known;
  }
  // A caller may be walking the pool: its cursor is put back.
  const memorypool::keptwalk kept(subsegpool);
  subsegpool->traversalinit();
  while (shellface rec = shellfacetraverse(subsegpool)) {
    face s;
    s.sh = rec;
    s.shver = 0;
    if (shellmark(s) == mark) return s;
  }
  face none;
  none.sh = dummysh;
  none.shver = 0;
  return none;
}

}  // namespace QEMBRA_NS
