// The mesh's geometry members: the shared coordinate geometry (geometry.h)
// under the mesh's names, with the tolerances the mesh holds, and the two
// that read mesh records (centroid distance, size interpolation).
#include <vector>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/io/behavior.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

bool qembramesh::lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const {
  return QEMBRA_NS::lu_decmp(lu, n, ps, d, N);
}

void qembramesh::lu_solve(double lu[4][4], int n, int* ps, double* b, int N) const {
  QEMBRA_NS::lu_solve(lu, n, ps, b, N);
}

void qembramesh::facenormal(const double* a, const double* b, const double* c, double* n,
                            double* len) const {
  QEMBRA_NS::facenormal(a, b, c, n, len);
}

void qembramesh::projpt2edge(const double* p, const double* a, const double* b,
                             double* q) const {
  QEMBRA_NS::projpt2edge(p, a, b, q);
}

void qembramesh::projpt2face(const double* p, const double* a, const double* b, const double* c,
                             double* q) const {
  QEMBRA_NS::projpt2face(p, a, b, c, q);
}

double qembramesh::shortdistance(const double* p, const double* a, const double* b) const {
  return QEMBRA_NS::shortdistance(p, a, b);
}

double qembramesh::shortdistance(const double* p, const double* a, const double* b,
                                 const double* c) const {
  return QEMBRA_NS::shortdistance(p, a, b, c);
}

void qembramesh::edgeorthonormal(const double* a, const double* b, const double* c,
                                 double* v) const {
  QEMBRA_NS::edgeorthonormal(a, b, c, v);
}

double qembramesh::interiorangle(const double* o, const double* p1, const double* p2,
                                 const double* n) const {
  return QEMBRA_NS::interiorangle(o, p1, p2, n);
}

double qembramesh::facedihedral(const double* a, const double* b, const double* c1,
                                const double* c2) const {
  return QEMBRA_NS::facedihedral(a, b, c1, c2);
}

void qembramesh::linelineint(const double* a, const double* b, const double* c, const double* d,
                             double* out) const {
  QEMBRA_NS::linelineint(a, b, c, d, out);
}

void qembramesh::planelineint(const double* a, const double* b, const double* c,
                              const double* e1, const double* e2, double* ip, double* u) const {
  QEMBRA_NS::planelineint(a, b, c, e1, e2, ip, u);
}

void qembramesh::spherelineint(const double* p1, const double* p2, const double* c, double r,
                               double* out) const {
  QEMBRA_NS::spherelineint(p1, p2, c, r, out);
}

void qembramesh::rotatepoint(double* p, double angle, const double* p1, const double* p2) const {
  QEMBRA_NS::rotatepoint(p, angle, p1, p2, 0.01 * behavior->coplanartolerance * diagonal);
}

bool qembramesh::circumsphere(const double* a, const double* b, const double* c, const double* d,
                              double* cent, double* radius) const {
  return QEMBRA_NS::circumsphere(a, b, c, d, cent, radius);
}

void qembramesh::inscribedsphere(const double* a, const double* b, const double* c,
                                 const double* d, double* cent, double* radius) const {
  QEMBRA_NS::inscribedsphere(a, b, c, d, cent, radius);
}

void qembramesh::tetallnormal(const double* a, const double* b, const double* c, const double* d,
                              double N[4][3], double* volume) const {
  QEMBRA_NS::tetallnormal(a, b, c, d, N, volume);
}

void qembramesh::tetalldihedral(const double* a, const double* b, const double* c,
                                const double* d, double* cosdd, double* cosmaxd,
                                double* cosmind) const {
  QEMBRA_NS::tetalldihedral(a, b, c, d, cosdd, cosmaxd, cosmind);
}

double qembramesh::tetaspectratio(const double* a, const double* b, const double* c,
                                  const double* d) const {
  return QEMBRA_NS::tetaspectratio(a, b, c, d);
}

bool qembramesh::iscoplanar(const double* k, const double* l, const double* m, const double* n,
                            double v, double eps) const {
  return QEMBRA_NS::iscoplanar(k, l, m, n, v, eps);
}

bool qembramesh::iscollinear(const double* a, const double* b, const double* c,
                             double eps) const {
  return QEMBRA_NS::iscollinear(a, b, c, eps, diagonal);
}

bool qembramesh::iscospheric(const double* k, const double* l, const double* m, const double* n,
                             const double* o, double v, double eps) const {
  return QEMBRA_NS::iscospheric(k, l, m, n, o, v, eps);
}

double qembramesh::insphere_sos(const double* a, const double* b, const double* c,
                                const double* d, const double* e, int ia, int ib, int ic, int id,
                                int ie) const {
  return QEMBRA_NS::insphere_sos(a, b, c, d, e, ia, ib, ic, id, ie);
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
