// Helpers of the periodic stage: a facet's marker from a subface, and the
// affine maps of the group records (4 x 4, row-major, last row unused).
#ifndef QEMBRA141_PERIODIC_INTERNAL_H
#define QEMBRA141_PERIODIC_INTERNAL_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace periodic {

// The marker of the facet whose number the subface carries; 0 when the
// input names no markers.
inline int facetmarker(const qembraio* in, const qembramesh& m, qembramesh::shellface s) {
  return in->facetmarkerlist != nullptr ? in->facetmarkerlist[m.shellmark(s) - 1] : 0;
}

// q := M p for the rows 0..2 (p a point, the fourth coordinate 1).
inline void transform(const double M[4][4], const double* p, double* q) {
  for (int i = 0; i < 3; i++) q[i] = M[i][0] * p[0] + M[i][1] * p[1] + M[i][2] * p[2] + M[i][3];
}

// C := A B (B applied first).
inline void matmul(const double A[4][4], const double B[4][4], double C[4][4]) {
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      double s = 0.0;
      for (int k = 0; k < 4; k++) s += A[i][k] * B[k][j];
      C[i][j] = s;
    }
  }
}

// The stored subsegment of segment `mark` while it is live and still on
// that segment, else the first live subsegment of the segment in pool
// order (the null shell when none is left). Removing Steiner points on
// segments (-Y) frees subsegments, and a freed record may be reused by any
// other subsegment.
qembramesh::face livesubsegment(qembramesh& m, qembramesh::face known, int mark);

}  // namespace periodic
}  // namespace qembra_141

#endif
