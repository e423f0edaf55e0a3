// The 1.4.1 mesh's geometry members: the coordinate geometry every version
// shares (qembra/geometry/geometry.h) under the mesh's names.
#include "qembra/geometry/geometry.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

// Each member here forwards its arguments unchanged to the free function of the same name in
// qembra_141 and hands back any result, reading no mesh state itself. The namespace qualifier is
// essential: inside a member the bare name finds the member first, so the call would recurse
// without end. For a linear system, lu_decmp must run first and return true, because lu_solve
// reuses the factors in lu and the row order in ps.
bool qembramesh::lu_decmp(double lu[4][4], int n, int* ps, double* d, int N) const {
  return qembra_141::lu_decmp(lu, n, ps, d, N);
}

// The solution replaces the right-hand side in b. With rows (1,2,0), (4,1,0), (0,0,1), the scaled
// pivots 1/2 and 1 make lu_decmp swap the first two rows and set d to -1; b = (5,6,7) then becomes
// (1,2,7).
void qembramesh::lu_solve(double lu[4][4], int n, int* ps, double* b, int N) const {
  qembra_141::lu_solve(lu, n, ps, b, N);
}

double qembramesh::shortdistance(const double* p, const double* a, const double* b) const {
  return qembra_141::shortdistance(p, a, b);
}

double qembramesh::shortdistance(const double* p, const double* a, const double* b,
                                 const double* c) const {
  return qembra_141::shortdistance(p, a, b, c);
}

void qembramesh::projpt2edge(const double* p, const double* a, const double* b,
                             double* q) const {
  qembra_141::projpt2edge(p, a, b, q);
}

void qembramesh::projpt2face(const double* p, const double* a, const double* b, const double* c,
                             double* q) const {
  qembra_141::projpt2face(p, a, b, c, q);
}

void qembramesh::facenormal(const double* a, const double* b, const double* c, double* n,
                            double* len) const {
  qembra_141::facenormal(a, b, c, n, len);
}

void qembramesh::edgeorthonormal(const double* a, const double* b, const double* c,
                                 double* v) const {
  qembra_141::edgeorthonormal(a, b, c, v);
}

bool qembramesh::iscoplanar(const double* a, const double* b, const double* c, const double* d,
                            double v, double eps) const {
  return qembra_141::iscoplanar(a, b, c, d, v, eps);
}

bool qembramesh::iscospheric(const double* a, const double* b, const double* c, const double* d,
                             const double* e, double v, double eps) const {
  return qembra_141::iscospheric(a, b, c, d, e, v, eps);
}

double qembramesh::interiorangle(const double* o, const double* p1, const double* p2,
                                 const double* n) const {
  return qembra_141::interiorangle(o, p1, p2, n);
}

double qembramesh::facedihedral(const double* a, const double* b, const double* c1,
                                const double* c2) const {
  return qembra_141::facedihedral(a, b, c1, c2);
}

void qembramesh::tetallnormal(const double* a, const double* b, const double* c, const double* d,
                              double N[4][3], double* volume) const {
  qembra_141::tetallnormal(a, b, c, d, N, volume);
}

void qembramesh::tetalldihedral(const double* a, const double* b, const double* c,
                                const double* d, double* cosdd, double* cosmaxd,
                                double* cosmind) const {
  qembra_141::tetalldihedral(a, b, c, d, cosdd, cosmaxd, cosmind);
}

// A null d asks for the circumcircle of a, b, c: (0,0,0), (4,0,0), (0,2,0) give centre (2,1,0).
// Collinear points return false with radius 0 and cent unwritten, so test the result before using
// cent.
bool qembramesh::circumsphere(const double* a, const double* b, const double* c, const double* d,
                              double* cent, double* radius) const {
  return qembra_141::circumsphere(a, b, c, d, cent, radius);
}

void qembramesh::inscribedsphere(const double* a, const double* b, const double* c,
                                 const double* d, double* cent, double* radius) const {
  qembra_141::inscribedsphere(a, b, c, d, cent, radius);
}

// Breaks the tie for cospherical points by index, so ia to ie must be distinct and travel with
// their points; swapping two point-index pairs negates the result. Indices 7,3,9,1,5 have six
// inversions, an even order, so the sign is that of orient3d on the points indexed 3,5,7,9. If
// those four are coplanar, the set lacking the second smallest index decides.
double qembramesh::insphere_sos(const double* a, const double* b, const double* c,
                                const double* d, const double* e, int ia, int ib, int ic, int id,
                                int ie) const {
  return qembra_141::insphere_sos(a, b, c, d, e, ia, ib, ic, id, ie);
}

void qembramesh::linelineint(const double* p1, const double* p2, const double* p3,
                             const double* p4, double* out) const {
  qembra_141::linelineint(p1, p2, p3, p4, out);
}

// out needs room for seven doubles: the hit count, then up to two points, larger line parameter
// first. For the unit sphere at the origin, (-2,0,0) to (2,0,0) gives 2, (1,0,0), (-1,0,0).
void qembramesh::spherelineint(const double* p1, const double* p2, const double* c, double r,
                               double* out) const {
  qembra_141::spherelineint(p1, p2, c, r, out);
}

void qembramesh::planelineint(const double* a, const double* b, const double* c,
                              const double* e1, const double* e2, double* ip, double* t) const {
  qembra_141::planelineint(a, b, c, e1, e2, ip, t);
}

}  // namespace qembra_141
