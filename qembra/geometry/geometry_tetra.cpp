// Measures of triangles and tetrahedra through a 3 x 3 LU: circumsphere,
// inscribed sphere, face normals, dihedral cosines and aspect ratio.
#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"

namespace QEMBRA_NS {

// Tetrahedron measures come from a 3 x 3 system whose rows are edges sharing one corner. lu_decmp
// factors it once, and lu_solve then yields the circumcentre, the face normals or, for the aspect
// ratio, both. The inscribed sphere and the dihedral cosines build on tetallnormal: one uses the
// lengths of its normals, the other their directions. lu_decmp also detects flat input, so no
// solve runs on a singular system.
bool circumsphere(const double* a, const double* b, const double* c, const double* d, double* cent,
                  double* radius) {
  double A[4][4], rhs[4];
  int indx[4];
  double D;
  vec::sub(b, a, A[0]);
  vec::sub(c, a, A[1]);
  if (d != nullptr) {
    vec::sub(d, a, A[2]);
  } else {
    // The third row is the normal: the centre stays in the triangle's plane.
    vec::cross(A[0], A[1], A[2]);
  }
  // A centre x measured from a is equally far from a and b when x . ab = |ab|^2 / 2. With a at the
  // origin, b = (2,0,0), c = (0,4,0) and d = (0,0,6), the right sides 2, 8 and 18 solve to
  // (1,2,3).
  rhs[0] = 0.5 * vec::dot(A[0], A[0]);
  rhs[1] = 0.5 * vec::dot(A[1], A[1]);
  rhs[2] = d != nullptr ? 0.5 * vec::dot(A[2], A[2]) : 0.0;
  if (!lu_decmp(A, 3, indx, &D, 0)) {
    if (radius != nullptr) *radius = 0.0;
    return false;
  }
  lu_solve(A, 3, indx, rhs, 0);
  if (cent != nullptr) {
    for (int i = 0; i < 3; i++) cent[i] = a[i] + rhs[i];
  }
  // lu_solve left the vector from a to the centre in rhs, so its length is the radius.
  if (radius != nullptr) *radius = vec::len(rhs);
  return true;
}

// N[i] is perpendicular to the face opposite corner i, points towards that corner and has length 1
// / height.
void tetallnormal(const double* a, const double* b, const double* c, const double* d,
                  double N[4][3], double* volume) {
  double A[4][4], rhs[4], D;
  int indx[4];
  vec::sub(a, d, A[0]);
  vec::sub(b, d, A[1]);
  vec::sub(c, d, A[2]);
  if (!lu_decmp(A, 3, indx, &D, 0)) {
    // A flat tetrahedron has no face heights; zero normals keep every
    // caller's arithmetic defined.
    for (int i = 0; i < 4; i++) N[i][0] = N[i][1] = N[i][2] = 0.0;
    if (volume != nullptr) *volume = 0.0;
    return;
  }
  // The pivots sit in permuted rows, hence indx; the absolute value makes the sign of the row
  // swaps irrelevant.
  if (volume != nullptr) *volume = std::fabs(A[indx[0]][0] * A[indx[1]][1] * A[indx[2]][2]) / 6.0;
  for (int j = 0; j < 3; j++) {
    for (int i = 0; i < 3; i++) rhs[i] = 0.0;
    // Solving for unit vector j gives a vector whose dot product is 1 with edge j and 0 with the
    // other two.
    rhs[j] = 1.0;
    lu_solve(A, 3, indx, rhs, 0);
    for (int i = 0; i < 3; i++) N[j][i] = rhs[i];
  }
  // The four normals sum to zero, being gradients of barycentric coordinates that sum to 1.
  for (int i = 0; i < 3; i++) N[3][i] = -N[0][i] - N[1][i] - N[2][i];
}

void inscribedsphere(const double* a, const double* b, const double* c, const double* d,
                     double* cent, double* radius) {
  double N[4][3], L[4];
  tetallnormal(a, b, c, d, N, nullptr);
  for (int i = 0; i < 4; i++) L[i] = vec::len(N[i]);
  // The inradius is the reciprocal of the summed 1 / height values, and L[i] * r are the
  // barycentric weights of the centre.
  double r = 1.0 / (L[0] + L[1] + L[2] + L[3]);
  if (radius != nullptr) *radius = r;
  if (cent != nullptr) {
    for (int i = 0; i < 3; i++) {
      cent[i] = (L[0] * a[i] + L[1] * b[i] + L[2] * c[i] + L[3] * d[i]) * r;
    }
  }
}

void tetalldihedral(const double* a, const double* b, const double* c, const double* d,
                    double* cosdd, double* cosmaxd, double* cosmind) {
  double N[4][3];
  tetallnormal(a, b, c, d, N, nullptr);
  for (int i = 0; i < 4; i++) {
    double l = vec::len(N[i]);
    // Zero normals of a flat tetrahedron stay zero, so its cosines come out as 0 instead of NaN.
    if (l != 0.0) {
      for (int j = 0; j < 3; j++) N[i][j] /= l;
    }
  }
  // Edges ab, bc, ca, ad, bd, cd: the two faces at an edge are those
  // opposite its two missing corners.
  static const int pairs[6][2] = {{2, 3}, {0, 3}, {1, 3}, {1, 2}, {2, 0}, {0, 1}};
  double cmax = 0, cmin = 0;
  for (int i = 0; i < 6; i++) {
    // Both normals point inwards, so the angle between them is the supplement of the dihedral
    // angle; the minus sign corrects that.
    double c6 = -vec::dot(N[pairs[i][0]], N[pairs[i][1]]);
    if (cosdd != nullptr) cosdd[i] = c6;
    // The largest angle has the smallest cosine, so cmax tracks the minimum.
    if (i == 0 || c6 < cmax) cmax = c6;
    if (i == 0 || c6 > cmin) cmin = c6;
  }
  if (cosmaxd != nullptr) *cosmaxd = cmax;
  if (cosmind != nullptr) *cosmind = cmin;
}

double tetaspectratio(const double* a, const double* b, const double* c, const double* d) {
  double A[4][4], rhs[4], D, N[4][3];
  int indx[4];
  vec::sub(a, d, A[0]);
  vec::sub(b, d, A[1]);
  vec::sub(c, d, A[2]);
  rhs[0] = 0.5 * vec::dot(A[0], A[0]);
  rhs[1] = 0.5 * vec::dot(A[1], A[1]);
  rhs[2] = 0.5 * vec::dot(A[2], A[2]);
  if (!lu_decmp(A, 3, indx, &D, 0)) return 1e200;
  // The sign is not corrected for row swaps; only the comparison with zero uses this value.
  double volume = A[indx[0]][0] * A[indx[1]][1] * A[indx[2]][2] / 6.0;
  if (volume == 0.0) return 1e200;
  lu_solve(A, 3, indx, rhs, 0);
  double R = vec::len(rhs);
  for (int j = 0; j < 3; j++) {
    double e[4] = {0.0, 0.0, 0.0, 0.0};
    e[j] = 1.0;
    lu_solve(A, 3, indx, e, 0);
    for (int i = 0; i < 3; i++) N[j][i] = e[i];
  }
  for (int i = 0; i < 3; i++) N[3][i] = -N[0][i] - N[1][i] - N[2][i];
  double longest = 0.0;
  for (int i = 0; i < 4; i++) {
    double l = vec::len(N[i]);
    if (l > longest) longest = l;
  }
  // Circumradius over smallest height, as the longest normal belongs to the shortest height: 0.75
  // for a regular tetrahedron.
  return R * longest;
}

}  // namespace QEMBRA_NS
