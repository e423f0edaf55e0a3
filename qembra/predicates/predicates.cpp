// Robust predicates of the 1.4.2 generator.
//
// Everything in this file depends on plain IEEE double arithmetic: every
// operation rounded to nearest on its own, in the order and grouping written,
// with no fused multiply-add and no reassociation. The build compiles this
// translation unit with -ffp-contract=off and without fast-math; do not
// "simplify" expressions such as b - (x - a) here.
#include "qembra/predicates/predicates.h"

#if defined(__FAST_MATH__)
#error "predicates.cpp must be compiled without fast-math: its exact signs need IEEE rounding"
#endif

#include <cmath>
#include <limits>
#include <utility>

namespace QEMBRA_NS {

static_assert(std::numeric_limits<double>::is_iec559,
              "the predicates' constants are those of IEEE doubles");

namespace {

// A GCC and Clang attribute that forces inlining whatever the optimizer would decide. The small
// operations below return their results through references, and inlining lets those stay in
// registers.
#define QP_INLINE inline __attribute__((always_inline))

// ---------------------------------------------------------------------------
// Inline exact operations. Outputs are named most significant first; a
// multi-component result is stored least significant first into an array.

// |a|. The magnitudes only enter error bounds and comparisons with them, where
// the sign of a zero makes no difference; fabs is branch-free, which keeps the
// filters fast on input with random signs.
QP_INLINE double absolute(double a) { return std::fabs(a); }

// Gives x = a + b rounded and y = its rounding error, so that x + y is the exact sum. Needs |a| >=
// |b| or a = 0. With a = 1 and b = 2^-60, x is 1, bvirt is 0 and y is 2^-60. With the two swapped,
// bvirt rounds to 1 and y comes out 0, so the small part is lost.
QP_INLINE void fast_two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  double bvirt = x - a;
  y = b - bvirt;
}

// The same exact pair for operands in any order, at six operations in place of three. With a =
// 2^-60 and b = 1, x is 1, bvirt rounds to 1, avirt is 0, and around brings back the 2^-60 that
// the shorter form would drop.
QP_INLINE void two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  double bvirt = x - a;
  double avirt = x - bvirt;
  double bround = b - bvirt;
  double around = a - avirt;
  y = around + bround;
}

// The rounding error of x = a - b, x already computed.
QP_INLINE double two_diff_tail(double a, double b, double x) {
  // x must be the very value that a - b was rounded to, or the steps below measure something else.
  // A result of 0 means that the subtraction was exact, which the adaptive stages use to stop
  // early.
  double bvirt = a - x;
  double avirt = x + bvirt;
  double bround = bvirt - b;
  double around = a - avirt;
  return around + bround;
}

QP_INLINE void two_diff(double a, double b, double& x, double& y) {
  x = a - b;
  y = two_diff_tail(a, b, x);
}

// Dekker's split: a = hi + lo exactly, with halves short enough that the product of any two halves
// fits a double without rounding. The multiplication by splitter must not overflow, which limits
// how large a may be.
QP_INLINE void split(double a, double& hi, double& lo) {
  double c = splitter * a;
  double big = c - a;
  hi = c - big;
  lo = a - hi;
}

// Two-Product with both factors already split.
QP_INLINE void two_product_2presplit(double a, double ahi, double alo, double b, double bhi,
                                     double blo, double& x, double& y) {
  x = a * b;
  // The rounded product is reduced by the partial products, the largest first. In this order each
  // subtraction is exact, so y ends as a * b - x without error. This holds as long as nothing
  // overflows or underflows.
  double err1 = x - ahi * bhi;
  double err2 = err1 - alo * bhi;
  double err3 = err2 - ahi * blo;
  y = alo * blo - err3;
}

// Two-Product with the second factor already split.
QP_INLINE void two_product_presplit(double a, double b, double bhi, double blo, double& x,
                                    double& y) {
  double ahi, alo;
  split(a, ahi, alo);
  two_product_2presplit(a, ahi, alo, b, bhi, blo, x, y);
}

QP_INLINE void two_product(double a, double b, double& x, double& y) {
  double bhi, blo;
  split(b, bhi, blo);
  two_product_presplit(a, b, bhi, blo, x, y);
}

// Two-Product of a with itself. One split serves both factors, and the two equal middle products
// are taken away together as (ahi + ahi) * alo, which saves a multiplication and a subtraction.
QP_INLINE void square(double a, double& x, double& y) {
  x = a * a;
  double ahi, alo;
  split(a, ahi, alo);
  double err1 = x - ahi * ahi;
  double err3 = err1 - (ahi + ahi) * alo;
  y = alo * alo - err3;
}

// Adds one double to a two-component value. The addition starts at the small end, and the rounded
// part i is carried into the larger component, so x2 + x1 + x0 equals the exact sum.
QP_INLINE void two_one_sum(double a1, double a0, double b, double& x2, double& x1,
                           double& x0) {
  double i;
  two_sum(a0, b, i, x0);
  two_sum(a1, i, x2, x1);
}

// Only the first step subtracts. Its rounded result i already has the sign of b in it, so the
// second step adds.
QP_INLINE void two_one_diff(double a1, double a0, double b, double& x2, double& x1,
                            double& x0) {
  double i;
  two_diff(a0, b, i, x0);
  two_sum(a1, i, x2, x1);
}

// (a1, a0) + (b1, b0) into x[0..3].
QP_INLINE void two_two_sum(double a1, double a0, double b1, double b0, double* x) {
  double j, z;
  // b0 goes in first and settles x[0]. The remaining pair (j, z) then takes b1, which can no
  // longer change x[0].
  two_one_sum(a1, a0, b0, j, z, x[0]);
  two_one_sum(j, z, b1, x[3], x[2], x[1]);
}

// (a1, a0) - (b1, b0) into x[0..3].
QP_INLINE void two_two_diff(double a1, double a0, double b1, double b0, double* x) {
  double j, z;
  two_one_diff(a1, a0, b0, j, z, x[0]);
  two_one_diff(j, z, b1, x[3], x[2], x[1]);
}

// (a1, a0) * b into x[0..3].
QP_INLINE void two_one_product(double a1, double a0, double b, double* x) {
  // b is split once for both products. The last step can use the shorter sum because j, the
  // rounded product of the larger component a1, is not smaller than the carry k.
  double bhi, blo, i, j, z, k;
  split(b, bhi, blo);
  two_product_presplit(a0, b, bhi, blo, i, x[0]);
  two_product_presplit(a1, b, bhi, blo, j, z);
  two_sum(i, z, k, x[1]);
  fast_two_sum(j, k, x[3], x[2]);
}

// (a1, a0) * (b1, b0) into x[0..7].
QP_INLINE void two_two_product(double a1, double a0, double b1, double b0, double* x) {
  double a0hi, a0lo, b0hi, b0lo, a1hi, a1lo, b1hi, b1lo;
  // The four partial products enter in the order a0*b0, a1*b0, a0*b1, a1*b1, from small to large,
  // and the lowest finished component leaves after each round. The temporaries are used again
  // under the same names, so the lines cannot be reordered. All eight components are written,
  // zeros included.
  double i, j, k, l, m, n, z0, z1, z2;
  split(a0, a0hi, a0lo);
  split(b0, b0hi, b0lo);
  two_product_2presplit(a0, a0hi, a0lo, b0, b0hi, b0lo, i, x[0]);
  split(a1, a1hi, a1lo);
  two_product_2presplit(a1, a1hi, a1lo, b0, b0hi, b0lo, j, z0);
  two_sum(i, z0, k, z1);
  fast_two_sum(j, k, l, z2);
  split(b1, b1hi, b1lo);
  two_product_2presplit(a0, a0hi, a0lo, b1, b1hi, b1lo, i, z0);
  two_sum(z1, z0, k, x[1]);
  two_sum(z2, k, j, z1);
  two_sum(l, j, m, z2);
  two_product_2presplit(a1, a1hi, a1lo, b1, b1hi, b1lo, j, z0);
  two_sum(i, z0, n, z0);
  two_sum(z1, z0, i, x[2]);
  two_sum(z2, i, k, z1);
  two_sum(m, k, l, z2);
  two_sum(j, n, k, z0);
  two_sum(z1, z0, j, x[3]);
  two_sum(z2, j, i, z1);
  two_sum(l, i, m, z2);
  two_sum(z1, k, i, x[4]);
  two_sum(z2, i, k, x[5]);
  two_sum(m, k, x[7], x[6]);
}

// Exact p*q - r*s into x[0..3].
QP_INLINE void product_diff(double p, double q, double r, double s, double* x) {
  // Zeros are kept, and they may stand at the top. For p = q = 1 + 2^-30, r = 1 and s = 1 + 2^-29,
  // both rounded products are 1 + 2^-29 and cancel, and x becomes {0, 2^-60, 0, 0}. So x[3] == 0
  // does not mean that the difference is 0; the sign needs a sum that removes zeros.
  double p1, p0, r1, r0;
  two_product(p, q, p1, p0);
  two_product(r, s, r1, r0);
  two_two_diff(p1, p0, r1, r0, x);
}

// Exact p*q + r*s into x[0..3].
QP_INLINE void product_sum(double p, double q, double r, double s, double* x) {
  double p1, p0, r1, r0;
  two_product(p, q, p1, p0);
  two_product(r, s, r1, r0);
  two_two_sum(p1, p0, r1, r0, x);
}

// Exact p*p + q*q into x[0..3].
QP_INLINE void square_sum(double p, double q, double* x) {
  double p1, p0, q1, q0;
  square(p, p1, p0);
  square(q, q1, q0);
  two_two_sum(p1, p0, q1, q0, x);
}

// Turning every sign leaves the order of the components and the gaps between them as they were, so
// the result is still a valid expansion of the negated value.
QP_INLINE void negate(int n, double* e) {
  for (int i = 0; i < n; i++) e[i] = -e[i];
}

// Doubling changes just the exponent, so it is exact short of overflow. It forms the 2ht in the
// squares of the slow predicates without another scaling.
QP_INLINE void double_all(int n, double* e) {
  for (int i = 0; i < n; i++) e[i] = e[i] + e[i];
}

// The merge test: true when e's component u is taken before f's w.
QP_INLINE bool take_e(double u, double w) { return (w > u) == (w > -u); }

// Shared body of the two fast merging sums.
template <bool ZeroElim>
int fast_merge_sum(int elen, const double* e, int flen, const double* f, double* h) {
  // The components of e and f are taken together by growing magnitude and added to the running sum
  // q, whose rounding errors become the result from small to large. Both inputs need at least one
  // component. h needs room for elen + flen and must be a separate array, since writing it could
  // overwrite components not yet read.
  int ei = 0, fi = 0, hi = 0;
  // The smaller magnitude is taken without computing absolute values. For e = 2 and f = 3, both 3
  // > 2 and 3 > -2 are true, so e is taken. For e = -5 and f = 3, 3 > -5 is true but 3 > 5 is
  // false, so f is taken. Both indices must still be in range.
  auto next = [&]() { return take_e(e[ei], f[fi]) ? e[ei++] : f[fi++]; };
  auto store = [&](double t) {
    if (!ZeroElim || t != 0.0) h[hi++] = t;
  };
  double q = next();
  double qnew, hh;
  if (ei < elen && fi < flen) {
    // The second component taken is at least as large as the first, so the shorter sum is valid
    // here. After that q may outgrow the next component, and the loops use the sum that works in
    // any order.
    fast_two_sum(next(), q, qnew, hh);
    q = qnew;
    store(hh);
    while (ei < elen && fi < flen) {
      two_sum(q, next(), qnew, hh);
      q = qnew;
      store(hh);
    }
  }
  while (ei < elen) {
    two_sum(q, e[ei++], qnew, hh);
    q = qnew;
    store(hh);
  }
  while (fi < flen) {
    two_sum(q, f[fi++], qnew, hh);
    q = qnew;
    store(hh);
  }
  // A value of zero is returned as one component 0.0 and not as an empty expansion. The predicates
  // read the component at length - 1 without a test and depend on this.
  if (!ZeroElim || q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// Shared body of the two linear merging sums.
template <bool ZeroElim>
int linear_merge_sum(int elen, const double* e, int flen, const double* f, double* h) {
  int ei = 0, fi = 0, hi = 0;
  // The end tests are part of the choice, so the leftovers of the longer input come through the
  // same loop and no separate tail loops are needed.
  auto next = [&]() {
    if (ei < elen && (fi >= flen || take_e(e[ei], f[fi]))) return e[ei++];
    return f[fi++];
  };
  auto store = [&](double t) {
    if (!ZeroElim || t != 0.0) h[hi++] = t;
  };
  // Reads the first component of both inputs, so neither may be empty. Together with the next line
  // it uses up two components, which is why the loop below runs elen + flen - 2 times.
  double g0 = take_e(e[0], f[0]) ? e[ei++] : f[fi++];
  double q, qtail;
  fast_two_sum(next(), g0, q, qtail);
  for (int k = 0; k + 2 < elen + flen; k++) {
    double r, hh, qnew;
    // The next component is added to the small part qtail first, and the result is then added to
    // q. So two running values are carried, where the fast merge carries one.
    fast_two_sum(next(), qtail, r, hh);
    store(hh);
    two_sum(q, r, qnew, qtail);
    q = qnew;
  }
  // The two carried values come out last, the smaller one first. For 4 + 4 components without zero
  // removal, the loop stores 6 and these lines add 2, making 8.
  store(qtail);
  if (!ZeroElim || q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// Shared body of the two scalings.
template <bool ZeroElim>
int scale_by(int elen, const double* e, double b, double* h) {
  // Each component of e gives an exact two-part product, so h needs room for 2 * elen components
  // and must not share storage with e. The factor b is split once in front of the loop. e must
  // have at least one component.
  double bhi, blo, q, hh, p1, p0, s;
  int hi = 0;
  auto store = [&](double t) {
    if (!ZeroElim || t != 0.0) h[hi++] = t;
  };
  split(b, bhi, blo);
  two_product_presplit(e[0], b, bhi, blo, q, hh);
  store(hh);
  for (int i = 1; i < elen; i++) {
    two_product_presplit(e[i], b, bhi, blo, p1, p0);
    two_sum(q, p0, s, hh);
    store(hh);
    // p1 comes from a larger component of e than what has gathered in s, so the shorter sum may be
    // used. The form that keeps zeros uses the general sum, which does not depend on that order.
    if (ZeroElim) {
      fast_two_sum(p1, s, q, hh);
    } else {
      two_sum(p1, s, q, hh);
    }
    store(hh);
  }
  if (!ZeroElim || q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// Short names for the two routines the predicates call.
QP_INLINE int add(int elen, const double* e, int flen, const double* f, double* h) {
  // The arrays of the predicates are sized by this sum's longest result, elen + flen: two minors
  // of 4 give 8, and a third brings it to 12. Anyone adding a term has to enlarge the arrays that
  // follow it.
  return fast_expansion_sum_zeroelim(elen, e, flen, f, h);
}

// The longest result is twice the input, so an expansion of 12 needs 24 places.
QP_INLINE int scale(int elen, const double* e, double b, double* h) {
  return scale_expansion_zeroelim(elen, e, b, h);
}

// The growing sum of an exact completion stage: it lives alternately in two
// arrays, each sum written into the one that does not hold the current value.
struct Accumulator {
  // cur holds the value in its first len components, and other is free space. The two arrays
  // belong to the caller, and both must be large enough for the longest sum, because either can
  // end up holding it.
  double* cur;
  double* other;
  int len;

  // The merge cannot write over its own input, so the sum goes to the free array and the pointers
  // change places. x must lie outside both arrays.
  void add(int xlen, const double* x) {
    len = fast_expansion_sum_zeroelim(len, cur, xlen, x, other);
    std::swap(cur, other);
  }
  // The components do not overlap and zeros are removed, so the last one outweighs the rest
  // together and has the sign of the exact value. As a number it is an approximation.
  double top() const { return cur[len - 1]; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Constants.

double exactinit() {
  // The halving that finds the epsilon the constants were fixed for.
  double half = 0.5;
  // With IEEE doubles 1 + 2^-52 still differs from 1, while 1 + 2^-53 is a tie that rounds to 1
  // and ends the loop, so 2^-53 is returned. The test against lastcheck ends it when a halving
  // changes nothing. No state is written, so repeated calls are harmless.
  double check = 1.0, lastcheck;
  double measured = 1.0;
  do {
    lastcheck = check;
    measured *= half;
    check = 1.0 + measured;
  } while (check != 1.0 && check != lastcheck);
  return measured;
}

// ---------------------------------------------------------------------------
// Expansion routines.

int grow_expansion(int elen, const double* e, double b, double* h) {
  // Adds one double to an expansion by carrying it up from the small end. h may be the same array
  // as e, since e[i] is read before h[i] is written. The result has exactly elen + 1 components,
  // zeros included.
  double q = b, qnew;
  for (int i = 0; i < elen; i++) {
    two_sum(q, e[i], qnew, h[i]);
    q = qnew;
  }
  h[elen] = q;
  return elen + 1;
}

int grow_expansion_zeroelim(int elen, const double* e, double b, double* h) {
  // hi never runs ahead of i, so this form can also work in place. The test after the loop leaves
  // one 0.0 when the whole sum cancels.
  double q = b, qnew, hh;
  int hi = 0;
  for (int i = 0; i < elen; i++) {
    two_sum(q, e[i], qnew, hh);
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

int expansion_sum(int elen, const double* e, int flen, const double* f, double* h) {
  // f is added one component at a time, f[0] in the first pass over e. h may be e but not f,
  // because the first pass would overwrite components of f that later passes read.
  double q = f[0], qnew;
  for (int i = 0; i < elen; i++) {
    two_sum(q, e[i], qnew, h[i]);
    q = qnew;
  }
  h[elen] = q;
  int last = elen;
  for (int j = 1; j < flen; j++) {
    q = f[j];
    // Pass j starts at h[j], as the components below are already final. With elen = 3 and flen =
    // 2, the first pass fills h[0] to h[3], the second runs over h[1] to h[3] and adds h[4], and 5
    // is returned.
    for (int i = j; i <= last; i++) {
      two_sum(q, h[i], qnew, h[i]);
      q = qnew;
    }
    h[++last] = q;
  }
  return last + 1;
}

int expansion_sum_zeroelim1(int elen, const double* e, int flen, const double* f, double* h) {
  // The full sum is formed first and then moved together inside h. The write index cannot pass the
  // read index, so no second array is needed.
  int len = expansion_sum(elen, e, flen, f, h);
  int hi = 0;
  for (int i = 0; i < len; i++) {
    if (h[i] != 0.0) h[hi++] = h[i];
  }
  if (hi == 0) {
    h[0] = 0.0;
    return 1;
  }
  return hi;
}

int expansion_sum_zeroelim2(int elen, const double* e, int flen, const double* f, double* h) {
  // Zeros are dropped within each pass. The positions then no longer match the pass number, and so
  // the later passes run from h[0] and not from h[j].
  double q = f[0], qnew, hh;
  int hi = 0;
  for (int i = 0; i < elen; i++) {
    two_sum(q, e[i], qnew, hh);
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  // The carry is stored even when it is 0. For e = {2^-60, 1} and f = {-1}, h becomes {2^-60, 0}
  // with length 2. The last component of this routine's result therefore does not tell the sign by
  // itself.
  h[hi] = q;
  int last = hi;
  for (int j = 1; j < flen; j++) {
    hi = 0;
    q = f[j];
    for (int i = 0; i <= last; i++) {
      two_sum(q, h[i], qnew, hh);
      q = qnew;
      if (hh != 0.0) h[hi++] = hh;
    }
    h[hi] = q;
    last = hi;
  }
  return last + 1;
}

int fast_expansion_sum(int elen, const double* e, int flen, const double* f, double* h) {
  // Zeros stay in place, so the length returned is exactly elen + flen.
  return fast_merge_sum<false>(elen, e, flen, f, h);
}

int fast_expansion_sum_zeroelim(int elen, const double* e, int flen, const double* f,
                                double* h) {
  // The sum that the exact stages below are built on. Its result has from 1 to elen + flen
  // components, and the last one is 0 only if the value is 0.
  return fast_merge_sum<true>(elen, e, flen, f, h);
}

int linear_expansion_sum(int elen, const double* e, int flen, const double* f, double* h) {
  // The linear merge with zeros kept, again exactly elen + flen components.
  return linear_merge_sum<false>(elen, e, flen, f, h);
}

int linear_expansion_sum_zeroelim(int elen, const double* e, int flen, const double* f,
                                  double* h) {
  return linear_merge_sum<true>(elen, e, flen, f, h);
}

int scale_expansion(int elen, const double* e, double b, double* h) {
  // Exactly 2 * elen components, with zeros kept in their places.
  return scale_by<false>(elen, e, b, h);
}

int scale_expansion_zeroelim(int elen, const double* e, double b, double* h) {
  return scale_by<true>(elen, e, b, h);
}

int compress(int elen, const double* e, double* h) {
  // The first pass goes from the largest component down and gathers the value in the upper end of
  // h. The second goes back up and packs it at the start. For e = {1, 2, 4} the first pass adds 4
  // + 2 + 1 without error, so q = 7 and the result is the single component 7. h may be e.
  double q = e[elen - 1], qnew, qtail;
  int bottom = elen - 1;
  for (int i = elen - 2; i >= 0; i--) {
    fast_two_sum(q, e[i], qnew, qtail);
    if (qtail != 0.0) {
      h[bottom--] = qnew;
      q = qtail;
    } else {
      q = qnew;
    }
  }
  int top = 0;
  for (int i = bottom + 1; i < elen; i++) {
    fast_two_sum(h[i], q, qnew, qtail);
    if (qtail != 0.0) h[top++] = qtail;
    q = qnew;
  }
  h[top] = q;
  return top + 1;
}

// An ordinary rounded sum from the smallest component up. The adaptive stages compare it with an
// error bound before they rely on its sign.
double estimate(int elen, const double* e) {
  double q = e[0];
  for (int i = 1; i < elen; i++) q += e[i];
  return q;
}

// ---------------------------------------------------------------------------
// Orientation in the plane.

double orient2dfast(const double* pa, const double* pb, const double* pc) {
  // Rounded throughout, so the sign may be wrong for points that are nearly in line.
  // Counterclockwise points give a positive value: (1,0), (0,1), (0,0) gives 1 * 1 - 0 * 0 = 1.
  double acx = pa[0] - pc[0];
  double bcx = pb[0] - pc[0];
  double acy = pa[1] - pc[1];
  double bcy = pb[1] - pc[1];
  return acx * bcy - acy * bcx;
}

double orient2dexact(const double* pa, const double* pb, const double* pc) {
  // The determinant is multiplied out in the original coordinates, so no rounded offset enters it.
  // Three differences of 4 components each add up to 8 and then 12. The component returned has the
  // exact sign, but its value is approximate.
  double xa[4], xb[4], xc[4], v[8], r[12];
  product_diff(pa[0], pb[1], pa[0], pc[1], xa);
  product_diff(pb[0], pc[1], pb[0], pa[1], xb);
  product_diff(pc[0], pa[1], pc[0], pb[1], xc);
  int vlen = add(4, xa, 4, xb, v);
  int rlen = add(vlen, v, 4, xc, r);
  return r[rlen - 1];
}

double orient2dslow(const double* pa, const double* pb, const double* pc) {
  // Offsets are kept as exact pairs of value and tail, which gives two products of 8 components.
  // Passing -ay and -ayt turns the second into a negative term, so that a sum of at most 16
  // components finishes the work.
  double ax, axt, ay, ayt, bx, bxt, by, byt;
  two_diff(pa[0], pc[0], ax, axt);
  two_diff(pa[1], pc[1], ay, ayt);
  two_diff(pb[0], pc[0], bx, bxt);
  two_diff(pb[1], pc[1], by, byt);
  double axby[8], bxay[8], r[16];
  two_two_product(ax, axt, by, byt, axby);
  two_two_product(bx, bxt, -ay, -ayt, bxay);
  int rlen = add(8, axby, 8, bxay, r);
  return r[rlen - 1];
}

double orient2dadapt(const double* pa, const double* pb, const double* pc, double detsum) {
  // Reached when the filter of orient2d cannot decide. detsum must be the sum of the magnitudes of
  // the two products, because the bounds of the later stages are scaled by it.
  double ax = pa[0] - pc[0];
  double bx = pb[0] - pc[0];
  double ay = pa[1] - pc[1];
  double by = pb[1] - pc[1];

  double b[4];
  // The determinant of the rounded offsets is computed exactly here. What can still be wrong is
  // the rounding in the offsets themselves, and the bound below covers that.
  product_diff(ax, by, ay, bx, b);
  double det = estimate(4, b);
  double errbound = ccwerrboundB * detsum;
  if (det >= errbound || -det >= errbound) return det;

  double axt = two_diff_tail(pa[0], pc[0], ax);
  double bxt = two_diff_tail(pb[0], pc[0], bx);
  double ayt = two_diff_tail(pa[1], pc[1], ay);
  double byt = two_diff_tail(pb[1], pc[1], by);
  // With every tail 0 the offsets were exact, so b already holds the true determinant and the
  // costlier stages would add nothing.
  if (axt == 0.0 && ayt == 0.0 && bxt == 0.0 && byt == 0.0) return det;

  errbound = ccwerrboundC * detsum + resulterrbound * absolute(det);
  // Adds the terms with one tail in them. The products of two tails are left out and must be
  // covered by the bound, which also allows for the rounding of this correction.
  det += (ax * byt + by * axt) - (ay * bxt + bx * ayt);
  if (det >= errbound || -det >= errbound) return det;

  // The correction just made to det is not used from here on. The three groups of tail products
  // are added exactly to b, so the length grows from 4 to 8, 12 and at most 16.
  double u[4], c1[8], c2[12], d[16];
  product_diff(axt, by, ayt, bx, u);
  int c1len = add(4, b, 4, u, c1);
  product_diff(ax, byt, ay, bxt, u);
  int c2len = add(c1len, c1, 4, u, c2);
  product_diff(axt, byt, ayt, bxt, u);
  int dlen = add(c2len, c2, 4, u, d);
  return d[dlen - 1];
}

double orient2d(const double* pa, const double* pb, const double* pc) {
  double detleft = (pa[0] - pc[0]) * (pb[1] - pc[1]);
  double detright = (pa[1] - pc[1]) * (pb[0] - pc[0]);
  double det = detleft - detright;
  double detsum;
  // When the two products differ in sign, or one is 0, the subtraction cannot cancel and its sign
  // is right as it stands. Only products of the same sign need a bound, and their magnitudes then
  // add up to detsum.
  if (detleft > 0.0) {
    if (detright <= 0.0) return det;
    detsum = detleft + detright;
  } else if (detleft < 0.0) {
    if (detright >= 0.0) return det;
    detsum = -detleft - detright;
  } else {
    return det;
  }
  double errbound = ccwerrboundA * detsum;
  if (det >= errbound || -det >= errbound) return det;
  return orient2dadapt(pa, pb, pc, detsum);
}

// ---------------------------------------------------------------------------
// Orientation in space.

double orient3dfast(const double* pa, const double* pb, const double* pc, const double* pd) {
  // The corner points (1,0,0), (0,1,0), (0,0,1) with the origin as pd give 1 * (1 * 1 - 0) = 1, so
  // this order is positive. Exchanging two points changes the sign. All of it is rounded and no
  // error bound is checked.
  double ax = pa[0] - pd[0], bx = pb[0] - pd[0], cx = pc[0] - pd[0];
  double ay = pa[1] - pd[1], by = pb[1] - pd[1], cy = pc[1] - pd[1];
  double az = pa[2] - pd[2], bz = pb[2] - pd[2], cz = pc[2] - pd[2];
  return (ax * (by * cz - bz * cy) + bx * (cy * az - cz * ay)) + cx * (ay * bz - az * by);
}

// The four 3x3 minors of the x/y columns of four points, as exact
// expansions: cda, dab, abc and bcd (each of at most 12 components). The
// exact orientation and in-circle tests both start from them.
struct xy_minors {
  double cda[12], dab[12], abc[12], bcd[12];
  int cdalen, dablen, abclen, bcdlen;

  xy_minors(const double* pa, const double* pb, const double* pc, const double* pd) {
    // A name such as ab stands for a.x * b.y - b.x * a.y, so exchanging the letters changes the
    // sign. Each three-point minor is the sum of the three pairs around its triangle.
    double ab[4], bc[4], cd[4], da[4], ac[4], bd[4];
    product_diff(pa[0], pb[1], pb[0], pa[1], ab);
    product_diff(pb[0], pc[1], pc[0], pb[1], bc);
    product_diff(pc[0], pd[1], pd[0], pc[1], cd);
    product_diff(pd[0], pa[1], pa[0], pd[1], da);
    product_diff(pa[0], pc[1], pc[0], pa[1], ac);
    product_diff(pb[0], pd[1], pd[0], pb[1], bd);

    double temp8[8];
    int templen = add(4, cd, 4, da, temp8);
    cdalen = add(templen, temp8, 4, ac, cda);
    templen = add(4, da, 4, ab, temp8);
    dablen = add(templen, temp8, 4, bd, dab);
    // cda and dab needed ac and bd as they are, while abc and bcd need ca and db. Negating between
    // the two halves serves both, so these lines must stay after the first two sums and before the
    // last two.
    negate(4, ac);
    negate(4, bd);
    templen = add(4, ab, 4, bc, temp8);
    abclen = add(templen, temp8, 4, ac, abc);
    templen = add(4, bc, 4, cd, temp8);
    bcdlen = add(templen, temp8, 4, bd, bcd);
  }
};

double orient3dexact(const double* pa, const double* pb, const double* pc, const double* pd) {
  xy_minors m(pa, pb, pc, pd);
  const double *cda = m.cda, *dab = m.dab, *abc = m.abc, *bcd = m.bcd;
  const int cdalen = m.cdalen, dablen = m.dablen, abclen = m.abclen, bcdlen = m.bcdlen;

  // The four minors are multiplied by the z of the point they leave out, with alternating signs.
  // The lengths double from 12 to 24, and the sums then reach 48 and at most 96.
  double adet[24], bdet[24], cdet[24], ddet[24], abdet[48], cddet[48], deter[96];
  int alen = scale(bcdlen, bcd, pa[2], adet);
  int blen = scale(cdalen, cda, -pb[2], bdet);
  int clen = scale(dablen, dab, pc[2], cdet);
  int dlen = scale(abclen, abc, -pd[2], ddet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  int cdlen = add(clen, cdet, dlen, ddet, cddet);
  int deterlen = add(ablen, abdet, cdlen, cddet, deter);
  return deter[deterlen - 1];
}

double orient3dslow(const double* pa, const double* pb, const double* pc, const double* pd) {
  double ax, axt, ay, ayt, az, azt, bx, bxt, by, byt, bz, bzt, cx, cxt, cy, cyt, cz, czt;
  // Nine exact offset pairs replace the rounded offsets of the filter. From here on nothing is
  // rounded away, so the function needs no error bound.
  two_diff(pa[0], pd[0], ax, axt);
  two_diff(pa[1], pd[1], ay, ayt);
  two_diff(pa[2], pd[2], az, azt);
  two_diff(pb[0], pd[0], bx, bxt);
  two_diff(pb[1], pd[1], by, byt);
  two_diff(pb[2], pd[2], bz, bzt);
  two_diff(pc[0], pd[0], cx, cxt);
  two_diff(pc[1], pd[1], cy, cyt);
  two_diff(pc[2], pd[2], cz, czt);

  double axby[8], bxay[8], bxcy[8], cxby[8], cxay[8], axcy[8];
  two_two_product(ax, axt, by, byt, axby);
  two_two_product(bx, bxt, -ay, -ayt, bxay);
  two_two_product(bx, bxt, cy, cyt, bxcy);
  two_two_product(cx, cxt, -by, -byt, cxby);
  two_two_product(cx, cxt, ay, ayt, cxay);
  two_two_product(ax, axt, -cy, -cyt, axcy);

  // One lifted term: (minor1 + minor2) * (z + zt), exactly.
  auto term = [](const double* m1, const double* m2, double z, double zt, double* out) {
    // The two products of 8 make 16 components. Scaling by z and by its tail gives 32 each, and
    // their sum has at most 64, the size of the arrays it is written to.
    double t16[16], t32a[32], t32b[32];
    int tlen = add(8, m1, 8, m2, t16);
    int alen = scale(tlen, t16, z, t32a);
    int blen = scale(tlen, t16, zt, t32b);
    return add(alen, t32a, blen, t32b, out);
  };
  double adet[64], bdet[64], cdet[64], abdet[128], deter[192];
  int alen = term(bxcy, cxby, az, azt, adet);
  int blen = term(cxay, axcy, bz, bzt, bdet);
  int clen = term(axby, bxay, cz, czt, cdet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  int deterlen = add(ablen, abdet, clen, cdet, deter);
  return deter[deterlen - 1];
}

namespace {

// Exact tail products of one point for the last stage of orient3dadapt:
// lpq = pxt*qy - pyt*qx and lpr = pyt*rx - pxt*ry in their shortest form.
QP_INLINE void tail_minors(double pxt, double pyt, double qx, double qy, double rx, double ry,
                           double* lpq, int& lpqlen, double* lpr, int& lprlen) {
  // The zero cases are taken separately to keep the results short: 1, 2 or 4 components. The
  // shorter they are, the less the sums that follow have to merge. A zero is still passed on as
  // one component.
  if (pxt == 0.0) {
    if (pyt == 0.0) {
      lpq[0] = 0.0;
      lpr[0] = 0.0;
      lpqlen = lprlen = 1;
    } else {
      two_product(-pyt, qx, lpq[1], lpq[0]);
      two_product(pyt, rx, lpr[1], lpr[0]);
      lpqlen = lprlen = 2;
    }
  } else if (pyt == 0.0) {
    two_product(pxt, qy, lpq[1], lpq[0]);
    two_product(-pxt, ry, lpr[1], lpr[0]);
    lpqlen = lprlen = 2;
  } else {
    product_diff(pxt, qy, pyt, qx, lpq);
    product_diff(pyt, rx, pxt, ry, lpr);
    lpqlen = lprlen = 4;
  }
}

// F += (xt*yt) * (z + zt), the cross term of two offset tails.
QP_INLINE void add_cross_term(Accumulator& fin, double xt, double yt, double z, double zt) {
  // The product of the two tails has two components and becomes four with z. The part with zt is
  // skipped when that tail is 0. For a negative term the caller passes xt negated.
  double g1, g0, u[4];
  two_product(xt, yt, g1, g0);
  two_one_product(g1, g0, z, u);
  fin.add(4, u);
  if (zt != 0.0) {
    two_one_product(g1, g0, zt, u);
    fin.add(4, u);
  }
}

// F += E * s for an expansion E.
QP_INLINE void add_scaled(Accumulator& fin, int elen, const double* e, double s) {
  // The array has 16 places, so the expansion passed in may have at most 8 components.
  double t[16];
  int tlen = scale(elen, e, s, t);
  fin.add(tlen, t);
}

}  // namespace

double orient3dadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     double permanent) {
  double adet[8] = {}, bdet[8] = {}, cdet[8] = {}, abdet[16] = {};
  // 192 is the longest sum possible: 24 from the first stage, 3 * 16 for the changed minors, 3 * 8
  // for the z tails, 6 * 8 for the cross terms and 3 * 16 for changed minors times z tails. That
  // is 24 + 48 + 24 + 48 + 48 = 192, and a new term would need more.
  double fin1[192], fin2[192];

  double ax = pa[0] - pd[0], bx = pb[0] - pd[0], cx = pc[0] - pd[0];
  double ay = pa[1] - pd[1], by = pb[1] - pd[1], cy = pc[1] - pd[1];
  double az = pa[2] - pd[2], bz = pb[2] - pd[2], cz = pc[2] - pd[2];

  double bc[4], ca[4], ab[4];
  // The second stage computes the determinant of the rounded offsets without error. The minors bc,
  // ca and ab are kept, as the completion multiplies them by the z tails.
  product_diff(bx, cy, cx, by, bc);
  int alen = scale(4, bc, az, adet);
  product_diff(cx, ay, ax, cy, ca);
  int blen = scale(4, ca, bz, bdet);
  product_diff(ax, by, bx, ay, ab);
  int clen = scale(4, ab, cz, cdet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  Accumulator fin{fin1, fin2, 0};
  fin.len = add(ablen, abdet, clen, cdet, fin1);

  double det = estimate(fin.len, fin.cur);
  double errbound = o3derrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double axt = two_diff_tail(pa[0], pd[0], ax);
  double bxt = two_diff_tail(pb[0], pd[0], bx);
  double cxt = two_diff_tail(pc[0], pd[0], cx);
  double ayt = two_diff_tail(pa[1], pd[1], ay);
  double byt = two_diff_tail(pb[1], pd[1], by);
  double cyt = two_diff_tail(pc[1], pd[1], cy);
  double azt = two_diff_tail(pa[2], pd[2], az);
  double bzt = two_diff_tail(pb[2], pd[2], bz);
  double czt = two_diff_tail(pc[2], pd[2], cz);
  // Exact offsets leave nothing to correct, so the estimate of the exact sum is final. Points with
  // few significant digits often end here.
  if (axt == 0.0 && bxt == 0.0 && cxt == 0.0 && ayt == 0.0 && byt == 0.0 && cyt == 0.0 &&
      azt == 0.0 && bzt == 0.0 && czt == 0.0) {
    return det;
  }

  errbound = o3derrboundC * permanent + resulterrbound * absolute(det);
  // Each term pairs a rounded z with the first-order change of its minor and a z tail with the
  // minor itself. Products of two or three tails are left to the error bound.
  double ta = az * ((bx * cyt + cy * bxt) - (by * cxt + cx * byt)) + azt * (bx * cy - by * cx);
  double tb = bz * ((cx * ayt + ay * cxt) - (cy * axt + ax * cyt)) + bzt * (cx * ay - cy * ax);
  double tc = cz * ((ax * byt + by * axt) - (ay * bxt + bx * ayt)) + czt * (ax * by - ay * bx);
  det += (ta + tb) + tc;
  if (det >= errbound || -det >= errbound) return det;

  // Exact completion: every term that the offset tails contribute.
  double lab[4], lac[4], lbc[4], lba[4], lca[4], lcb[4];
  int lablen, laclen, lbclen, lbalen, lcalen, lcblen;
  tail_minors(axt, ayt, bx, by, cx, cy, lab, lablen, lac, laclen);
  tail_minors(bxt, byt, cx, cy, ax, ay, lbc, lbclen, lba, lbalen);
  tail_minors(cxt, cyt, ax, ay, bx, by, lca, lcalen, lcb, lcblen);

  double bct[8], cat[8], abt[8];
  // bct collects the first-order change of the minor bc from the tails of b and c. It is used with
  // az here and again with azt further down, so it must not be overwritten in between.
  int bctlen = add(lbclen, lbc, lcblen, lcb, bct);
  add_scaled(fin, bctlen, bct, az);
  int catlen = add(lcalen, lca, laclen, lac, cat);
  add_scaled(fin, catlen, cat, bz);
  int abtlen = add(lablen, lab, lbalen, lba, abt);
  add_scaled(fin, abtlen, abt, cz);

  if (azt != 0.0) add_scaled(fin, 4, bc, azt);
  if (bzt != 0.0) add_scaled(fin, 4, ca, bzt);
  if (czt != 0.0) add_scaled(fin, 4, ab, czt);

  // Products of an x tail and a y tail of two different points, the second-order part of the
  // minors. Each belongs to the z of the third point, and the sign follows the minor: axt * byt is
  // positive in ab, and axt * cyt is negative in ca.
  if (axt != 0.0) {
    if (byt != 0.0) add_cross_term(fin, axt, byt, cz, czt);
    if (cyt != 0.0) add_cross_term(fin, -axt, cyt, bz, bzt);
  }
  if (bxt != 0.0) {
    if (cyt != 0.0) add_cross_term(fin, bxt, cyt, az, azt);
    if (ayt != 0.0) add_cross_term(fin, -bxt, ayt, cz, czt);
  }
  if (cxt != 0.0) {
    if (ayt != 0.0) add_cross_term(fin, cxt, ayt, bz, bzt);
    if (byt != 0.0) add_cross_term(fin, -cxt, byt, az, azt);
  }

  // The last group: the first-order changes of the minors times the z tails. With it the sum
  // equals the determinant exactly.
  if (azt != 0.0) add_scaled(fin, bctlen, bct, azt);
  if (bzt != 0.0) add_scaled(fin, catlen, cat, bzt);
  if (czt != 0.0) add_scaled(fin, abtlen, abt, czt);

  return fin.top();
}

double orient3d(const double* pa, const double* pb, const double* pc, const double* pd) {
  double ax = pa[0] - pd[0], bx = pb[0] - pd[0], cx = pc[0] - pd[0];
  double ay = pa[1] - pd[1], by = pb[1] - pd[1], cy = pc[1] - pd[1];
  double az = pa[2] - pd[2], bz = pb[2] - pd[2], cz = pc[2] - pd[2];

  double bxcy = bx * cy, cxby = cx * by;
  double cxay = cx * ay, axcy = ax * cy;
  double axby = ax * by, bxay = bx * ay;

  double det = (az * (bxcy - cxby) + bz * (cxay - axcy)) + cz * (axby - bxay);
  // The determinant's formula with each product made positive. It measures how large the rounding
  // errors can be, and so the bound grows with the coordinates and not with the result.
  double permanent = ((absolute(bxcy) + absolute(cxby)) * absolute(az) +
                      (absolute(cxay) + absolute(axcy)) * absolute(bz)) +
                     (absolute(axby) + absolute(bxay)) * absolute(cz);
  double errbound = o3derrboundA * permanent;
  // The comparison is strict. Four equal points give det = 0 and errbound = 0, which passes to
  // orient3dadapt, where the first test with >= returns the 0.
  if (det > errbound || -det > errbound) return det;
  return orient3dadapt(pa, pb, pc, pd, permanent);
}

// ---------------------------------------------------------------------------
// In-circle.

double incirclefast(const double* pa, const double* pb, const double* pc, const double* pd) {
  // Positive when pd lies inside the circle through pa, pb, pc given counterclockwise. For (1,0),
  // (0,1), (-1,0) and pd at the origin, la, lb, lc, ab and bc are 1 and ca is 0, so the result is
  // 2. Clockwise points give the opposite sign.
  double ax = pa[0] - pd[0], ay = pa[1] - pd[1];
  double bx = pb[0] - pd[0], by = pb[1] - pd[1];
  double cx = pc[0] - pd[0], cy = pc[1] - pd[1];
  double ab = ax * by - bx * ay;
  double bc = bx * cy - cx * by;
  double ca = cx * ay - ax * cy;
  double la = ax * ax + ay * ay;
  double lb = bx * bx + by * by;
  double lc = cx * cx + cy * cy;
  return (la * bc + lb * ca) + lc * ab;
}

double incircleexact(const double* pa, const double* pb, const double* pc, const double* pd) {
  xy_minors m(pa, pb, pc, pd);
  const double *cda = m.cda, *dab = m.dab, *abc = m.abc, *bcd = m.bcd;
  const int cdalen = m.cdalen, dablen = m.dablen, abclen = m.abclen, bcdlen = m.bcdlen;

  // The lifted term of one point: N * (x*sx + y*sy) for the signed factors.
  auto lifted = [](int nlen, const double* n, double x, double sx, double y, double sy,
                   double* out) {
    // Two scalings take 12 components to 24 and then 48, and x and y together give at most 96. The
    // sign of the term sits in the second factor, so no separate negation is needed.
    double t24[24], tx[48], ty[48];
    int tlen = scale(nlen, n, x, t24);
    int xlen = scale(tlen, t24, sx, tx);
    tlen = scale(nlen, n, y, t24);
    int ylen = scale(tlen, t24, sy, ty);
    return add(xlen, tx, ylen, ty, out);
  };
  double adet[96], bdet[96], cdet[96], ddet[96], abdet[192], cddet[192], deter[384];
  int alen = lifted(bcdlen, bcd, pa[0], pa[0], pa[1], pa[1], adet);
  int blen = lifted(cdalen, cda, pb[0], -pb[0], pb[1], -pb[1], bdet);
  int clen = lifted(dablen, dab, pc[0], pc[0], pc[1], pc[1], cdet);
  int dlen = lifted(abclen, abc, pd[0], -pd[0], pd[1], -pd[1], ddet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  int cdlen = add(clen, cdet, dlen, ddet, cddet);
  int deterlen = add(ablen, abdet, cdlen, cddet, deter);
  return deter[deterlen - 1];
}

double incircleslow(const double* pa, const double* pb, const double* pc, const double* pd) {
  double ax, axt, ay, ayt, bx, bxt, by, byt, cx, cxt, cy, cyt;
  two_diff(pa[0], pd[0], ax, axt);
  two_diff(pa[1], pd[1], ay, ayt);
  two_diff(pb[0], pd[0], bx, bxt);
  two_diff(pb[1], pd[1], by, byt);
  two_diff(pc[0], pd[0], cx, cxt);
  two_diff(pc[1], pd[1], cy, cyt);

  double kab[8], kba[8], kbc[8], kcb[8], kca[8], kac[8];
  // The second product of each pair gets its y negated, so a plain sum of the two forms the minor
  // exactly in at most 16 components.
  two_two_product(ax, axt, by, byt, kab);
  two_two_product(bx, bxt, -ay, -ayt, kba);
  two_two_product(bx, bxt, cy, cyt, kbc);
  two_two_product(cx, cxt, -by, -byt, kcb);
  two_two_product(cx, cxt, ay, ayt, kca);
  two_two_product(ax, axt, -cy, -cyt, kac);

  // T * (h + t)^2, exactly, for T of at most 16 components.
  auto square_term = [](int tlen, const double* tt, double h, double t, double* out) {
    // The square is built as h*h + 2*h*t + t*t. T * t is formed once and scaled by h and by t, so
    // t32 must not be reused between those two scalings. The lengths are 64 + 64 = 128, then 192.
    double t32[32], x1[64], x2[64], x3[64], x12[128];
    int len32 = scale(tlen, tt, h, t32);
    int x1len = scale(len32, t32, h, x1);
    len32 = scale(tlen, tt, t, t32);
    int x2len = scale(len32, t32, h, x2);
    double_all(x2len, x2);
    int x3len = scale(len32, t32, t, x3);
    int x12len = add(x1len, x1, x2len, x2, x12);
    return add(x12len, x12, x3len, x3, out);
  };
  // The lifted term of one point: (m1 + m2) * ((px + pxt)^2 + (py + pyt)^2).
  auto lifted = [&](const double* m1, const double* m2, double px, double pxt, double py,
                    double pyt, double* out) {
    double t16[16], xs[192], ys[192];
    int tlen = add(8, m1, 8, m2, t16);
    int xlen = square_term(tlen, t16, px, pxt, xs);
    int ylen = square_term(tlen, t16, py, pyt, ys);
    return add(xlen, xs, ylen, ys, out);
  };
  // Two squares of 192 make a term of 384. The three terms add up to 768 and then 1152.
  double adet[384], bdet[384], cdet[384], abdet[768], deter[1152];
  int alen = lifted(kbc, kcb, ax, axt, ay, ayt, adet);
  int blen = lifted(kca, kac, bx, bxt, by, byt, bdet);
  int clen = lifted(kab, kba, cx, cxt, cy, cyt, cdet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  int deterlen = add(ablen, abdet, clen, cdet, deter);
  return deter[deterlen - 1];
}

namespace {

// Ga of incircleadapt's second stage: m * (x^2 + y^2), exactly.
QP_INLINE int lift_minor(const double* m, double x, double y, double* out) {
  // The length goes from 4 to 8 to 16 for each coordinate, so out must have room for 32
  // components.
  double t8[8], tx[16], ty[16];
  int len8 = scale(4, m, x, t8);
  int xlen = scale(len8, t8, x, tx);
  len8 = scale(4, m, y, t8);
  int ylen = scale(len8, t8, y, ty);
  return add(xlen, tx, ylen, ty, out);
}

// One first-order term of incircleadapt's exact completion:
// F += t*(2u*M + v*S1 - w*S2), keeping Mt = M*t for the second-order terms.
QP_INLINE int add_first_order(Accumulator& fin, const double* m, double t, double u,
                              const double* s1, double v, const double* s2, double w,
                              double* mt) {
  // The three parts have at most 16 components each, so g needs 48. Negating w puts the minus sign
  // into the scaling. The length returned belongs to mt, and the caller must keep both for the
  // second-order terms.
  double t8[8], g1[16], g2[16], g3[16], g12[32], g[48];
  int mtlen = scale(4, m, t, mt);
  int g1len = scale(mtlen, mt, u + u, g1);
  int len8 = scale(4, s1, t, t8);
  int g2len = scale(len8, t8, v, g2);
  len8 = scale(4, s2, t, t8);
  int g3len = scale(len8, t8, -w, g3);
  int g12len = add(g1len, g1, g2len, g2, g12);
  int glen = add(g3len, g3, g12len, g12, g);
  fin.add(glen, g);
  return mtlen;
}

// The second-order terms of one tail t of point p (coordinate p):
// F += Mt*t + 2p*PT, then F += PT*t + 2p*QT + QT*t, with PT = Pp*t and
// QT = Qp*t. The two cross-square terms in between are the caller's.
struct SecondOrder {
  // The struct refers to arrays owned by the caller and must not outlive them.
  int pplen;
  const double* pp;
  int qplen;
  const double* qp;
};

QP_INLINE void add_tail_products(Accumulator& fin, const SecondOrder& so, int mtlen,
                                 const double* mt, double t, double p, double* pt, int& ptlen) {
  // Writes pt for add_tail_squares, so it has to run first for the same tail. pp has at most 8
  // components, which makes pt at most 16.
  double t16[16], t32[32], t48[48];
  ptlen = scale(so.pplen, so.pp, t, pt);
  int len16 = scale(mtlen, mt, t, t16);
  int len32 = scale(ptlen, pt, p + p, t32);
  int len48 = add(len16, t16, len32, t32, t48);
  fin.add(len48, t48);
}

QP_INLINE void add_tail_squares(Accumulator& fin, const SecondOrder& so, int ptlen,
                                const double* pt, double t, double p) {
  double qt[8], u16a[16], u16b[16], u32a[32], u32b[32], u64[64];
  // qt has at most 8 components. Its two scalings give 16 each, and with the 32 from pt the sum
  // stays within 64.
  int qtlen = scale(so.qplen, so.qp, t, qt);
  int len32a = scale(ptlen, pt, t, u32a);
  int lena = scale(qtlen, qt, p + p, u16a);
  int lenb = scale(qtlen, qt, t, u16b);
  int len32b = add(lena, u16a, lenb, u16b, u32b);
  int len64 = add(len32a, u32a, len32b, u32b, u64);
  fin.add(len64, u64);
}

// F += S * (a*b) for a four-component S.
QP_INLINE void add_square_cross(Accumulator& fin, const double* s, double a, double b) {
  double t8[8], t16[16];
  int len8 = scale(4, s, a, t8);
  int len16 = scale(len8, t8, b, t16);
  fin.add(len16, t16);
}

}  // namespace

double incircleadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     double permanent) {
  // The longest sum: 96 from the first stage and 6 * 48 of first order make 384. Each x tail can
  // add 48 + 16 + 16 + 64 = 144 and each y tail 48 + 64 = 112, so three of both add 768. The total
  // is 1152.
  double fin1[1152], fin2[1152];
  double ax = pa[0] - pd[0], bx = pb[0] - pd[0], cx = pc[0] - pd[0];
  double ay = pa[1] - pd[1], by = pb[1] - pd[1], cy = pc[1] - pd[1];

  double bc[4], ca[4], ab[4], adet[32], bdet[32], cdet[32], abdet[64];
  product_diff(bx, cy, cx, by, bc);
  int alen = lift_minor(bc, ax, ay, adet);
  product_diff(cx, ay, ax, cy, ca);
  int blen = lift_minor(ca, bx, by, bdet);
  product_diff(ax, by, bx, ay, ab);
  int clen = lift_minor(ab, cx, cy, cdet);
  int ablen = add(alen, adet, blen, bdet, abdet);
  Accumulator fin{fin1, fin2, 0};
  fin.len = add(ablen, abdet, clen, cdet, fin1);

  double det = estimate(fin.len, fin.cur);
  double errbound = iccerrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double axt = two_diff_tail(pa[0], pd[0], ax);
  double ayt = two_diff_tail(pa[1], pd[1], ay);
  double bxt = two_diff_tail(pb[0], pd[0], bx);
  double byt = two_diff_tail(pb[1], pd[1], by);
  double cxt = two_diff_tail(pc[0], pd[0], cx);
  double cyt = two_diff_tail(pc[1], pd[1], cy);
  // Nothing was lost in the offsets, so the exact sum already describes the original points.
  if (axt == 0.0 && bxt == 0.0 && cxt == 0.0 && ayt == 0.0 && byt == 0.0 && cyt == 0.0) {
    return det;
  }

  errbound = iccerrboundC * permanent + resulterrbound * absolute(det);
  // A product rule: the lifted length times the change of the minor, plus the change of the
  // length, 2 * (ax * axt + ay * ayt), times the minor. Higher orders are left to the bound above.
  double ta = (ax * ax + ay * ay) * ((bx * cyt + cy * bxt) - (by * cxt + cx * byt)) +
              2.0 * (ax * axt + ay * ayt) * (bx * cy - by * cx);
  double tb = (bx * bx + by * by) * ((cx * ayt + ay * cxt) - (cy * axt + ax * cyt)) +
              2.0 * (bx * bxt + by * byt) * (cx * ay - cy * ax);
  double tc = (cx * cx + cy * cy) * ((ax * byt + by * axt) - (ay * bxt + bx * ayt)) +
              2.0 * (cx * cxt + cy * cyt) * (ax * by - ay * bx);
  det += (ta + tb) + tc;
  if (det >= errbound || -det >= errbound) return det;

  // Exact completion. The squares are formed only where a later term reads them.
  double sa[4], sb[4], sc[4];
  // sa is read for the tails of b and c but not for those of a, and the other two follow the same
  // pattern. A square that is skipped stays uninitialized, so these conditions must change
  // together with the terms that read it.
  if (bxt != 0.0 || byt != 0.0 || cxt != 0.0 || cyt != 0.0) square_sum(ax, ay, sa);
  if (cxt != 0.0 || cyt != 0.0 || axt != 0.0 || ayt != 0.0) square_sum(bx, by, sb);
  if (axt != 0.0 || ayt != 0.0 || bxt != 0.0 || byt != 0.0) square_sum(cx, cy, sc);

  double axtbc[8], aytbc[8], bxtca[8], bytca[8], cxtab[8], cytab[8];
  int axtbclen = 0, aytbclen = 0, bxtcalen = 0, bytcalen = 0, cxtablen = 0, cytablen = 0;
  // Beside adding its term, each call leaves minor * tail in the last array. second_order reads
  // such an array only when the same tail is nonzero, so the ones skipped here are never read.
  if (axt != 0.0) axtbclen = add_first_order(fin, bc, axt, ax, sc, by, sb, cy, axtbc);
  if (ayt != 0.0) aytbclen = add_first_order(fin, bc, ayt, ay, sb, cx, sc, bx, aytbc);
  if (bxt != 0.0) bxtcalen = add_first_order(fin, ca, bxt, bx, sa, cy, sc, ay, bxtca);
  if (byt != 0.0) bytcalen = add_first_order(fin, ca, byt, by, sc, ax, sa, cx, bytca);
  if (cxt != 0.0) cxtablen = add_first_order(fin, ab, cxt, cx, sb, ay, sa, by, cxtab);
  if (cyt != 0.0) cytablen = add_first_order(fin, ab, cyt, cy, sa, bx, sb, ax, cytab);

  // Second-order terms of point p with its neighbours q and r.
  auto second_order = [&](double px, double pxt, double py, double pyt, double qx, double qxt,
                          double qy, double qyt, double rx, double rxt, double ry, double ryt,
                          const double* sq, const double* sr, int mxlen, const double* mx,
                          int mylen, const double* my) {
    if (pxt == 0.0 && pyt == 0.0) return;
    double pp[8], qp[4], u[4], v[4];
    // Starts with length 1 for both expansions, which suits the single 0.0 written when the
    // neighbours have no tails. Otherwise the lengths are replaced below.
    SecondOrder so{1, pp, 1, qp};
    if (qxt != 0.0 || qyt != 0.0 || rxt != 0.0 || ryt != 0.0) {
      // pp becomes the first-order change of the neighbours' minor, (qxt * ry + qx * ryt) - (rxt *
      // qy + rx * qyt), and qp its second-order part. The minus sign is carried by -qy and -qyt.
      product_sum(qxt, ry, qx, ryt, u);
      product_sum(rxt, -qy, rx, -qyt, v);
      so.pplen = add(4, u, 4, v, pp);
      product_diff(qxt, ryt, rxt, qyt, qp);
      so.qplen = 4;
    } else {
      pp[0] = 0.0;
      qp[0] = 0.0;
    }
    double pt[16];
    int ptlen;
    if (pxt != 0.0) {
      add_tail_products(fin, so, mxlen, mx, pxt, px, pt, ptlen);
      if (qyt != 0.0) add_square_cross(fin, sr, pxt, qyt);
      if (ryt != 0.0) add_square_cross(fin, sq, -pxt, ryt);
      add_tail_squares(fin, so, ptlen, pt, pxt, px);
    }
    // No cross-square terms are needed here. A product of this y tail with a neighbour's x tail is
    // added by that neighbour's call, in its x branch, and adding it again would count it twice.
    if (pyt != 0.0) {
      add_tail_products(fin, so, mylen, my, pyt, py, pt, ptlen);
      add_tail_squares(fin, so, ptlen, pt, pyt, py);
    }
  };
  // The calls turn a, b, c in a circle. The squares sq and sr and the kept products have to turn
  // with them: for a, the neighbours are b and c, with sb, sc and the products of bc.
  second_order(ax, axt, ay, ayt, bx, bxt, by, byt, cx, cxt, cy, cyt, sb, sc, axtbclen, axtbc,
               aytbclen, aytbc);
  second_order(bx, bxt, by, byt, cx, cxt, cy, cyt, ax, axt, ay, ayt, sc, sa, bxtcalen, bxtca,
               bytcalen, bytca);
  second_order(cx, cxt, cy, cyt, ax, axt, ay, ayt, bx, bxt, by, byt, sa, sb, cxtablen, cxtab,
               cytablen, cytab);
  return fin.top();
}

double incircle(const double* pa, const double* pb, const double* pc, const double* pd) {
  double ax = pa[0] - pd[0], bx = pb[0] - pd[0], cx = pc[0] - pd[0];
  double ay = pa[1] - pd[1], by = pb[1] - pd[1], cy = pc[1] - pd[1];

  double bxcy = bx * cy, cxby = cx * by;
  double la = ax * ax + ay * ay;
  double cxay = cx * ay, axcy = ax * cy;
  double lb = bx * bx + by * by;
  double axby = ax * by, bxay = bx * ay;
  double lc = cx * cx + cy * cy;

  double det = (la * (bxcy - cxby) + lb * (cxay - axcy)) + lc * (axby - bxay);
  // The lifted lengths la, lb and lc are sums of squares and cannot be negative, so only the
  // planar products need their absolute values.
  double permanent = ((absolute(bxcy) + absolute(cxby)) * la +
                      (absolute(cxay) + absolute(axcy)) * lb) +
                     (absolute(axby) + absolute(bxay)) * lc;
  double errbound = iccerrboundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return incircleadapt(pa, pb, pc, pd, permanent);
}

// ---------------------------------------------------------------------------
// In-sphere.

namespace {

// The offsets of four points from a fifth and the rounded planar minors with
// their products, shared by the plain evaluation and the filter.
struct SphereOffsets {
  // The single products are kept beside the minors because insphere needs their magnitudes for its
  // bound. A minor alone would not do: its two products may be large and nearly cancel.
  double ax, ay, az, bx, by, bz, cx, cy, cz, dx, dy, dz;
  double axby, bxay, bxcy, cxby, cxdy, dxcy, dxay, axdy, axcy, cxay, bxdy, dxby;
  double ab, bc, cd, da, ac, bd;
  double ka, kb, kc, kd;
  double la, lb, lc, ld;
  double det;
};

QP_INLINE void sphere_determinant(const double* pa, const double* pb, const double* pc,
                                  const double* pd, const double* pe, SphereOffsets& o) {
  o.ax = pa[0] - pe[0];
  o.ay = pa[1] - pe[1];
  o.az = pa[2] - pe[2];
  o.bx = pb[0] - pe[0];
  o.by = pb[1] - pe[1];
  o.bz = pb[2] - pe[2];
  o.cx = pc[0] - pe[0];
  o.cy = pc[1] - pe[1];
  o.cz = pc[2] - pe[2];
  o.dx = pd[0] - pe[0];
  o.dy = pd[1] - pe[1];
  o.dz = pd[2] - pe[2];

  o.axby = o.ax * o.by;
  o.bxay = o.bx * o.ay;
  o.ab = o.axby - o.bxay;
  o.bxcy = o.bx * o.cy;
  o.cxby = o.cx * o.by;
  o.bc = o.bxcy - o.cxby;
  o.cxdy = o.cx * o.dy;
  o.dxcy = o.dx * o.cy;
  o.cd = o.cxdy - o.dxcy;
  o.dxay = o.dx * o.ay;
  o.axdy = o.ax * o.dy;
  o.da = o.dxay - o.axdy;
  o.axcy = o.ax * o.cy;
  o.cxay = o.cx * o.ay;
  o.ac = o.axcy - o.cxay;
  o.bxdy = o.bx * o.dy;
  o.dxby = o.dx * o.by;
  o.bd = o.bxdy - o.dxby;

  // Each cofactor leaves out the point in its name and combines the planar minors of the other
  // three with their z offsets.
  o.ka = (o.bz * o.cd - o.cz * o.bd) + o.dz * o.bc;
  o.kb = (o.cz * o.da + o.dz * o.ac) + o.az * o.cd;
  o.kc = (o.dz * o.ab + o.az * o.bd) + o.bz * o.da;
  o.kd = (o.az * o.bc - o.bz * o.ac) + o.cz * o.ab;

  o.la = (o.ax * o.ax + o.ay * o.ay) + o.az * o.az;
  o.lb = (o.bx * o.bx + o.by * o.by) + o.bz * o.bz;
  o.lc = (o.cx * o.cx + o.cy * o.cy) + o.cz * o.cz;
  o.ld = (o.dx * o.dx + o.dy * o.dy) + o.dz * o.dz;

  // Positive when pe lies inside the sphere and orient3d of the other four is positive. For
  // (1,0,0), (0,1,0), (0,0,1), (-1,0,0) and pe at the origin, ka = -1, kb = kc = 0, kd = 1 and the
  // lengths are 1, so det = 1 + 1 = 2.
  o.det = (o.ld * o.kd - o.lc * o.kc) + (o.lb * o.kb - o.la * o.ka);
}

}  // namespace

double inspherefast(const double* pa, const double* pb, const double* pc, const double* pd,
                    const double* pe) {
  // The determinant alone, without a bound, so its sign is not reliable for points close to a
  // common sphere.
  SphereOffsets o;
  sphere_determinant(pa, pb, pc, pd, pe, o);
  return o.det;
}

double insphereexact(const double* pa, const double* pb, const double* pc, const double* pd,
                     const double* pe) {
  // Ten planar minors, one for each pair of the five points, in the original coordinates. As no
  // offset from pe is taken, there are no tails to follow.
  double ab[4], bc[4], cd[4], de[4], ea[4], ac[4], bd[4], ce[4], da[4], eb[4];
  product_diff(pa[0], pb[1], pb[0], pa[1], ab);
  product_diff(pb[0], pc[1], pc[0], pb[1], bc);
  product_diff(pc[0], pd[1], pd[0], pc[1], cd);
  product_diff(pd[0], pe[1], pe[0], pd[1], de);
  product_diff(pe[0], pa[1], pa[0], pe[1], ea);
  product_diff(pa[0], pc[1], pc[0], pa[1], ac);
  product_diff(pb[0], pd[1], pd[0], pb[1], bd);
  product_diff(pc[0], pe[1], pe[0], pc[1], ce);
  product_diff(pd[0], pa[1], pa[0], pd[1], da);
  product_diff(pe[0], pb[1], pb[0], pe[1], eb);

  // A three-point term: m1*f1 + m2*f2 + m3*f3, the last added to the first two.
  auto three = [](const double* m1, double f1, const double* m2, double f2, const double* m3,
                  double f3, double* out) {
    // Three scaled minors of 8 components make 24. t8a is used again for the third, which is
    // possible because the first two are already summed in t16.
    double t8a[8], t8b[8], t16[16];
    int alen = scale(4, m1, f1, t8a);
    int blen = scale(4, m2, f2, t8b);
    int len16 = add(alen, t8a, blen, t8b, t16);
    alen = scale(4, m3, f3, t8a);
    return add(alen, t8a, len16, t16, out);
  };
  double abc[24], bcd[24], cde[24], dea[24], eab[24], abd[24], bce[24], cda[24], deb[24],
      eac[24];
  int abclen = three(bc, pa[2], ac, -pb[2], ab, pc[2], abc);
  int bcdlen = three(cd, pb[2], bd, -pc[2], bc, pd[2], bcd);
  int cdelen = three(de, pc[2], ce, -pd[2], cd, pe[2], cde);
  int dealen = three(ea, pd[2], da, -pe[2], de, pa[2], dea);
  int eablen = three(ab, pe[2], eb, -pa[2], ea, pb[2], eab);
  int abdlen = three(bd, pa[2], da, pb[2], ab, pd[2], abd);
  int bcelen = three(ce, pb[2], eb, pc[2], bc, pe[2], bce);
  int cdalen = three(da, pc[2], ac, pd[2], cd, pa[2], cda);
  int deblen = three(eb, pd[2], bd, pe[2], de, pb[2], deb);
  int eaclen = three(ac, pe[2], ce, pa[2], ea, pc[2], eac);

  // A four-point term first + second - third - fourth, lifted with point p.
  auto lifted = [](int l1, const double* t1, int l2, const double* t2, int l3, const double* t3,
                   int l4, const double* t4, const double* p, double* out) {
    // The terms to subtract are summed first and negated once. The lengths run 48, 96, 192 and 384
    // for each coordinate, and the three coordinates together reach 1152.
    double u[48], w[48], j[96], t192[192], vx[384], vy[384], vz[384], xy[768];
    int ulen = add(l1, t1, l2, t2, u);
    int wlen = add(l3, t3, l4, t4, w);
    negate(wlen, w);
    int jlen = add(ulen, u, wlen, w, j);
    int len192 = scale(jlen, j, p[0], t192);
    int xlen = scale(len192, t192, p[0], vx);
    len192 = scale(jlen, j, p[1], t192);
    int ylen = scale(len192, t192, p[1], vy);
    len192 = scale(jlen, j, p[2], t192);
    int zlen = scale(len192, t192, p[2], vz);
    int xylen = add(xlen, vx, ylen, vy, xy);
    return add(xylen, xy, zlen, vz, out);
  };
  double adet[1152], bdet[1152], cdet[1152], ddet[1152], edet[1152];
  int alen = lifted(cdelen, cde, bcelen, bce, deblen, deb, bcdlen, bcd, pa, adet);
  int blen = lifted(dealen, dea, cdalen, cda, eaclen, eac, cdelen, cde, pb, bdet);
  int clen = lifted(eablen, eab, deblen, deb, abdlen, abd, dealen, dea, pc, cdet);
  int dlen = lifted(abclen, abc, eaclen, eac, bcelen, bce, eablen, eab, pd, ddet);
  int elen = lifted(bcdlen, bcd, abdlen, abd, cdalen, cda, abclen, abc, pe, edet);

  // Five terms of 1152 give 5760. The fifth point is added to c and d first, so the final sum
  // joins 2304 and 3456 components.
  double abdet[2304], cddet[2304], cdedet[3456], deter[5760];
  int ablen = add(alen, adet, blen, bdet, abdet);
  int cdlen = add(clen, cdet, dlen, ddet, cddet);
  int cdelen_sum = add(cdlen, cddet, elen, edet, cdedet);
  int deterlen = add(ablen, abdet, cdelen_sum, cdedet, deter);
  return deter[deterlen - 1];
}

double insphereslow(const double* pa, const double* pb, const double* pc, const double* pd,
                    const double* pe) {
  double ax, axt, ay, ayt, az, azt, bx, bxt, by, byt, bz, bzt;
  double cx, cxt, cy, cyt, cz, czt, dx, dxt, dy, dyt, dz, dzt;
  two_diff(pa[0], pe[0], ax, axt);
  two_diff(pa[1], pe[1], ay, ayt);
  two_diff(pa[2], pe[2], az, azt);
  two_diff(pb[0], pe[0], bx, bxt);
  two_diff(pb[1], pe[1], by, byt);
  two_diff(pb[2], pe[2], bz, bzt);
  two_diff(pc[0], pe[0], cx, cxt);
  two_diff(pc[1], pe[1], cy, cyt);
  two_diff(pc[2], pe[2], cz, czt);
  two_diff(pd[0], pe[0], dx, dxt);
  two_diff(pd[1], pe[1], dy, dyt);
  two_diff(pd[2], pe[2], dz, dzt);

  // The exact minor (px + pxt)(qy + qyt) - (qx + qxt)(py + pyt).
  auto minor = [](double px, double pxt, double py, double pyt, double qx, double qxt,
                  double qy, double qyt, double* out) {
    // Two products of 8 components, the second made negative through -py and -pyt, give a minor of
    // at most 16.
    double p8[8], q8[8];
    two_two_product(px, pxt, qy, qyt, p8);
    two_two_product(qx, qxt, -py, -pyt, q8);
    return add(8, p8, 8, q8, out);
  };
  double ab[16], bc[16], cd[16], da[16], ac[16], bd[16];
  int ablen = minor(ax, axt, ay, ayt, bx, bxt, by, byt, ab);
  int bclen = minor(bx, bxt, by, byt, cx, cxt, cy, cyt, bc);
  int cdlen = minor(cx, cxt, cy, cyt, dx, dxt, dy, dyt, cd);
  int dalen = minor(dx, dxt, dy, dyt, ax, axt, ay, ayt, da);
  int aclen = minor(ax, axt, ay, ayt, cx, cxt, cy, cyt, ac);
  int bdlen = minor(bx, bxt, by, byt, dx, dxt, dy, dyt, bd);

  // minor * (s*h + s*t), exactly.
  auto zterm = [](int mlen, const double* m, double h, double t, double* out) {
    double t32a[32], t32b[32];
    int alen = scale(mlen, m, h, t32a);
    int blen = scale(mlen, m, t, t32b);
    return add(alen, t32a, blen, t32b, out);
  };
  // The signed cofactor from its three terms, the third added to the first two.
  auto cofactor = [&](int m1len, const double* m1, double h1, double t1, int m2len,
                      const double* m2, double h2, double t2, int m3len, const double* m3,
                      double h3, double t3, double* out) {
    // A minor of 16 grows to 32 with each part of z and to 64 with both. Three such terms give
    // 192, the size of v.
    double e1[64], e2[64], e3[64], u[128];
    int e1len = zterm(m1len, m1, h1, t1, e1);
    int e2len = zterm(m2len, m2, h2, t2, e2);
    int e3len = zterm(m3len, m3, h3, t3, e3);
    int ulen = add(e1len, e1, e2len, e2, u);
    return add(e3len, e3, ulen, u, out);
  };
  // V * (h + t)^2, exactly.
  auto square_term = [](int vlen, const double* v, double h, double t, double* out) {
    // v * t is formed once and serves both the middle and the last part of the square. From 192
    // components each part reaches 768, and the three parts together 2304.
    double h1[384], h2[768], j1[384], j2[768], j3[768], r1[1536];
    int h1len = scale(vlen, v, h, h1);
    int h2len = scale(h1len, h1, h, h2);
    int j1len = scale(vlen, v, t, j1);
    int j2len = scale(j1len, j1, h, j2);
    double_all(j2len, j2);
    int j3len = scale(j1len, j1, t, j3);
    int r1len = add(h2len, h2, j2len, j2, r1);
    return add(r1len, r1, j3len, j3, out);
  };
  // The lifted term of one point: V * ((x + xt)^2 + (y + yt)^2 + (z + zt)^2).
  auto lifted = [&](int vlen, const double* v, double x, double xt, double y, double yt,
                    double z, double zt, double* out) {
    double rx[2304], ry[2304], rz[2304], xy[4608];
    int rxlen = square_term(vlen, v, x, xt, rx);
    int rylen = square_term(vlen, v, y, yt, ry);
    int rzlen = square_term(vlen, v, z, zt, rz);
    int xylen = add(rxlen, rx, rylen, ry, xy);
    return add(rzlen, rz, xylen, xy, out);
  };

  double v[192];
  double adet[6912], bdet[6912], cdet[6912], ddet[6912];
  // v is filled anew for each point and must be lifted before the next cofactor overwrites it. The
  // signs on the z offsets and their tails have to agree, or the pair no longer stands for one
  // number.
  int vlen = cofactor(cdlen, cd, -bz, -bzt, bdlen, bd, cz, czt, bclen, bc, -dz, -dzt, v);
  int alen = lifted(vlen, v, ax, axt, ay, ayt, az, azt, adet);
  vlen = cofactor(dalen, da, cz, czt, aclen, ac, dz, dzt, cdlen, cd, az, azt, v);
  int blen = lifted(vlen, v, bx, bxt, by, byt, bz, bzt, bdet);
  vlen = cofactor(ablen, ab, -dz, -dzt, bdlen, bd, -az, -azt, dalen, da, -bz, -bzt, v);
  int clen = lifted(vlen, v, cx, cxt, cy, cyt, cz, czt, cdet);
  vlen = cofactor(bclen, bc, az, azt, aclen, ac, -bz, -bzt, ablen, ab, cz, czt, v);
  int dlen = lifted(vlen, v, dx, dxt, dy, dyt, dz, dzt, ddet);

  // The determinant arrays in this function hold 82944 doubles, about 660 KB, and all of them are
  // on the stack. A thread with a small stack cannot run this routine.
  double abdet[13824], cddet[13824], deter[27648];
  int abdetlen = add(alen, adet, blen, bdet, abdet);
  int cddetlen = add(clen, cdet, dlen, ddet, cddet);
  int deterlen = add(abdetlen, abdet, cddetlen, cddet, deter);
  return deter[deterlen - 1];
}

namespace {

// An exact cofactor of insphereadapt's second stage: (m1*f1 + m2*f2) added
// to m3*f3, then lifted with the signed squares of the point's offsets.
QP_INLINE int lifted_cofactor(const double* m1, double f1, const double* m2, double f2,
                              const double* m3, double f3, double x, double y, double z,
                              double sign, double* out) {
  // The three scaled minors give 24 components, and two more scalings take each coordinate to 96,
  // so out needs 288. The sign is applied to the second factor, which makes the squares negative
  // for a and c.
  double e1[8], e2[8], e3[8], s[16], k[24];
  int e1len = scale(4, m1, f1, e1);
  int e2len = scale(4, m2, f2, e2);
  int e3len = scale(4, m3, f3, e3);
  int slen = add(e1len, e1, e2len, e2, s);
  int klen = add(e3len, e3, slen, s, k);

  double u[48], vx[96], vy[96], vz[96], xy[192];
  int ulen = scale(klen, k, x, u);
  int xlen = scale(ulen, u, sign * x, vx);
  ulen = scale(klen, k, y, u);
  int ylen = scale(ulen, u, sign * y, vy);
  ulen = scale(klen, k, z, u);
  int zlen = scale(ulen, u, sign * z, vz);
  int xylen = add(xlen, vx, ylen, vy, xy);
  return add(xylen, xy, zlen, vz, out);
}

}  // namespace

double insphereadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     const double* pe, double permanent) {
  double ax = pa[0] - pe[0], ay = pa[1] - pe[1], az = pa[2] - pe[2];
  double bx = pb[0] - pe[0], by = pb[1] - pe[1], bz = pb[2] - pe[2];
  double cx = pc[0] - pe[0], cy = pc[1] - pe[1], cz = pc[2] - pe[2];
  double dx = pd[0] - pe[0], dy = pd[1] - pe[1], dz = pd[2] - pe[2];

  double ab[4], bc[4], cd[4], da[4], ac[4], bd[4];
  product_diff(ax, by, bx, ay, ab);
  product_diff(bx, cy, cx, by, bc);
  product_diff(cx, dy, dx, cy, cd);
  product_diff(dx, ay, ax, dy, da);
  product_diff(ax, cy, cx, ay, ac);
  product_diff(bx, dy, dx, by, bd);

  double adet[288], bdet[288], cdet[288], ddet[288];
  // The signs of the z factors follow the cofactors of sphere_determinant, with the outer sign
  // passed separately: -1 for a and c, 1 for b and d.
  int alen = lifted_cofactor(cd, bz, bd, -cz, bc, dz, ax, ay, az, -1.0, adet);
  int blen = lifted_cofactor(da, cz, ac, dz, cd, az, bx, by, bz, 1.0, bdet);
  int clen = lifted_cofactor(ab, dz, bd, az, da, bz, cx, cy, cz, -1.0, cdet);
  int dlen = lifted_cofactor(bc, az, ac, -bz, ab, cz, dx, dy, dz, 1.0, ddet);

  double abdet[576], cddet[576], fin[1152];
  int ablen = add(alen, adet, blen, bdet, abdet);
  int cdlen = add(clen, cdet, dlen, ddet, cddet);
  int finlen = add(ablen, abdet, cdlen, cddet, fin);

  // The sum is exact for the rounded offsets, and the estimate is tested against a bound for what
  // the offsets lost.
  double det = estimate(finlen, fin);
  double errbound = isperrboundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  double axt = two_diff_tail(pa[0], pe[0], ax);
  double ayt = two_diff_tail(pa[1], pe[1], ay);
  double azt = two_diff_tail(pa[2], pe[2], az);
  double bxt = two_diff_tail(pb[0], pe[0], bx);
  double byt = two_diff_tail(pb[1], pe[1], by);
  double bzt = two_diff_tail(pb[2], pe[2], bz);
  double cxt = two_diff_tail(pc[0], pe[0], cx);
  double cyt = two_diff_tail(pc[1], pe[1], cy);
  double czt = two_diff_tail(pc[2], pe[2], cz);
  double dxt = two_diff_tail(pd[0], pe[0], dx);
  double dyt = two_diff_tail(pd[1], pe[1], dy);
  double dzt = two_diff_tail(pd[2], pe[2], dz);
  // All twelve subtractions were exact, so fin is the true determinant and its estimate is
  // returned.
  if (axt == 0.0 && ayt == 0.0 && azt == 0.0 && bxt == 0.0 && byt == 0.0 && bzt == 0.0 &&
      cxt == 0.0 && cyt == 0.0 && czt == 0.0 && dxt == 0.0 && dyt == 0.0 && dzt == 0.0) {
    return det;
  }

  errbound = isperrboundC * permanent + resulterrbound * absolute(det);
  // The first-order changes of the six planar minors. Products of two tails are left out, as the
  // bound above allows for them.
  double ab_t = (ax * byt + by * axt) - (ay * bxt + bx * ayt);
  double bc_t = (bx * cyt + cy * bxt) - (by * cxt + cx * byt);
  double cd_t = (cx * dyt + dy * cxt) - (cy * dxt + dx * cyt);
  double da_t = (dx * ayt + ay * dxt) - (dy * axt + ax * dyt);
  double ac_t = (ax * cyt + cy * axt) - (ay * cxt + cx * ayt);
  double bd_t = (bx * dyt + dy * bxt) - (by * dxt + dx * byt);

  double la = (ax * ax + ay * ay) + az * az;
  double lb = (bx * bx + by * by) + bz * bz;
  double lc = (cx * cx + cy * cy) + cz * cz;
  double ld = (dx * dx + dy * dy) + dz * dz;
  // Half the change of the lifted length. The factor 2 from the square is applied once, to c2,
  // when det is corrected.
  double la_t = (ax * axt + ay * ayt) + az * azt;
  double lb_t = (bx * bxt + by * byt) + bz * bzt;
  double lc_t = (cx * cxt + cy * cyt) + cz * czt;
  double ld_t = (dx * dxt + dy * dyt) + dz * dzt;

  // The top component of each exact minor stands in for the whole. That is accurate enough here,
  // since these cofactors are multiplied by tails.
  double ka_top = (bz * cd[3] - cz * bd[3]) + dz * bc[3];
  double kb_top = (cz * da[3] + dz * ac[3]) + az * cd[3];
  double kc_top = (dz * ab[3] + az * bd[3]) + bz * da[3];
  double kd_top = (az * bc[3] - bz * ac[3]) + cz * ab[3];
  // The change of a cofactor has two sources: the changed minors with the rounded z offsets, and
  // the z tails with the minors.
  double ka_t = ((bz * cd_t - cz * bd_t) + dz * bc_t) + ((bzt * cd[3] - czt * bd[3]) + dzt * bc[3]);
  double kb_t = ((cz * da_t + dz * ac_t) + az * cd_t) + ((czt * da[3] + dzt * ac[3]) + azt * cd[3]);
  double kc_t = ((dz * ab_t + az * bd_t) + bz * da_t) + ((dzt * ab[3] + azt * bd[3]) + bzt * da[3]);
  double kd_t = ((az * bc_t - bz * ac_t) + cz * ab_t) + ((azt * bc[3] - bzt * ac[3]) + czt * ab[3]);

  double c1 = (lb * kb_t + ld * kd_t) - (la * ka_t + lc * kc_t);
  double c2 = (lb_t * kb_top + ld_t * kd_top) - (la_t * ka_top + lc_t * kc_top);
  det += c1 + 2.0 * c2;
  if (det >= errbound || -det >= errbound) return det;

  // The expansion in fin is not completed, unlike in the other adaptive routines. The last stage
  // starts again from the original coordinates, so its cost comes on top of the stages above.
  return insphereexact(pa, pb, pc, pd, pe);
}

double insphere(const double* pa, const double* pb, const double* pc, const double* pd,
                const double* pe) {
  SphereOffsets o;
  sphere_determinant(pa, pb, pc, pd, pe, o);

  double abz = absolute(o.az), bbz = absolute(o.bz), cbz = absolute(o.cz), dbz = absolute(o.dz);
  double sab = absolute(o.axby) + absolute(o.bxay);
  double sbc = absolute(o.bxcy) + absolute(o.cxby);
  double scd = absolute(o.cxdy) + absolute(o.dxcy);
  double sda = absolute(o.dxay) + absolute(o.axdy);
  double sac = absolute(o.axcy) + absolute(o.cxay);
  double sbd = absolute(o.bxdy) + absolute(o.dxby);
  // ma to md repeat the cofactors ka to kd with magnitudes in place of signed values, so each
  // minor here must stand beside the same z offset as there.
  double ma = (scd * bbz + sbd * cbz) + sbc * dbz;
  double mb = (sda * cbz + sac * dbz) + scd * abz;
  double mc = (sab * dbz + sbd * abz) + sda * bbz;
  double md = (sbc * abz + sac * bbz) + sab * cbz;
  double permanent = ((ma * o.la + mb * o.lb) + mc * o.lc) + md * o.ld;

  double errbound = isperrboundA * permanent;
  // For most ordinary input this test decides and nothing exact is computed. The value returned is
  // rounded, but its sign is certain, because the error cannot exceed errbound.
  if (o.det > errbound || -o.det > errbound) return o.det;
  return insphereadapt(pa, pb, pc, pd, pe, permanent);
}

}  // namespace QEMBRA_NS
