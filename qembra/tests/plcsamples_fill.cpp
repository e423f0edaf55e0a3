// A sample PLC put into the exchange structure (see plcsamples_fill.h).
#include "qembra/tests/plcsamples_fill.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Copies a sample into flat arrays allocated here with new[] and left to `in`. The points and
// facets go through fillplc first; an empty optional list leaves its count and pointer as they
// were.
void fillsample(qembraio& in, const plcsample& s) {
  fillplc(in, s.plc);
  if (!s.holes.empty()) {
    in.numberofholes = (int)s.holes.size();
    in.holelist = new double[3 * s.holes.size()];
    for (size_t i = 0; i < s.holes.size(); i++) {
      for (int k = 0; k < 3; k++) in.holelist[3 * i + k] = s.holes[i][k];
    }
  }
  if (!s.regions.empty()) {
    in.numberofregions = (int)s.regions.size();
    // Five doubles per region, so region 2 fills entries 10 to 14.
    in.regionlist = new double[5 * s.regions.size()];
    for (size_t i = 0; i < s.regions.size(); i++) {
      for (int k = 0; k < 5; k++) in.regionlist[5 * i + k] = s.regions[i][k];
    }
  }
  if (!s.zperiodic.empty()) {
    in.numberofpbcgroups = (int)s.zperiodic.size();
    // The trailing () zeroes the groups, so fields not set below start at zero.
    in.pbcgrouplist = new qembraio::pbcgroup[s.zperiodic.size()]();
    for (size_t i = 0; i < s.zperiodic.size(); i++) {
      qembraio::pbcgroup& g = in.pbcgrouplist[i];
      g.facetmarker1 = s.zperiodic[i][0];
      g.facetmarker2 = s.zperiodic[i][1];
      for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) g.transmat[r][c] = r == c ? 1.0 : 0.0;
      }
      // With the identity above, the column (x, y, z, 1) maps to (x, y, z + 1, 1): a unit shift
      // along z.
      g.transmat[2][3] = 1.0;
    }
  }
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
