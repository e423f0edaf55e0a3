// Mathematical functions against independent long-double oracles: closed
// forms with log1p/expm1 away from their cancellations, exact Bernoulli
// numbers near zero, and central differences for derivatives.
#include "stdsys/mathext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stdsys/tests/dbgcapture.h"

namespace {

// Compares the double results of the mathext functions with values worked out in long double by
// other formulas, so that an error common to both is unlikely. The oracles switch between a series
// and a closed form according to where each keeps its digits, and rel_error turns the difference
// into one number to hold against a tolerance. Derivatives are checked a second way, by the slope
// of the function itself. Tests of the functions that need it call init() first, mostly from a
// fixture's SetUp.
typedef long double LD;

void init() { ld_init_mathext(); }

double rel_error(double got, LD want) {
  // A wanted value of 0, or one below 1e-300, is compared absolutely, which avoids a division by
  // zero: got 1e-16 for 0 gives 1e-16.
  LD scale = std::fabs(want) > 1e-300L ? std::fabs(want) : 1.0L;
  return static_cast<double>(std::fabs(static_cast<LD>(got) - want) / scale);
}

// ---- polynomials ----

TEST(MathextPolynomials, TaylorAndHornerAgree) {
  double t[] = {1, 2, 3}, h[3], out = 0;
  taylor(3, t, 2, &out);
  // 1 + 2*2 + 3*2*2 = 17; the Horner form must give the same at the same point.
  EXPECT_EQ(out, 17);
  taylor2horner(3, t, h);
  horner(3, h, 2, &out);
  EXPECT_EQ(out, 17);
  double d[3], back[3];
  taylor2derivs(3, d, t);
  // A derivative is its Taylor coefficient times the factorial of its order: 3 * 2! = 6.
  EXPECT_EQ(d[2], 6);
  derivs2taylor(3, d, back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], t[i]);
  ::testing::internal::CaptureStdout();
  printcoeffs(1, d, t, h);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "#i=0 d=1.000000e+00 t=1.000000e+00 h=1.000000e+00\n");
}

TEST(MathextMeans, ArithmeticAndHarmonic) {
  EXPECT_EQ(amean(1, 4), 2.5);
  EXPECT_EQ(damean(1, 4), 0.5);
  EXPECT_EQ(hmean(1, 4), 1.6);
  // The slope is taken in the first argument: 2ab/(a+b) has the derivative 2b*b/((a+b)*(a+b)),
  // here 32/25.
  EXPECT_DOUBLE_EQ(dhmean(1, 4), 32.0 / 25);
}

// ---- logarithmic mean ----

LD lh_oracle(LD a, LD b) {
  // The mean is a*b*ln(a/b)/(a-b). Writing the logarithm as log1p(d/b) keeps its digits when a is
  // close to b; at a == b the quotient would be 0/0, so the limit a is returned.
  LD d = a - b;
  if (d == 0) return a;
  return a * b * std::log1p(d / b) / d;
}

// sum of (-r)^k/(k+2) where it converges fast, the closed form elsewhere
LD dlh_oracle(LD a, LD b) {
  // With r = (a-b)/b the slope in a is (r - ln(1+r))/(r*r). For small r the two terms of the
  // numerator nearly cancel, hence the series 1/2 - r/3 + r*r/4 - ..., which also covers a == b
  // with 1/2.
  LD d = a - b, r = d / b;
  if (std::fabs(r) < 0.1L) {
    LD s = 0;
    // Horner's scheme from the highest power down; with |r| below 0.1 the terms left out after k =
    // 60 are far below long double precision.
    for (int k = 60; k >= 0; --k) s = 1.0L / (k + 2) - r * s;
    return s;
  }
  return (d - std::log1p(r) * b) * b / (d * d);
}

struct MeanCase {
  const char* label;
  double a, b;
};

void PrintTo(const MeanCase& c, std::ostream* os) { *os << c.label; }

class MathextLogMean : public ::testing::TestWithParam<MeanCase> {};

TEST_P(MathextLogMean, MatchesTheOracleAndItsOwnSlope) {
  const MeanCase& c = GetParam();
  EXPECT_LT(rel_error(lhmean(c.a, c.b), lh_oracle(c.a, c.b)), 1e-13) << lhmean(c.a, c.b);
  EXPECT_LT(rel_error(dlhmean(c.a, c.b), dlh_oracle(c.a, c.b)), 1e-12) << dlhmean(c.a, c.b);
  // The derivative is the slope of the mean itself.
  LD h = c.a * 1e-4L;
  // Uses only lh_oracle, so a mistake in dlh_oracle's own formula cannot pass here. The step is
  // relative to a, as the cases reach from 1e-7 to 1e6.
  LD slope = (lh_oracle(c.a + h, c.b) - lh_oracle(c.a - h, c.b)) / (2 * h);
  EXPECT_LT(rel_error(dlhmean(c.a, c.b), slope), 1e-7);
}

// The pairs 1.0199 and 1.0203 lie either side of a gap of 2 percent and come again a million times
// larger. The slope depends only on the ratio a/b, so it must not change with that scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathextLogMean,
    ::testing::Values(MeanCase{"equal", 2, 2}, MeanCase{"equal_one", 1, 1},
                      MeanCase{"a_just_above_b", 1.00001, 1},
                      MeanCase{"tiny_relative_gap", 1 + 1e-9, 1},
                      MeanCase{"below_switch", 1.0199, 1}, MeanCase{"above_switch", 1.0203, 1},
                      MeanCase{"below_switch_large", 1.0199e6, 1e6},
                      MeanCase{"above_switch_large", 1.0203e6, 1e6},
                      MeanCase{"small_numbers_far_apart", 1e-6, 2e-6},
                      MeanCase{"small_numbers_tiny_gap", 1e-7, 1e-7 * (1 + 1e-6)},
                      MeanCase{"small_a_large_ratio", 1e-7, 5e-6},
                      MeanCase{"a_below_b", 0.5, 0.5 * 1.005}),
    [](const ::testing::TestParamInfo<MeanCase>& i) { return std::string(i.param.label); });

TEST(MathextMeans, LogMeanEdgeValues) {
  EXPECT_EQ(lhmean(2, 2), 2);
  EXPECT_EQ(dlhmean(1, 1), 0.5);
  EXPECT_NEAR(lhmean(1e-6, 2e-6), 2e-6 * std::log(2.0), 1e-18);
  EXPECT_NEAR(dlhmean(1e-7, 5e-6), static_cast<double>(dlh_oracle(1e-7L, 5e-6L)), 1e-12);
  // Here r = -0.98, and (-0.98 + 3.912)/0.9604 is about 3.05: far from the 0.5 that holds for
  // equal arguments.
  EXPECT_GT(dlhmean(1e-7, 5e-6), 3.0);
}

// ---- Bernoulli function ----

// B(x) = sum of B_n x^n / n! with the exact Bernoulli numbers.
const LD bernoulli_numbers[] = {1.0L,          -0.5L,          1.0L / 6,     0, -1.0L / 30, 0,
                                1.0L / 42,     0,              -1.0L / 30,   0, 5.0L / 66,  0,
                                -691.0L / 2730, 0,             7.0L / 6,     0, -3617.0L / 510, 0,
                                43867.0L / 798, 0,             -174611.0L / 330};

// The k-th derivative of B at x from its series.
LD b_series(int k, LD x) {
  // Each differentiation lowers the power and the factorial by one, leaving B_n x^(n-k)/(n-k)!,
  // and terms with n < k vanish. At x = 0 only n == k remains, so the result is B_k. Summing from
  // n = 20 down adds the small terms first.
  LD s = 0;
  for (int n = 20; n >= k; --n) {
    LD term = bernoulli_numbers[n];
    for (int i = 1; i <= n - k; ++i) term = term * x / i;
    s += term;
  }
  return s;
}

LD b_oracle(int k, LD x) {
  // The closed forms are 0/0 at x = 0 and lose digits to cancellation near it, the second
  // derivative most, as it divides by the cube of l.
  if (std::fabs(x) < 0.5L) return b_series(k, x);
  LD l = std::expm1(x), g = std::exp(x);
  if (k == 0) return x / l;
  if (k == 1) return (l - x * g) / (l * l);
  return (x * g + x - 2 * g + 2) * g / (l * l * l);
}

struct BernoulliCase {
  const char* label;
  double x;
  double tol;  // relative; the short series near |x| = 0.5 is good to 1e-9 for B''
};

void PrintTo(const BernoulliCase& c, std::ostream* os) { *os << c.label; }

class MathextBernoulli : public ::testing::TestWithParam<BernoulliCase> {
 protected:
  void SetUp() override { init(); }
};

TEST_P(MathextBernoulli, BothSignsMatchTheOracle) {
  const BernoulliCase& c = GetParam();
  for (double x : {c.x, -c.x}) {
    double bp, bm, dbp, dbm, f, df;
    bernoulli_pm(x, &bp, &bm, &dbp, &dbm);
    EXPECT_LT(rel_error(bp, b_oracle(0, x)), c.tol) << "B(" << x << ")";
    EXPECT_LT(rel_error(bm, b_oracle(0, -x)), c.tol) << "B(-" << x << ")";
    EXPECT_LT(rel_error(dbp, b_oracle(1, x)), c.tol) << "B'(" << x << ")";
    // dbm is the derivative of B taken at -x, not the derivative of B(-x) by x, which would have
    // the opposite sign.
    EXPECT_LT(rel_error(dbm, b_oracle(1, -x)), c.tol) << "B'(-" << x << ")";
    // Unlike bernoulli_pm this gives no value of B: f is the first derivative and df the second.
    dbernoulli(x, &f, &df);
    EXPECT_LT(rel_error(f, b_oracle(1, x)), c.tol) << "dbernoulli f(" << x << ")";
    EXPECT_LT(rel_error(df, b_oracle(2, x)), c.tol) << "dbernoulli df(" << x << ")";
    EXPECT_LT(dbp, 0.0);  // B is falling everywhere: no branch flips a sign
    EXPECT_GT(df, 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathextBernoulli,
    ::testing::Values(BernoulliCase{"zero", 0, 1e-15}, BernoulliCase{"small", 0.01, 1e-13},
                      BernoulliCase{"below_0_1", 0.0999999, 1e-12},
                      BernoulliCase{"at_0_1", 0.1, 1e-12},
                      BernoulliCase{"below_0_5", 0.4999999, 1e-9},
                      BernoulliCase{"at_0_5", 0.5, 1e-12}, BernoulliCase{"one", 1, 1e-12},
                      BernoulliCase{"ten", 10, 1e-12},
                      BernoulliCase{"below_far", 36.0499, 1e-12},
                      BernoulliCase{"at_far", 36.05, 1e-12},
                      BernoulliCase{"beyond_far", 50, 1e-12}),
    [](const ::testing::TestParamInfo<BernoulliCase>& i) { return std::string(i.param.label); });

TEST(MathextBernoulliPlain, FormulasAwayFromZero) {
  double f;
  bernoulli_d0(1, &f);
  EXPECT_LT(rel_error(f, b_oracle(0, 1)), 1e-14);
  bernoulli_d1(1, &f);
  EXPECT_LT(rel_error(f, b_oracle(1, 1)), 1e-14);
  bernoulli_d2(1, &f);
  EXPECT_LT(rel_error(f, b_oracle(2, 1)), 1e-13);
  init();
  double d1, d2;
  dbernoulli(0, &d1, &d2);
  // The first two derivatives at 0 are the Bernoulli numbers B_1 = -1/2 and B_2 = 1/6.
  EXPECT_DOUBLE_EQ(d1, -0.5);
  EXPECT_DOUBLE_EQ(d2, 1.0 / 6);
}

// ---- composites and their inverses ----

struct CompositeCase {
  const char* label;
  void (*fn)(double, double, double, double*, double*);
  // Takes the value to invert as third argument; the fourth is passed as 0 in these tests.
  void (*inv)(double, double, double, double, double*, double*);
  double p, q, x;
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.label; }

class MathextComposite : public ::testing::TestWithParam<CompositeCase> {
 protected:
  void SetUp() override { init(); }
};

TEST_P(MathextComposite, InverseReturnsTheArgumentAndSlope) {
  const CompositeCase& c = GetParam();
  double y, dy, fp, fm, d;
  c.fn(c.p, c.q, c.x, &y, &dy);
  double h = 1e-6;
  c.fn(c.p, c.q, c.x + h, &fp, &d);
  c.fn(c.p, c.q, c.x - h, &fm, &d);
  EXPECT_NEAR(dy, (fp - fm) / (2 * h), 1e-7 * std::fabs(dy) + 1e-12);
  // The inverses assert that their argument lies strictly between -1 and 0. Stopping here turns a
  // value outside that range into a failed test instead of an aborted test program.
  ASSERT_LT(y, 0.0);
  ASSERT_GT(y, -1.0);
  double x, dx;
  c.inv(c.p, c.q, y, 0.0, &x, &dx);
  EXPECT_NEAR(x, c.x, 1e-9);
  // The slope of an inverse is the reciprocal of the function's slope at the same point.
  EXPECT_NEAR(dx, 1 / dy, 1e-6 * std::fabs(1 / dy));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathextComposite,
    ::testing::Values(CompositeCase{"dbb_positive", dbb, idbb, 2, 1.5, 0.7},
                      CompositeCase{"dbb_negative", dbb, idbb, 1, 1, -0.4},
                      CompositeCase{"atanb_positive", atanb, iatanb, 2, 1.5, 0.7},
                      CompositeCase{"atanb_negative", atanb, iatanb, 1.5, 2, -1.2}),
    [](const ::testing::TestParamInfo<CompositeCase>& i) { return std::string(i.param.label); });

TEST(MathextCompositeDeathTest, InverseRefusesValuesOutsideItsRange) {
  init();
  double x, dx;
  for (double y : {0.0, -1.0, 0.5}) {
    // dbg_to_stderr() stands inside the statement so that it takes effect only in the death test's
    // child, whose stderr is what the pattern is matched against.
    EXPECT_DEATH((dbg_to_stderr(), idbb(1, 1, y, 0, &x, &dx)),
                 "modules/base/stdsys/mathext\\.cpp\\([0-9]+\\): assertion for ' "
                 "arg<0&&arg>-1\\.0 ' failed\n.*abort called\n")
        << y;
  }
  EXPECT_DEATH((dbg_to_stderr(), iatanb(1, 1, 0.1, 0, &x, &dx)), "arg<0&&arg>-1\\.0");
}

// ---- Brooks-Corey ----

TEST(MathextBrooksCorey, BranchesMeetAndSlopesMatch) {
  init();
  double f, df;
  // Below the first argument the value is 1 with slope 0; well above it the value is (a/x)^lambda,
  // so 1/(1.1*1.1) for a = 1, lambda = 2 and x = 1.1.
  brooks_corey(1, 2, 0.5, &f, &df);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(df, 0);
  brooks_corey(1, 2, 1.1, &f, &df);
  EXPECT_DOUBLE_EQ(f, 1 / (1.1 * 1.1));
  EXPECT_DOUBLE_EQ(df, -2 * f / 1.1);
  double below;
  brooks_corey(1, 2, 1.1 - 1e-12, &below, &df);
  // Over a step of 1e-12 the function itself moves by about 1.5e-12, so a difference above 1e-10
  // would be a jump between branches.
  EXPECT_NEAR(below, f, 1e-10);
  brooks_corey(1, 2, 1.0, &f, &df);
  EXPECT_NEAR(f, 1.0, 1e-15);
  for (double x : {1.05, 2.0, 1.3}) {
    double a = 2.0, lambda = 1.7, fp, fm, d;
    // x is a multiple of a here: the points tried are 2.1, 4 and 2.6.
    brooks_corey(a, lambda, x * a, &f, &df);
    double h = 1e-6;
    brooks_corey(a, lambda, x * a + h, &fp, &d);
    brooks_corey(a, lambda, x * a - h, &fm, &d);
    EXPECT_NEAR(df, (fp - fm) / (2 * h), 1e-6) << x;
  }
}

}  // namespace
