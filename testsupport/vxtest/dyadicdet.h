// The orientation and lifted in-sphere determinants of points given as
// doubles, exactly, on the points as integers in one dyadic unit
// (dyadic.h): the exact path behind the filter and the volume sums
// (test-only). Scratch integers are kept by each object and reused, so a
// run of calls allocates nothing once they have grown.
#ifndef VXTEST_DYADICDET_H
#define VXTEST_DYADICDET_H

#include <gmpxx.h>

#include "vxtest/dyadic.h"

namespace vxtest {

class dyadicdet {
 public:
  // det(a - d, b - d, c - d) into det() (times 2^unit, returned through
  // *exponent when asked for); its sign.
  int orient(const double* a, const double* b, const double* c, const double* d,
             long* exponent = nullptr) {
    const long unit = dyadiccorners(a, b, c, d, x_);
    for (int r = 0; r < 3; r++) {
      for (int k = 0; k < 3; k++) {
        mpz_sub(u_[r][k].get_mpz_t(), x_[3 * r + k].get_mpz_t(), x_[9 + k].get_mpz_t());
      }
    }
    minor3(u_[0], u_[1], u_[2], det_);
    if (exponent) *exponent = 3 * unit;
    return sgn(det_);
  }

  // The sign of the lifted determinant of a, b, c, d against e (rows
  // p - e, |p - e|^2, expanded along the lifted column with the signs
  // (-1)^(r + 1)): positive where e is inside when a, b, c, d turn
  // positively.
  int insphere(const double* a, const double* b, const double* c, const double* d,
               const double* e) {
    const double v[15] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2],
                          d[0], d[1], d[2], e[0], e[1], e[2]};
    dyadicunit(v, x_);
    for (int r = 0; r < 4; r++) {
      mpz_set_ui(lift_[r].get_mpz_t(), 0);
      for (int k = 0; k < 3; k++) {
        mpz_sub(u_[r][k].get_mpz_t(), x_[3 * r + k].get_mpz_t(), x_[12 + k].get_mpz_t());
        mpz_addmul(lift_[r].get_mpz_t(), u_[r][k].get_mpz_t(), u_[r][k].get_mpz_t());
      }
    }
    mpz_set_ui(det_.get_mpz_t(), 0);
    for (int r = 0; r < 4; r++) {
      const mpz_class* s[3];
      for (int i = 0, n = 0; i < 4; i++) {
        if (i != r) s[n++] = u_[i];
      }
      minor3(s[0], s[1], s[2], minor_);
      if (r % 2 == 0) {
        mpz_submul(det_.get_mpz_t(), lift_[r].get_mpz_t(), minor_.get_mpz_t());
      } else {
        mpz_addmul(det_.get_mpz_t(), lift_[r].get_mpz_t(), minor_.get_mpz_t());
      }
    }
    return sgn(det_);
  }

  mpz_class& det() { return det_; }

 private:
  // The 3x3 determinant of rows p, q, r into out.
  void minor3(const mpz_class* p, const mpz_class* q, const mpz_class* r, mpz_class& out) {
    crossz(q, r, cross_);
    mpz_set_ui(out.get_mpz_t(), 0);
    for (int k = 0; k < 3; k++) mpz_addmul(out.get_mpz_t(), p[k].get_mpz_t(), cross_[k].get_mpz_t());
  }

  mpz_class x_[15], u_[4][3], lift_[4], cross_[3], minor_, det_;
};

// Scratch of the exact signs' own, one per thread.
inline dyadicdet& dyadicscratch() {
  static thread_local dyadicdet scratch;
  return scratch;
}

}  // namespace vxtest

#endif
