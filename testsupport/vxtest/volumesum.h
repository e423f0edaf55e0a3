// Exact sums of six times the signed volumes of tetrahedra with corners
// given as doubles (test-only). With the corners in one dyadic unit
// (dyadicdet.h) each volume is an integer times a power of two, and so is
// their sum: kept as a GMP integer and a binary exponent, it needs no gcd,
// and its scratch integers are reused from one tetrahedron to the next.
#ifndef VXTEST_VOLUMESUM_H
#define VXTEST_VOLUMESUM_H

#include <gmpxx.h>

#include <cmath>

#include "vxtest/dyadicdet.h"

namespace vxtest {

class volumesum {
 public:
  // Adds volume6(a, b, c, d) (its size when `size`) and returns its sign.
  int add(const double* a, const double* b, const double* c, const double* d, bool size = false) {
    long exponent;
    const int s = det_.orient(a, b, c, d, &exponent);
    if (s == 0) return 0;
    if (size && s < 0) mpz_neg(det_.det().get_mpz_t(), det_.det().get_mpz_t());
    accumulate(exponent);
    return s;
  }
  // Adds the size of volume6(a, b, c, d) and returns its sign.
  int addsize(const double* a, const double* b, const double* c, const double* d) {
    return add(a, b, c, d, true);
  }

  int sign() const { return sgn(sum_); }
  // The sum, exactly.
  mpq_class value() const {
    mpq_class q(sum_);
    if (exponent_ >= 0) {
      mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), (mp_bitcnt_t)exponent_);
    } else {
      mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), (mp_bitcnt_t)-exponent_);
    }
    return q;
  }
  // The sum truncated to a double, as mpq_class::get_d() gives it.
  double get_d() const {
    long e;
    const double m = mpz_get_d_2exp(&e, sum_.get_mpz_t());
    return std::ldexp(m, (int)(e + exponent_));
  }

 private:
  // sum_ * 2^exponent_ += det_.det() * 2^exponent, shifting whichever has
  // the larger exponent down to the smaller one.
  void accumulate(long exponent) {
    mpz_class& det = det_.det();
    if (sgn(sum_) == 0) {
      sum_ = det;
      exponent_ = exponent;
    } else if (exponent >= exponent_) {
      mpz_mul_2exp(det.get_mpz_t(), det.get_mpz_t(), (mp_bitcnt_t)(exponent - exponent_));
      mpz_add(sum_.get_mpz_t(), sum_.get_mpz_t(), det.get_mpz_t());
    } else {
      mpz_mul_2exp(sum_.get_mpz_t(), sum_.get_mpz_t(), (mp_bitcnt_t)(exponent_ - exponent));
      mpz_add(sum_.get_mpz_t(), sum_.get_mpz_t(), det.get_mpz_t());
      exponent_ = exponent;
    }
  }

  mpz_class sum_ = 0;
  long exponent_ = 0;
  dyadicdet det_;
};

}  // namespace vxtest

#endif
