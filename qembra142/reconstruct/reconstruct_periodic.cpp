// Periodic groups of a reconstructed mesh: the subface group table, the
// subfaces of each paired facet and the partners of the given point pairs.
#include <cstdio>

#include "qembra142/qembramesh.h"

namespace qembra_142 {

// Builds the table of periodic groups and ties the mesh to it. bondperiodicgroups() has the table
// made anew first, because it reads the facet markers from there and stores a subface for each
// side; it then links the paired points. Each entry holds the given matrix in transmat[0] and its
// inverse in transmat[1].
void qembramesh::createsubpbcgrouptable() {
  const qembraio* in = input;
  delete[] subfacepbcgroups;
  subfacepbcgroups = new pbcdata[in->numberofpbcgroups > 0 ? in->numberofpbcgroups : 1]();
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    const qembraio::pbcgroup& src = in->pbcgrouplist[g];
    pbcdata& pd = subfacepbcgroups[g];
    pd.fmark[0] = src.facetmarker1;
    pd.fmark[1] = src.facetmarker2;
    pd.ss[0] = pd.ss[1] = dummysh;
    double lu[4][4];
    for (int i = 0; i < 4; i++) {
      for (int j = 0; j < 4; j++) pd.transmat[0][i][j] = lu[i][j] = src.transmat[i][j];
    }
    int ps[4];
    double d;
    // A transformation without inverse maps no facet onto another.
    if (!lu_decmp(lu, 4, ps, &d, 0)) {
      std::printf("Error:  The transformation of periodic group %d cannot be inverted.\n",
                  g + in->firstnumber);
      throw 1;
    }
    // Solving against unit column j yields column j of the inverse. For an identity matrix with 5
    // added at [0][3], j = 3 gives (-5, 0, 0, 1).
    for (int j = 0; j < 4; j++) {
      double column[4] = {0.0, 0.0, 0.0, 0.0};
      column[j] = 1.0;
      lu_solve(lu, 4, ps, column, 0);
      for (int i = 0; i < 4; i++) pd.transmat[1][i][j] = column[i];
    }
  }
}

void qembramesh::bondperiodicgroups(const point* idx2point) {
  const qembraio* in = input;
  createsubpbcgrouptable();
  for (int g = 0; g < in->numberofpbcgroups; g++) {
    for (int side = 0; side < 2; side++) {
      const int want = subfacepbcgroups[g].fmark[side];
      subfacepool->traversalinit();
      while (shellface rec = shellfacetraverse(subfacepool)) {
        face s;
        s.sh = rec;
        if (in->facetmarkerlist[shellmark(s) - 1] != want) continue;
        setshellpbcgroup(s, g);
        // The last match of the walk stays as the entry; with no match it remains dummysh.
        subfacepbcgroups[g].ss[side] = rec;
      }
    }
    const qembraio::pbcgroup& src = in->pbcgrouplist[g];
    for (int k = 0; src.pointpairlist != nullptr && k < src.numberofpointpairs; k++) {
      // Pairs use the input's numbering: with firstnumber 1, the pair (1, 5) reads entries 0 and
      // 4.
      point a = idx2point[src.pointpairlist[2 * k] - in->firstnumber];
      point b = idx2point[src.pointpairlist[2 * k + 1] - in->firstnumber];
      setpoint2pbcpt(a, b);
      setpoint2pbcpt(b, a);
    }
  }
  createsegpbcgrouptable();
}

}  // namespace qembra_142
