// The geometry members that read the mesh: rotation and collinearity with
// the tolerances the mesh holds, and the two that read mesh records
// (centroid distance, size interpolation).
#include <vector>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/io/behavior.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::rotatepoint(double* p, double angle, const double* p1, const double* p2) const {
  QEMBRA_NS::rotatepoint(p, angle, p1, p2, 0.01 * behavior->coplanartolerance * diagonal);
}

bool qembramesh::iscollinear(const double* a, const double* b, const double* c,
                             double eps) const {
  return QEMBRA_NS::iscollinear(a, b, c, eps, diagonal);
}

double qembramesh::distance2(tetrahedron t, const double* p) const {
  double g[3];
  for (int i = 0; i < 3; i++) {
    g[i] = (t[4][i] + t[5][i] + t[6][i] + t[7][i]) * 0.25;
  }
  return vec::dist2(p, g);
}

void qembramesh::shepardinterpolate(point p, list* neartetlist) const {
  if (metriccount < 1) return;  // the points have no size to interpolate
  const int n = neartetlist->len();
  std::vector<double> weights(n);
  double sum = 0.0;
  for (int i = 0; i < n; i++) {
    point q = *static_cast<point*>((*neartetlist)[i]);
    weights[i] = 1.0 / vec::dist2(p, q);
    sum += weights[i];
  }
  double mtr = 0.0;
  for (int i = 0; i < n; i++) {
    point q = *static_cast<point*>((*neartetlist)[i]);
    mtr += weights[i] * q[pointmtrindex];
  }
  p[pointmtrindex] = mtr / sum;
}

}  // namespace QEMBRA_NS
