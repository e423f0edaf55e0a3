// The squared radius-edge ratio of a tetrahedron with corners given as
// doubles, exactly (test-only): computed on the corners as integers in one
// dyadic unit (dyadic.h), whose powers of two cancel in the ratio, and made
// a rational once at the end.
#ifndef VXTEST_EXACTRATIO_H
#define VXTEST_EXACTRATIO_H

#include <gmpxx.h>

#include "vxtest/dyadic.h"

namespace vxtest {

// Squared circumradius over squared shortest edge; -1 for a flat
// tetrahedron. With u_i = p_i - d for the first three corners and
// D = det(u_0, u_1, u_2), the centre lies at d + n / (2 D) with
// n = |u_0|^2 (u_1 x u_2) + |u_1|^2 (u_2 x u_0) + |u_2|^2 (u_0 x u_1)
// (it solves 2 u_i . y = |u_i|^2), so R^2 = |n|^2 / (4 D^2).
inline mpq_class ratio2exact(const double* a, const double* b, const double* c, const double* d) {
  mpz_class x[12], u[3][3], l[3], cross[3][3], t;
  dyadiccorners(a, b, c, d, x);
  for (int i = 0; i < 3; i++) {
    l[i] = 0;
    for (int k = 0; k < 3; k++) {
      u[i][k] = x[3 * i + k] - x[9 + k];
      mpz_addmul(l[i].get_mpz_t(), u[i][k].get_mpz_t(), u[i][k].get_mpz_t());
    }
  }
  for (int i = 0; i < 3; i++) crossz(u[(i + 1) % 3], u[(i + 2) % 3], cross[i]);
  mpz_class D = 0, n2 = 0;
  for (int k = 0; k < 3; k++) {
    mpz_addmul(D.get_mpz_t(), u[0][k].get_mpz_t(), cross[0][k].get_mpz_t());
    mpz_class n = 0;
    for (int i = 0; i < 3; i++) mpz_addmul(n.get_mpz_t(), l[i].get_mpz_t(), cross[i][k].get_mpz_t());
    mpz_addmul(n2.get_mpz_t(), n.get_mpz_t(), n.get_mpz_t());
  }
  if (sgn(D) == 0) return -1;
  mpz_class shortest = -1;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      mpz_class e2 = 0;
      for (int k = 0; k < 3; k++) {
        t = x[3 * i + k] - x[3 * j + k];
        mpz_addmul(e2.get_mpz_t(), t.get_mpz_t(), t.get_mpz_t());
      }
      if (shortest < 0 || e2 < shortest) shortest = e2;
    }
  }
  mpq_class r2(n2, 4 * D * D * shortest);
  r2.canonicalize();
  return r2;
}

}  // namespace vxtest

#endif
