// The mesh's geometry members: the shared coordinate geometry (geometry.h)
// under the mesh's names. Every version compiles them on its own mesh.
#include "qembra/geometry/geometry.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

// Gives the mesh class its coordinate geometry by handing each call, arguments unchanged and in
// the same order, to the namespace function of the same name. The bodies read no mesh field, so a
// result depends on the arguments alone, and tolerances such as eps come from the caller. The
// QEMBRA_NS:: prefix is essential: inside a member the bare name finds the member first, which
// would call itself without end.
bool qembramesh::lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const {
  return QEMBRA_NS::lu_decmp(lu, n, ps, d, N);
}

// Only reads lu and ps, so one successful lu_decmp serves several right-hand sides, provided n and
// N stay the same. With n = 3 and N = 0 it replaces b[0..2] and leaves b[3] alone.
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

// The argument count alone picks the overload: leaving out c still compiles but measures to the
// line ab instead of the plane.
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

// out needs room for seven doubles; with a count of 0 only out[0] is written, so the points must
// not be read then.
void qembramesh::linelineint(const double* a, const double* b, const double* c, const double* d,
                             double* out) const {
  QEMBRA_NS::linelineint(a, b, c, d, out);
}

// For the plane z = 0 and a line from z = 1 to z = -3, u is 0.25. An e1 in the plane also gives u
// = 0, but then ip is written.
void qembramesh::planelineint(const double* a, const double* b, const double* c,
                              const double* e1, const double* e2, double* ip, double* u) const {
  QEMBRA_NS::planelineint(a, b, c, e1, e2, ip, u);
}

// For p1 = (0,0,0), p2 = (1,0,0), c = (2,0,0) and r = 1 the parameters are 3, then 1. A tangent
// line fills out[1..3] only.
void qembramesh::spherelineint(const double* p1, const double* p2, const double* c, double r,
                               double* out) const {
  QEMBRA_NS::spherelineint(p1, p2, c, r, out);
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

bool qembramesh::iscospheric(const double* k, const double* l, const double* m, const double* n,
                             const double* o, double v, double eps) const {
  return QEMBRA_NS::iscospheric(k, l, m, n, o, v, eps);
}

// Each index belongs to the point in the same position, so points and indices must be reordered
// together.
double qembramesh::insphere_sos(const double* a, const double* b, const double* c,
                                const double* d, const double* e, int ia, int ib, int ic, int id,
                                int ie) const {
  return QEMBRA_NS::insphere_sos(a, b, c, d, e, ia, ib, ic, id, ie);
}

}  // namespace QEMBRA_NS
