// The two maps of a periodic group, which every version's group table
// holds: the group's own matrix and the inverse that maps points of the
// second facet back onto the first.
#include "qembra/regions/regions_pbcmatrix.h"

#include <cstdio>

#include "qembra/geometry/geometry.h"

namespace QEMBRA_NS {
namespace regions {

void pbcmaps(const double transform[4][4], double maps[2][4][4], int number, int marker1,
             int marker2) {
  double lu[4][4];
  for (int r = 0; r < 4; r++) {
    for (int c = 0; c < 4; c++) maps[0][r][c] = lu[r][c] = transform[r][c];
  }
  int ps[4];
  double d = 0.0;
  // Without an inverse, points of the second facet could not be mapped
  // back: every partner would be Inf or NaN.
  if (!lu_decmp(lu, 4, ps, &d, 0)) {
    std::printf("Error:  The transformation matrix of periodic group %d (facets %d and %d) "
                "is singular.\n",
                number, marker1, marker2);
    throw 1;
  }
  // Column j of the inverse solves lu x = e_j.
  for (int j = 0; j < 4; j++) {
    double e[4] = {0.0, 0.0, 0.0, 0.0};
    e[j] = 1.0;
    lu_solve(lu, 4, ps, e, 0);
    for (int r = 0; r < 4; r++) maps[1][r][j] = e[r];
  }
}

}  // namespace regions
}  // namespace QEMBRA_NS
