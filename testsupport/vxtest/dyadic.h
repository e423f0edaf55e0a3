// Doubles as GMP integers in one common unit (test-only): every double is an
// integer times a power of two, so a set of them is a set of integers times
// the least such power. Sums, differences and products of them then need
// none of the gcds rationals take on every operation.
#ifndef VXTEST_DYADIC_H
#define VXTEST_DYADIC_H

#include <gmpxx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace vxtest {

// Sets x[i] to v[i] / 2^unit for the largest unit that keeps every x[i] an
// integer, and returns that unit (0 when every v[i] is zero).
template <int n>
long dyadicunit(const double (&v)[n], mpz_class* x) {
  int64_t mantissa[n];
  int power[n];
  int least = INT_MAX;
  for (int i = 0; i < n; i++) {
    mantissa[i] = 0;
    power[i] = 0;
    if (v[i] == 0.0) continue;
    int e;
    int64_t m = (int64_t)std::ldexp(std::frexp(v[i], &e), 53);
    e -= 53;
    while ((m & 1) == 0) {
      m /= 2;
      e++;
    }
    mantissa[i] = m;
    power[i] = e;
    least = std::min(least, e);
  }
  if (least == INT_MAX) least = 0;
  for (int i = 0; i < n; i++) {
    mpz_set_si(x[i].get_mpz_t(), mantissa[i]);
    if (mantissa[i] != 0) mpz_mul_2exp(x[i].get_mpz_t(), x[i].get_mpz_t(), power[i] - least);
  }
  return least;
}

// The corners a, b, c, d of a tetrahedron as integers x[3 * corner + axis]
// in one unit, returned.
inline long dyadiccorners(const double* a, const double* b, const double* c, const double* d,
                          mpz_class x[12]) {
  const double v[12] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], d[0], d[1], d[2]};
  return dyadicunit(v, x);
}

// The cross product q x r of integer vectors into out.
inline void crossz(const mpz_class* q, const mpz_class* r, mpz_class* out) {
  for (int k = 0; k < 3; k++) {
    const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
    mpz_mul(out[k].get_mpz_t(), q[k1].get_mpz_t(), r[k2].get_mpz_t());
    mpz_submul(out[k].get_mpz_t(), q[k2].get_mpz_t(), r[k1].get_mpz_t());
  }
}

}  // namespace vxtest

#endif
