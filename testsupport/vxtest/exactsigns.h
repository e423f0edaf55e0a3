// Exact determinants that tetrahedral meshes are judged by, in GMP
// rationals from coordinates given as doubles (test-only: the oracle the
// generators' floating-point and adaptive arithmetic is compared with),
// and their signs, taken from doubles where the filter (signfilter.h)
// makes them certain and otherwise from the same determinants on integers
// (dyadicdet.h), which need no gcd.
#ifndef VXTEST_EXACTSIGNS_H
#define VXTEST_EXACTSIGNS_H

#include <gmpxx.h>

#include "vxtest/dyadicdet.h"
#include "vxtest/signfilter.h"

namespace vxtest {

inline mpq_class det3(const mpq_class m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Six times the signed volume of a, b, c, d: the determinant of
// (a - d, b - d, c - d), positive where orient3d(a, b, c, d) is.
inline mpq_class volume6(const double* a, const double* b, const double* c, const double* d) {
  mpq_class m[3][3];
  for (int k = 0; k < 3; k++) {
    m[0][k] = mpq_class(a[k]) - mpq_class(d[k]);
    m[1][k] = mpq_class(b[k]) - mpq_class(d[k]);
    m[2][k] = mpq_class(c[k]) - mpq_class(d[k]);
  }
  return det3(m);
}

// The sign of volume6(a, b, c, d), in rationals: the reference the faster
// paths are tested against.
inline int orientsignexact(const double* a, const double* b, const double* c, const double* d) {
  return sgn(volume6(a, b, c, d));
}

// The sign of volume6(a, b, c, d): from doubles where the filter makes it
// certain, else exactly.
inline int orientsign(const double* a, const double* b, const double* c, const double* d) {
  double bound;
  const double fast = signfilter::orient(a, b, c, d, &bound);
  if (const int s = signfilter::suresign(fast, bound)) return s;
  filtercounts().exact++;
  return dyadicscratch().orient(a, b, c, d);
}

// Sign of e against the sphere through a, b, c, d, turned by the
// orientation of a, b, c, d: positive strictly inside, zero on it (or when
// a, b, c, d are flat), negative outside. In rationals, every time: the
// reference the faster paths are tested against.
inline int insidesphereexact(const double* a, const double* b, const double* c, const double* d,
                             const double* e) {
  const double* p[4] = {a, b, c, d};
  mpq_class m[4][4];
  for (int i = 0; i < 4; i++) {
    mpq_class l = 0;
    for (int k = 0; k < 3; k++) {
      m[i][k] = mpq_class(p[i][k]) - mpq_class(e[k]);
      l += m[i][k] * m[i][k];
    }
    m[i][3] = l;
  }
  // Laplace expansion along the last column.
  mpq_class det = 0;
  for (int r = 0; r < 4; r++) {
    mpq_class s[3][3];
    for (int i = 0, ii = 0; i < 4; i++) {
      if (i == r) continue;
      for (int k = 0; k < 3; k++) s[ii][k] = m[i][k];
      ii++;
    }
    det += ((r % 2 == 0) ? -1 : 1) * m[r][3] * det3(s);
  }
  return sgn(det) * sgn(volume6(a, b, c, d));
}

// insidesphereexact()'s answer, from doubles where the filter makes its
// signs certain, else from integers.
inline int insidesphere(const double* a, const double* b, const double* c, const double* d,
                        const double* e) {
  double bound;
  const double fast = signfilter::insphere(a, b, c, d, e, &bound);
  const int s = signfilter::suresign(fast, bound);
  if (s == 0) {
    filtercounts().exact++;
    const int lifted = dyadicscratch().insphere(a, b, c, d, e);
    return lifted == 0 ? 0 : lifted * orientsign(a, b, c, d);
  }
  return s * orientsign(a, b, c, d);
}

}  // namespace vxtest

#endif
