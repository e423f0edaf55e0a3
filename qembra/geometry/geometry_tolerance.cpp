// Tolerance tests (coplanar, a flat fold, flat up to rounding, flat or
// turned over in double arithmetic, collinear, cospherical) on values the
// caller took from the exact predicates, the exact test of three points on
// a line, the first of a set of points off a line, and the in-sphere test
// whose symbolic perturbation never answers 0 for five distinct indices.
#include <algorithm>
#include <cmath>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

double widestfacenormal(const double* const p[4], double n[3]) {
  double widest = 0.0;
  n[0] = n[1] = n[2] = 0.0;
  for (int skip = 0; skip < 4; skip++) {
    const double* f[3];
    for (int i = 0, j = 0; i < 4; i++) {
      if (i != skip) f[j++] = p[i];
    }
    double u[3], w[3], m[3];
    vec::sub(f[1], f[0], u);
    vec::sub(f[2], f[0], w);
    vec::cross(u, w, m);
    const double len = vec::len(m);
    if (len > widest) {
      widest = len;
      for (int k = 0; k < 3; k++) n[k] = m[k];
    }
  }
  return widest;
}

bool flatbyrounding(const double* a, const double* b, const double* c, const double* d,
                    double v) {
  if (v == 0.0) return true;
  const double* const p[4] = {a, b, c, d};
  double top = 0.0;
  for (const double* q : p) {
    for (int k = 0; k < 3; k++) top = std::max(top, std::fabs(q[k]));
  }
  // Twice the area of each face; the largest gives the smallest height.
  double n[3];
  const double widest = widestfacenormal(p, n);
  const double ulp = std::nextafter(top, HUGE_VAL) - top;
  return std::fabs(v) <= 64.0 * ulp * widest;
}

namespace {

// The determinant of the edges oa, ob, oc expanded along its rows (the
// first edge against the cross product of the others) or along its
// columns (the x components against the minors of y and z): the two
// round differently.
double edgedeterminant(const double* o, const double* a, const double* b, const double* c,
                       bool columns) {
  double u[3], v[3], w[3], m[3];
  vec::sub(a, o, u);
  vec::sub(b, o, v);
  vec::sub(c, o, w);
  if (columns) {
    return u[0] * (v[1] * w[2] - v[2] * w[1]) + v[0] * (w[1] * u[2] - w[2] * u[1]) +
           w[0] * (u[1] * v[2] - u[2] * v[1]);
  }
  vec::cross(v, w, m);
  return vec::dot(u, m);
}

// Whether the corners in this order are an odd permutation of 0..3: the
// determinant of its edges then has the opposite sign.
bool oddorder(const int order[4]) {
  int swaps = 0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) swaps += order[i] > order[j];
  }
  return swaps % 2 == 1;
}

}  // namespace

bool unsoundindouble(const double* a, const double* b, const double* c, const double* d) {
  const double* const p[4] = {a, b, c, d};
  // Far from 0 no order of the products rounds the determinant to 0 or
  // across it: its rounding error stays within a few units in the last
  // place of the largest product.
  double spread = 0.0;
  for (int i = 1; i < 4; i++) {
    for (int k = 0; k < 3; k++) spread = std::max(spread, std::fabs(p[i][k] - p[0][k]));
  }
  const double first = edgedeterminant(a, b, c, d, false);
  if (std::fabs(first) > 0x1p-40 * spread * spread * spread) return false;
  double N[4][3], volume;
  tetallnormal(a, b, c, d, N, &volume);
  if (volume == 0.0) return true;
  // The sign of the exact volume, against which orient3d counts.
  const double exact = -orient3d(a, b, c, d);
  if (exact == 0.0) return true;
  int order[4] = {0, 1, 2, 3};
  do {
    const bool positive = (exact > 0.0) != oddorder(order);
    for (bool columns : {false, true}) {
      const double v =
          edgedeterminant(p[order[0]], p[order[1]], p[order[2]], p[order[3]], columns);
      if (positive ? !(v > 0.0) : !(v < 0.0)) return true;
    }
  } while (std::next_permutation(order, order + 4));
  return false;
}

bool iscoplanar(const double* k, const double* l, const double* m, const double* n, double v,
                double eps) {
  if (v == 0.0) return true;
  double sum = vec::dist(k, l) + vec::dist(l, m) + vec::dist(m, k) + vec::dist(k, n) +
               vec::dist(l, n) + vec::dist(m, n);
  double L = sum / 6.0;
  return eps >= std::fabs(v) / (L * L * L);
}

bool isflatfold(const double* a, const double* b, const double* c, const double* d, double v,
                double eps) {
  // Exactly in one plane (the faces of a flat tetrahedron) stays flat.
  if (v == 0.0) return true;
  double ab[3], ac[3], ad[3], n1[3], n2[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  vec::sub(d, a, ad);
  vec::cross(ab, ac, n1);
  vec::cross(ab, ad, n2);
  // c and d on the same side of ab: the one triangle folded back onto the
  // other, as the two walls of a needle-sharp edge are.
  if (!(vec::dot(n1, n2) < 0.0)) return false;
  return iscoplanar(a, b, c, d, v, eps) && vec::foldsine(a, b, c, d, v) <= 100.0 * eps;
}

bool exactlycollinear(const double* a, const double* b, const double* c) {
  for (int k = 0; k < 3; k++) {
    const int u = (k + 1) % 3, v = (k + 2) % 3;
    const double pa[2] = {a[u], a[v]}, pb[2] = {b[u], b[v]}, pc[2] = {c[u], c[v]};
    if (orient2d(pa, pb, pc) != 0.0) return false;
  }
  return true;
}

bool iscollinear(const double* a, const double* b, const double* c, double eps, double diagonal) {
  const double t = eps * diagonal;
  if (vec::dist2(a, b) < t * t || vec::dist2(a, c) < t * t) return true;
  double ab[3], ac[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  double d = vec::dot(ab, ac);
  double c2 = d * d / (vec::dot(ab, ab) * vec::dot(ac, ac));
  if (c2 > 1.0) c2 = 1.0;
  return eps >= 1.0 - std::sqrt(c2);
}

bool nearsegment(const double* a, const double* b, const double* v, double eps, double diagonal) {
  const double t2 = (eps * diagonal) * (eps * diagonal);
  const double ab2 = vec::dist2(a, b), av2 = vec::dist2(a, v);
  if (ab2 < t2 || av2 < t2) return true;
  double u[3], w[3];
  vec::sub(b, a, u);
  vec::sub(v, a, w);
  double c2 = vec::dot(u, w) * vec::dot(u, w) / (ab2 * av2);
  if (c2 > 1.0) c2 = 1.0;
  if (1.0 - std::sqrt(c2) > eps) return false;
  // The angle alone lets a vertex far along a long segment sit far off it
  // (one minus the cosine grows with the square of the angle), and a
  // segment split there is bent through it.
  double n[3];
  vec::cross(u, w, n);
  return vec::dot(n, n) <= t2 * ab2;
}

long firstoffline(double* const* p, long n, long from, double eps, double diagonal) {
  long offby = n;
  for (long j = from; j < n; j++) {
    if (!iscollinear(p[0], p[1], p[j], eps, diagonal)) return j;
    if (offby == n && !nearsegment(p[0], p[1], p[j], eps, diagonal)) offby = j;
  }
  return offby;
}

bool iscospheric(const double* k, const double* l, const double* m, const double* n,
                 const double* o, double v, double eps) {
  const double* p[5] = {k, l, m, n, o};
  double sum = 0.0;
  for (int i = 0; i < 5; i++) {
    for (int j = i + 1; j < 5; j++) sum += vec::dist(p[i], p[j]);
  }
  double L = sum / 10.0;
  // No shortcut for v = 0: strictly greater, so eps = 0 never accepts.
  return eps > std::fabs(v) / (L * L * L * L);
}

double insphere_sos(const double* a, const double* b, const double* c, const double* d,
                    const double* e, int ia, int ib, int ic, int id, int ie) {
  double s = insphere(a, b, c, d, e);
  if (s != 0.0) return s;
  // Symbolic perturbation: sort the points by index and let the parity of
  // the sort decide the sign.
  const double* pt[5] = {a, b, c, d, e};
  int idx[5] = {ia, ib, ic, id, ie};
  int swaps = 0;
  for (int j = 0; j < 4; j++) {
    for (int i = 0; i < 4 - j; i++) {
      if (idx[i + 1] < idx[i]) {
        int ti = idx[i];
        idx[i] = idx[i + 1];
        idx[i + 1] = ti;
        const double* tp = pt[i];
        pt[i] = pt[i + 1];
        pt[i + 1] = tp;
        swaps++;
      }
    }
  }
  const double sign = (swaps % 2 == 0) ? 1.0 : -1.0;
  double o = orient3d(pt[1], pt[2], pt[3], pt[4]);
  if (o != 0.0) return sign * o;
  return -sign * orient3d(pt[0], pt[2], pt[3], pt[4]);
}

}  // namespace QEMBRA_NS
