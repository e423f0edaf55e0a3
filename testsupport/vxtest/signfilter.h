// The floating-point filter in front of the exact oracles: determinants and
// measures of tetrahedra evaluated in doubles together with a bound on how
// far the rounding can have moved them, so that a sign or a comparison is
// taken from doubles only where the bound makes it certain (test-only).
//
// Why the bound holds. Each value below is a polynomial of degree k <= 8 in
// the coordinate differences, evaluated with at most about 20 roundings on
// any path. Each difference is rounded once, changing a monomial by a factor
// within (1 +- eps)^k (eps = 2^-53), and each further operation rounds by
// another 1 +- eps. So the computed value lies within about (k + 20) eps
// = 3.2e-15 times the permanent (the same expression over absolute values,
// which bounds every monomial's size) of the exact value; a rounded
// permanent is within 1e-15 of its own. kSlop = 1e-12 is more than 300
// times that. The relative error model needs every product to stay normal:
// fits() sends to the exact path any tetrahedron with a non-zero difference
// outside 2^(+-960/k) (so no product of k factors leaves [2^-960, 2^960])
// or a non-finite one.
#ifndef VXTEST_SIGNFILTER_H
#define VXTEST_SIGNFILTER_H

#include <algorithm>
#include <cmath>

namespace vxtest {

// How many decisions the filter took and how many it left to exact
// arithmetic, over the life of the process (a forked child counts its own).
struct filtercount {
  long sure = 0;
  long exact = 0;
};
inline filtercount& filtercounts() {
  static filtercount counts;
  return counts;
}

namespace signfilter {

constexpr double kSlop = 1e-12;

// A decision is taken from an enclosure only when it clears the threshold
// by this relative margin, which absorbs the roundings of the enclosure's
// own bounds and of any conversion the caller's rule applies (get_d, sqrt).
constexpr double kMargin = 1e-10;

// Whether every difference is zero or within the range where a product of
// `degree` of them stays a normal double.
inline bool fits(const double* v, int n, int degree) {
  const double top = std::ldexp(1.0, 960 / degree), bottom = 1.0 / top;
  for (int i = 0; i < n; i++) {
    const double m = std::fabs(v[i]);
    if (m == 0.0) continue;
    if (!(m >= bottom && m <= top)) return false;
  }
  return true;
}

// The sign of `value` when its error bound is below its size, else 0
// (undecided); counted.
inline int suresign(double value, double bound) {
  const int s = value > bound ? 1 : (-value > bound ? -1 : 0);
  filtercount& c = filtercounts();
  if (s != 0) c.sure++;
  return s;
}

// The determinant of (a - d, b - d, c - d) in doubles; *bound its error
// bound, infinite when the differences do not fit.
inline double orient(const double* a, const double* b, const double* c, const double* d,
                     double* bound) {
  const double u[9] = {a[0] - d[0], a[1] - d[1], a[2] - d[2], b[0] - d[0], b[1] - d[1],
                       b[2] - d[2], c[0] - d[0], c[1] - d[1], c[2] - d[2]};
  if (!fits(u, 9, 3)) {
    *bound = INFINITY;
    return 0.0;
  }
  const double *p = u, *q = u + 3, *r = u + 6;
  const double m0 = q[1] * r[2] - q[2] * r[1], m1 = q[0] * r[2] - q[2] * r[0];
  const double m2 = q[0] * r[1] - q[1] * r[0];
  const double a0 = std::fabs(q[1] * r[2]) + std::fabs(q[2] * r[1]);
  const double a1 = std::fabs(q[0] * r[2]) + std::fabs(q[2] * r[0]);
  const double a2 = std::fabs(q[0] * r[1]) + std::fabs(q[1] * r[0]);
  const double permanent = std::fabs(p[0]) * a0 + std::fabs(p[1]) * a1 + std::fabs(p[2]) * a2;
  *bound = kSlop * permanent;
  return p[0] * m0 - p[1] * m1 + p[2] * m2;
}

// The lifted 4x4 determinant of a, b, c, d against e in doubles (rows
// p - e, |p - e|^2; positive where e is inside when a, b, c, d turn
// positively); *bound its error bound, infinite when it cannot be had.
inline double insphere(const double* a, const double* b, const double* c, const double* d,
                       const double* e, double* bound) {
  const double* p[4] = {a, b, c, d};
  double u[4][3], lift[4];
  for (int i = 0; i < 4; i++) {
    for (int k = 0; k < 3; k++) u[i][k] = p[i][k] - e[k];
    lift[i] = u[i][0] * u[i][0] + u[i][1] * u[i][1] + u[i][2] * u[i][2];
  }
  if (!fits(&u[0][0], 12, 5)) {
    *bound = INFINITY;
    return 0.0;
  }
  // Laplace expansion along the lifted column: the minor without row r,
  // signed (-1)^(r + 1) as in the exact oracle.
  double det = 0.0, permanent = 0.0;
  for (int r = 0; r < 4; r++) {
    const double* s[3];
    for (int i = 0, n = 0; i < 4; i++) {
      if (i != r) s[n++] = u[i];
    }
    const double m0 = s[1][1] * s[2][2] - s[1][2] * s[2][1];
    const double m1 = s[1][0] * s[2][2] - s[1][2] * s[2][0];
    const double m2 = s[1][0] * s[2][1] - s[1][1] * s[2][0];
    const double minor = s[0][0] * m0 - s[0][1] * m1 + s[0][2] * m2;
    const double pm = std::fabs(s[0][0]) * (std::fabs(s[1][1] * s[2][2]) + std::fabs(s[1][2] * s[2][1])) +
                      std::fabs(s[0][1]) * (std::fabs(s[1][0] * s[2][2]) + std::fabs(s[1][2] * s[2][0])) +
                      std::fabs(s[0][2]) * (std::fabs(s[1][0] * s[2][1]) + std::fabs(s[1][1] * s[2][0]));
    det += (r % 2 == 0 ? -lift[r] : lift[r]) * minor;
    permanent += lift[r] * pm;
  }
  *bound = kSlop * permanent;
  return det;
}

// An enclosure [lo, hi] of the squared radius-edge ratio of a, b, c, d
// (squared circumradius over squared shortest edge); false when doubles
// cannot give a finite one (a flat or nearly flat tetrahedron, or
// differences that do not fit).
//
// With u_i = p_i - d for the first three corners and D = det(u_0, u_1, u_2),
// the centre lies at d + n / (2 D), n = |u_0|^2 (u_1 x u_2) +
// |u_1|^2 (u_2 x u_0) + |u_2|^2 (u_0 x u_1), so R^2 = |n|^2 / (4 D^2).
inline bool ratio2range(const double* a, const double* b, const double* c, const double* d,
                        double* lo, double* hi) {
  const double* p[4] = {a, b, c, d};
  double u[3][3], edge[3][3];  // corners less d; a - b, a - c, b - c
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < 3; i++) {
    for (int k = 0; k < 3; k++) {
      u[i][k] = p[i][k] - d[k];
      edge[i][k] = p[pairs[i][0]][k] - p[pairs[i][1]][k];
    }
  }
  if (!fits(&u[0][0], 9, 8) || !fits(&edge[0][0], 9, 8)) return false;
  double shortest = INFINITY, l[3];
  for (int i = 0; i < 3; i++) {
    l[i] = u[i][0] * u[i][0] + u[i][1] * u[i][1] + u[i][2] * u[i][2];
    const double e = edge[i][0] * edge[i][0] + edge[i][1] * edge[i][1] + edge[i][2] * edge[i][2];
    shortest = std::min(shortest, std::min(l[i], e));
  }
  // Cross products u_j x u_k for (j, k) = (1, 2), (2, 0), (0, 1), with
  // their permanents.
  double x[3][3], px[3][3];
  for (int i = 0; i < 3; i++) {
    const double* s = u[(i + 1) % 3];
    const double* t = u[(i + 2) % 3];
    for (int k = 0; k < 3; k++) {
      const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      x[i][k] = s[k1] * t[k2] - s[k2] * t[k1];
      px[i][k] = std::fabs(s[k1] * t[k2]) + std::fabs(s[k2] * t[k1]);
    }
  }
  double D = 0.0, pD = 0.0, nlo = 0.0, nhi = 0.0;
  for (int k = 0; k < 3; k++) {
    D += u[0][k] * x[0][k];
    pD += std::fabs(u[0][k]) * px[0][k];
    const double n = l[0] * x[0][k] + l[1] * x[1][k] + l[2] * x[2][k];
    const double pn = l[0] * px[0][k] + l[1] * px[1][k] + l[2] * px[2][k];
    const double low = std::max(std::fabs(n) - kSlop * pn, 0.0), high = std::fabs(n) + kSlop * pn;
    nlo += low * low;
    nhi += high * high;
  }
  const double dlo = std::fabs(D) - kSlop * pD, dhi = std::fabs(D) + kSlop * pD;
  if (!(dlo > 0.0) || !(shortest > 0.0)) return false;
  *lo = nlo / (4.0 * dhi * dhi * shortest * (1.0 + kSlop));
  *hi = nhi / (4.0 * dlo * dlo * shortest * (1.0 - kSlop));
  return std::isfinite(*hi);
}

// An enclosure [lo, hi] of |det(a - d, b - d, c - d)|, six times the
// volume; false when the differences do not fit.
inline bool volume6range(const double* a, const double* b, const double* c, const double* d,
                         double* lo, double* hi) {
  double bound;
  const double v = orient(a, b, c, d, &bound);
  if (!std::isfinite(bound)) return false;
  *lo = std::max(std::fabs(v) - bound, 0.0);
  *hi = std::fabs(v) + bound;
  return true;
}

// Where an exact value enclosed in [lo, hi] lies against `threshold`
// (> 0): 1 surely above, -1 surely below (each by the margin), 0 too close
// to tell; counted.
inline int against(double lo, double hi, double threshold) {
  int side = 0;
  if (lo > threshold * (1.0 + kMargin)) side = 1;
  if (hi < threshold * (1.0 - kMargin)) side = -1;
  filtercount& c = filtercounts();
  if (side != 0) c.sure++;
  return side;
}

// Where the measure `range` encloses for a, b, c, d lies against
// `threshold`, as against() tells; 0 also when no enclosure can be had. A 0
// is counted as left to the caller's exact comparison.
inline int measureside(bool (*range)(const double*, const double*, const double*, const double*,
                                     double*, double*),
                       const double* a, const double* b, const double* c, const double* d,
                       double threshold) {
  double lo, hi;
  int side = 0;
  if (range(a, b, c, d, &lo, &hi)) side = against(lo, hi, threshold);
  if (side == 0) filtercounts().exact++;
  return side;
}

}  // namespace signfilter
}  // namespace vxtest

#endif
