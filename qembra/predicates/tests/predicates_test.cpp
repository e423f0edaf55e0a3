// Worked examples and edge cases of the robust predicates and the expansion
// arithmetic under them.
#include "qembra/predicates/predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace q = QEMBRA_NS;

namespace {

// Checks the predicates and expansion routines against hand-worked results, mostly in tables whose
// rows are run through several variants of the same computation. Expansion tests pass through a
// helper that trims the output to the returned length, so one vector comparison covers both length
// and components. Predicate tests compare exact values where a variant's result is known, and only
// signs where variants may differ in magnitude. A NaN in a table means the value is not checked,
// whereas results that must themselves be NaN are tested apart with isnan. Rows with extreme
// coordinates record what happens once products underflow or overflow, where the sign guarantee no
// longer holds.
class Predicates : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite. The results do not hinge on
  // it, because the constants the predicates use are fixed at compile time.
  static void SetUpTestSuite() { q::exactinit(); }
};

// Compares representations rather than values, so 0.0 and -0.0 differ here and a NaN equals an
// identical NaN, unlike with ==.
double bits_equal(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A NaN fails both comparisons and maps to 0, the same as a true zero, so a result expected to be
// NaN has to be tested with isnan instead.
int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

using Expansion = std::vector<double>;

// ---------------------------------------------------------------------------
// Constants.

TEST_F(Predicates, ExactinitMeasuresIeeeDoubles) {
  const double eps = std::ldexp(1.0, -53);
  EXPECT_EQ(q::exactinit(), eps);
  EXPECT_EQ(q::epsilon, eps);
  // 2^27 + 1 = 134217728 + 1.
  EXPECT_EQ(q::splitter, 134217729.0);
  // The expected values repeat the header's expressions with the operations in the same order,
  // since regrouping them could change the last bit and fail a bitwise comparison.
  EXPECT_TRUE(bits_equal(q::o3derrboundA, (7.0 + 56.0 * eps) * eps));
  EXPECT_TRUE(bits_equal(q::isperrboundC, (71.0 + 1408.0 * eps) * eps * eps));

  // Holds addresses rather than values, so the loop after the second exactinit() call reads the
  // constants themselves again and compares them with the copies in before.
  const double* constants[] = {&q::epsilon,      &q::splitter,     &q::resulterrbound,
                               &q::ccwerrboundA, &q::ccwerrboundB, &q::ccwerrboundC,
                               &q::o3derrboundA, &q::o3derrboundB, &q::o3derrboundC,
                               &q::iccerrboundA, &q::iccerrboundB, &q::iccerrboundC,
                               &q::isperrboundA, &q::isperrboundB, &q::isperrboundC};
  std::vector<double> before;
  for (const double* c : constants) before.push_back(*c);
  q::exactinit();
  for (size_t i = 0; i < before.size(); i++) {
    EXPECT_TRUE(bits_equal(*constants[i], before[i])) << "constant " << i;
  }
}

// ---------------------------------------------------------------------------
// Expansion routines.

// Runs a routine writing into a fresh array and returns the result.
Expansion run(const std::function<int(double*)>& f, size_t capacity) {
  // The nonzero filler makes a component that was counted but never written show up as 12345
  // instead of passing for a legitimate zero.
  Expansion h(capacity + 1, 12345.0);
  int n = f(h.data());
  // Cutting the array to the returned length lets callers check length and contents with a single
  // vector comparison.
  h.resize(n);
  return h;
}

// One row of the sum table. The sum routines share one signature, which is why a plain function
// pointer can select among them.
struct SumCase {
  const char* name;
  int (*routine)(int, const double*, int, const double*, double*);
  Expansion e, f, expected;
};

TEST_F(Predicates, ExpansionSums) {
  // 1 + 2^-60 needs more than the 53 bits of a double, so {t60, 1.0} cannot collapse into one
  // component. Adding it to itself gives 2^-59 + 2: the plain linear routine returns elen + flen =
  // 4 components, {0, t59, 0, 2}, and the zero-eliminating one returns {t59, 2}. A sum that
  // cancels completely still yields the single component 0.0, never an empty expansion.
  const double t60 = std::ldexp(1.0, -60), t59 = std::ldexp(1.0, -59);
  const SumCase cases[] = {
      {"fast zeroelim of zeros", q::fast_expansion_sum_zeroelim, {0.0}, {0.0}, {0.0}},
      {"fast cancelling", q::fast_expansion_sum, {1.0}, {-1.0}, {0.0, 0.0}},
      {"fast zeroelim cancelling", q::fast_expansion_sum_zeroelim, {1.0}, {-1.0}, {0.0}},
      {"fast zeroelim 1+1", q::fast_expansion_sum_zeroelim, {1.0}, {1.0}, {2.0}},
      {"fast zeroelim two-component", q::fast_expansion_sum_zeroelim, {t60, 1.0}, {t60, 1.0},
       {t59, 2.0}},
      {"zeroelim1 cancelling", q::expansion_sum_zeroelim1, {1.0}, {-1.0}, {0.0}},
      {"expansion_sum cancelling", q::expansion_sum, {1.0}, {-1.0}, {0.0, 0.0}},
      {"expansion_sum two-component", q::expansion_sum, {t60, 1.0}, {3.0}, {t60, 0.0, 4.0}},
      {"zeroelim2 keeps the top", q::expansion_sum_zeroelim2, {1.0}, {-1.0}, {0.0}},
      {"linear", q::linear_expansion_sum, {t60, 1.0}, {t60, 1.0}, {0.0, t59, 0.0, 2.0}},
      {"linear zeroelim", q::linear_expansion_sum_zeroelim, {t60, 1.0}, {t60, 1.0}, {t59, 2.0}},
      {"linear zeroelim cancelling", q::linear_expansion_sum_zeroelim, {1.0}, {-1.0}, {0.0}},
  };
  for (const SumCase& c : cases) {
    Expansion h = run(
        [&](double* out) {
          return c.routine(int(c.e.size()), c.e.data(), int(c.f.size()), c.f.data(), out);
        },
        c.e.size() + c.f.size());
    // Vector equality compares lengths first and then components with ==, so a surplus zero
    // component fails the row while the sign of a zero does not matter.
    EXPECT_EQ(h, c.expected) << c.name;
  }
}

TEST_F(Predicates, GrowScaleCompressEstimate) {
  const double t60 = std::ldexp(1.0, -60);
  Expansion one{1.0};
  EXPECT_EQ(run([&](double* h) { return q::grow_expansion(1, one.data(), t60, h); }, 2),
            (Expansion{t60, 1.0}));
  EXPECT_EQ(run([&](double* h) { return q::grow_expansion_zeroelim(1, one.data(), -1.0, h); }, 2),
            (Expansion{0.0}));

  Expansion three{3.0};
  // The double nearest 0.1 lies slightly above 0.1. Three times it is not representable: the
  // product rounds up to 0.30000000000000004, and the low component -2^-55 holds the rounding
  // error exactly.
  EXPECT_EQ(run([&](double* h) { return q::scale_expansion_zeroelim(1, three.data(), 0.1, h); },
                2),
            (Expansion{-std::ldexp(1.0, -55), 0.30000000000000004}));
  // Scaling may double the length, hence the capacity of 6 for three components; multiplying by
  // zero must still leave one component.
  Expansion e{t60, 1.0, 1e30};
  EXPECT_EQ(run([&](double* h) { return q::scale_expansion_zeroelim(3, e.data(), 0.0, h); }, 6),
            (Expansion{0.0}));
  EXPECT_EQ(run([&](double* h) { return q::scale_expansion(1, three.data(), 0.1, h); }, 2),
            (Expansion{-std::ldexp(1.0, -55), 0.30000000000000004}));

  // 1 and 2 fit together in one double, so they merge into 3. In the next case only the interior
  // zero disappears, because 2^60 + 1 needs 61 bits and neither neighbouring pair can merge.
  Expansion c1{1.0, 2.0};
  EXPECT_EQ(run([&](double* h) { return q::compress(2, c1.data(), h); }, 2), (Expansion{3.0}));
  Expansion c2{t60, 0.0, 1.0, std::ldexp(1.0, 60)};
  EXPECT_EQ(run([&](double* h) { return q::compress(4, c2.data(), h); }, 4),
            (Expansion{t60, 1.0, std::ldexp(1.0, 60)}));

  // The estimate is an ordinary double, so the 2^-60 part is lost in rounding and exactly 1.0
  // remains.
  Expansion est{t60, 1.0};
  EXPECT_EQ(q::estimate(2, est.data()), 1.0);
}

// The routines that allow it give the same result when the output array is
// the first input.
TEST_F(Predicates, InPlaceRoutinesMatchSeparateOutput) {
  const double t60 = std::ldexp(1.0, -60);
  const Expansion e{t60, 0.0, 1.0, std::ldexp(1.0, 60)};
  // The -t60 cancels the lowest component of e, so the sums must deal with a zero that arises
  // during the addition as well as the one already inside e.
  const Expansion f{-t60, 3.0};
  using Routine = std::function<int(const double*, double*)>;
  const std::pair<const char*, Routine> routines[] = {
      {"grow", [&](const double* in, double* h) { return q::grow_expansion(4, in, 0.5, h); }},
      {"grow zeroelim",
       [&](const double* in, double* h) { return q::grow_expansion_zeroelim(4, in, 0.5, h); }},
      {"sum", [&](const double* in, double* h) { return q::expansion_sum(4, in, 2, f.data(), h); }},
      {"sum zeroelim1",
       [&](const double* in, double* h) {
         return q::expansion_sum_zeroelim1(4, in, 2, f.data(), h);
       }},
      {"sum zeroelim2",
       [&](const double* in, double* h) {
         return q::expansion_sum_zeroelim2(4, in, 2, f.data(), h);
       }},
      {"compress", [&](const double* in, double* h) { return q::compress(4, in, h); }},
  };
  for (const auto& [name, routine] : routines) {
    // Eight slots are enough for the longest result, 4 + 2 = 6 components from expansion_sum. Both
    // arrays are new for each routine, so nothing carries over from the previous one.
    Expansion separate(8, 0.0), inplace(8, 0.0);
    int n1 = routine(e.data(), separate.data());
    std::copy(e.begin(), e.end(), inplace.begin());
    // Input and output are the same array here, so a routine that overwrote a component before
    // reading it would give a result different from the separate run.
    int n2 = routine(inplace.data(), inplace.data());
    separate.resize(n1);
    inplace.resize(n2);
    EXPECT_EQ(separate, inplace) << name;
  }
}

// ---------------------------------------------------------------------------
// Predicates: worked examples and edge cases. Each row names the points and
// the expected value of every variant (NaN where a value is not checked).

const double kNoCheck = std::numeric_limits<double>::quiet_NaN();

// Planar rows list two coordinates, and aggregate initialisation sets the third to zero.
struct Pt {
  double c[3];
};

struct Orient2dCase {
  const char* name;
  Pt a, b, c;
  double adaptive, fast, exact;  // exact: orient2dexact and orient2dslow
};

TEST_F(Predicates, Orient2dTable) {
  // In doubles 3 * 1.1 is exact, so the point (1.1, y) lies precisely on y = 3x with the other
  // two. The literal 3.3 is one ulp lower and would break the collinearity. The plain formula
  // still returns -2^-52 for this row. In the last two rows the products are about 1e-324, which
  // rounds to zero, and 1e310, which exceeds the largest double.
  const double y = 3 * 1.1;
  const Orient2dCase cases[] = {
      {"counterclockwise", {{0, 0}}, {{1, 0}}, {{0, 1}}, 1, 1, 1},
      {"clockwise", {{0, 0}}, {{0, 1}}, {{1, 0}}, -1, -1, -1},
      {"collinear", {{0, 0}}, {{1, 1}}, {{2, 2}}, 0, 0, 0},
      {"collinear in the last stage", {{1.5, 4.5}}, {{2.5, 7.5}}, {{1.1, y}}, 0,
       -std::ldexp(1.0, -52), 0},
      {"repeated point", {{0.3, 0.7}}, {{1.1, 0.2}}, {{0.3, 0.7}}, 0, kNoCheck, 0},
      {"tiny", {{0, 0}}, {{1e-162, 0}}, {{0, 1e-162}}, 0, kNoCheck, kNoCheck},
      {"huge", {{0, 0}}, {{1e155, 0}}, {{0, 1e155}}, INFINITY, kNoCheck, kNoCheck},
  };
  for (const auto& c : cases) {
    const double *a = c.a.c, *b = c.b.c, *p = c.c.c;
    EXPECT_EQ(q::orient2d(a, b, p), c.adaptive) << c.name;
    // NaN compares unequal even to itself, so an unchecked column must be skipped rather than
    // compared.
    if (!std::isnan(c.fast)) {
      EXPECT_EQ(q::orient2dfast(a, b, p), c.fast) << c.name;
    }
    if (!std::isnan(c.exact)) {
      EXPECT_EQ(q::orient2dexact(a, b, p), c.exact) << c.name;
      EXPECT_EQ(q::orient2dslow(a, b, p), c.exact) << c.name;
    }
  }
  // The zero of the repeated-point case is a negative zero.
  double pa[] = {0.3, 0.7}, pb[] = {1.1, 0.2};
  // The table cannot show this, because EXPECT_EQ treats 0.0 and -0.0 as equal.
  EXPECT_TRUE(std::signbit(q::orient2d(pa, pb, pa)));
}

struct Orient3dCase {
  const char* name;
  Pt a, b, c, d;
  double adaptive, fast, exact;  // exact: orient3dexact and orient3dslow
};

// The points in the plane z = x + y satisfy that equation exactly as doubles, so the exact
// variants must give 0 although the plain formula gives -2^-52. In the tiny row the product of
// three coordinates is 1e-324, which rounds to zero.
TEST_F(Predicates, Orient3dTable) {
  const Orient3dCase cases[] = {
      {"below", {{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, -1}}, 1, 1, 1},
      {"above", {{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}, -1, -1, -1},
      {"coplanar", {{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0.3, 0.3, 0}}, 0, 0, 0},
      {"plane z = x + y",
       {{0.5, 1.1, 1.6}},
       {{0.7, 0.5, 1.2}},
       {{3.3, 3.3, 6.6}},
       {{2.5, 3.3, 5.8}},
       0,
       -std::ldexp(1.0, -52),
       0},
      {"identical points", {{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 3}}, 0, 0, 0},
      {"two identical", {{0.1, 0.2, 0.3}}, {{0.1, 0.2, 0.3}}, {{0.7, 0.1, 0.9}},
       {{0.3, 0.3, 0.3}}, 0, kNoCheck, 0},
      {"tiny",
       {{0, 0, 0}},
       {{1e-108, 0, 0}},
       {{0, 1e-108, 0}},
       {{0, 0, -1e-108}},
       0,
       kNoCheck,
       kNoCheck},
  };
  for (const auto& c : cases) {
    const double *a = c.a.c, *b = c.b.c, *p = c.c.c, *d = c.d.c;
    EXPECT_EQ(q::orient3d(a, b, p, d), c.adaptive) << c.name;
    // Exchanging two points reverses the orientation, so each row also tests its mirror image; a
    // zero stays zero.
    EXPECT_EQ(sign(q::orient3d(b, a, p, d)), -sign(c.adaptive)) << c.name;
    if (!std::isnan(c.fast)) {
      EXPECT_EQ(q::orient3dfast(a, b, p, d), c.fast) << c.name;
    }
    if (!std::isnan(c.exact)) {
      EXPECT_EQ(q::orient3dexact(a, b, p, d), c.exact) << c.name;
      EXPECT_EQ(q::orient3dslow(a, b, p, d), c.exact) << c.name;
    }
  }
  // Products of two coordinates, 1e206, still fit, but products of three reach 1e309 and overflow.
  // The expected outcome is NaN, unlike the planar overflow row, which expects infinity.
  double a[] = {0, 0, 0}, b[] = {1e103, 0, 0}, c[] = {0, 1e103, 0}, d[] = {0, 0, -1e103};
  EXPECT_TRUE(std::isnan(q::orient3d(a, b, c, d)));
}

// At the stage-A bound exactly, orient3d goes on (strict test) and orient2d
// stops (non-strict test); both answers have the exact sign either way, so
// this checks the sign on inputs built to sit near the bound.
TEST_F(Predicates, FiltersNearTheirBounds) {
  for (int k = 1; k < 200; k++) {
    double a[] = {0.1 * k, 0.3, 0.7}, b[] = {0.9, 0.1 * k + 0.5, 0.2},
           c[] = {0.4, 0.8, 0.1 * k}, d[3];
    // The centroid lies in the plane of a, b and c except for rounding, so the orient3d
    // determinant is close to zero with a sign that is hard to predict by hand. The exact variant
    // therefore supplies the expected sign.
    for (int i = 0; i < 3; i++) d[i] = (a[i] + b[i] + c[i]) / 3.0;
    EXPECT_EQ(sign(q::orient3d(a, b, c, d)), sign(q::orient3dexact(a, b, c, d))) << k;
    EXPECT_EQ(sign(q::orient2d(a, b, d)), sign(q::orient2dexact(a, b, d))) << k;
  }
}

struct IncircleCase {
  const char* name;
  Pt a, b, c, d;
  // Only the sign is listed for the adaptive variant, since a later stage may return a different
  // magnitude from the plain formula.
  double adaptive_sign, fast;  // fast: incirclefast's value (NaN: unchecked)
};

TEST_F(Predicates, IncircleTable) {
  // The corners of a rectangle are cocircular, so shifting one by a single ulp decides the sign:
  // pd moved right falls outside (-1), moved left falls inside (1). With pb raised, the plain
  // formula still returns 0.
  const double up = std::nextafter(1e19, INFINITY);
  const double right = std::nextafter(1e20, INFINITY), left = std::nextafter(1e20, 0.0);
  const IncircleCase cases[] = {
      {"inside", {{0, 0}}, {{1, 0}}, {{0, 1}}, {{0.25, 0.25}}, 1, 0.375},
      {"outside", {{0, 0}}, {{1, 0}}, {{0, 1}}, {{2, 2}}, -1, -4},
      {"on the circle", {{0, 0}}, {{1, 0}}, {{0, 1}}, {{1, 1}}, 0, 0},
      {"inside, clockwise", {{0, 0}}, {{0, 1}}, {{1, 0}}, {{0.25, 0.25}}, -1, -0.375},
      {"outside, clockwise", {{0, 0}}, {{0, 1}}, {{1, 0}}, {{2, 2}}, 1, 4},
      {"repeated point", {{0.1, 0.2}}, {{0.7, 0.3}}, {{0.4, 0.9}}, {{0.7, 0.3}}, 0, kNoCheck},
      {"collinear", {{0.5, 0.5}}, {{1.5, 1.5}}, {{2.5, 2.5}}, {{3.5, 3.5}}, 0, kNoCheck},
      {"rectangle", {{1e20, 1e19}}, {{0.3, 1e19}}, {{0.3, 0.7}}, {{1e20, 0.7}}, 0, kNoCheck},
      {"rectangle, pb raised", {{1e20, 1e19}}, {{0.3, up}}, {{0.3, 0.7}}, {{1e20, 0.7}}, -1, 0},
      {"rectangle, pd right", {{1e20, 1e19}}, {{0.3, 1e19}}, {{0.3, 0.7}}, {{right, 0.7}}, -1,
       kNoCheck},
      {"rectangle, pd left", {{1e20, 1e19}}, {{0.3, 1e19}}, {{0.3, 0.7}}, {{left, 0.7}}, 1,
       kNoCheck},
      {"tiny", {{0, 0}}, {{1e-150, 0}}, {{0, 1e-150}}, {{2.5e-151, 2.5e-151}}, 0, kNoCheck},
  };
  for (const auto& c : cases) {
    const double *a = c.a.c, *b = c.b.c, *p = c.c.c, *d = c.d.c;
    const double v = q::incircle(a, b, p, d);
    EXPECT_EQ(sign(v), c.adaptive_sign) << c.name;
    EXPECT_EQ(sign(q::incircleexact(a, b, p, d)), c.adaptive_sign) << c.name;
    EXPECT_EQ(sign(q::incircleslow(a, b, p, d)), c.adaptive_sign) << c.name;
    if (!std::isnan(c.fast)) {
      EXPECT_EQ(q::incirclefast(a, b, p, d), c.fast) << c.name;
      if (c.fast != 0) {
        // On these rows the adaptive result must equal the plain one in value too. For the first,
        // the circle has centre (0.5, 0.5) and squared radius 0.5, and pd is at squared distance
        // 0.125, giving 0.375.
        EXPECT_EQ(v, c.fast) << c.name;
      }
    }
  }
  // A third coordinate is ignored.
  double a[] = {0, 0, 5}, b[] = {1, 0, -7}, c[] = {0, 1, 1e300}, d[] = {0.25, 0.25, NAN};
  EXPECT_EQ(q::incircle(a, b, c, d), 0.375);
  // The determinant has degree four in the coordinates, so 1e80 leads to terms near 1e320, beyond
  // the range of a double.
  double h[] = {0, 0}, i[] = {1e80, 0}, j[] = {0, 1e80}, k[] = {2.5e79, 2.5e79};
  EXPECT_TRUE(std::isnan(q::incircle(h, i, j, k)));
}

struct InsphereCase {
  const char* name;
  Pt a, b, c, d, e;
  double expected;  // the value of insphere; its sign for the exact variants
};

const Pt kA{{0, 0, 0}}, kB{{1, 0, 0}}, kC{{0, 1, 0}}, kD{{0, 0, -1}};

TEST_F(Predicates, InsphereTable) {
  // Moves the sphere of radius 5 off the origin. Half-integers of this size are exact in binary,
  // so the points remain exactly cospherical.
  auto shifted = [](double x, double y, double z) {
    return Pt{{x + 0.5, y - 1.5, z + 2.5}};
  };
  const InsphereCase cases[] = {
      {"inside", kA, kB, kC, kD, {{0.25, 0.25, -0.25}}, 0.5625},
      {"outside", kA, kB, kC, kD, {{5, 5, 5}}, -70},
      {"on the sphere", kA, kB, kC, kD, {{1, 1, 0}}, 0},
      {"pe repeats pa", kA, kB, kC, kD, kA, 0},
      {"two corners equal", kA, kB, kB, kD, {{0.3, 0.1, 0.2}}, 0},
      {"cospherical integers", shifted(3, 4, 0), shifted(4, 0, 3), shifted(0, 3, 4),
       shifted(-3, 4, 0), shifted(0, -4, 3), 0},
      {"cospherical integers 2", shifted(5, 0, 0), shifted(0, 0, -5), shifted(-4, 0, -3),
       shifted(0, 3, 4), shifted(3, 4, 0), 0},
  };
  for (const auto& c : cases) {
    const double *a = c.a.c, *b = c.b.c, *p = c.c.c, *d = c.d.c, *e = c.e.c;
    EXPECT_EQ(q::insphere(a, b, p, d, e), c.expected) << c.name;
    EXPECT_EQ(sign(q::insphereexact(a, b, p, d, e)), sign(c.expected)) << c.name;
    EXPECT_EQ(sign(q::insphereslow(a, b, p, d, e)), sign(c.expected)) << c.name;
    EXPECT_EQ(sign(q::insphere(b, a, p, d, e)), -sign(c.expected)) << c.name;
    // Exchanging pd and pe is also an odd permutation of the points, so it turns the sign over
    // just as exchanging pa and pb does.
    EXPECT_EQ(sign(q::insphere(a, b, p, e, d)), -sign(c.expected)) << c.name;
  }
  EXPECT_EQ(q::orient3d(kA.c, kB.c, kC.c, kD.c), 1);
}

// The filter's answer is bit for bit the plain determinant.
TEST_F(Predicates, InsphereFilterReturnsThePlainDeterminant) {
  // The point e is well inside the sphere, so the determinant is far from zero and plain == can be
  // demanded despite the inexact coordinates.
  const double e[] = {0.31, 0.27, -0.4}, a[] = {0.1, 0.05, 0.02};
  EXPECT_EQ(q::insphere(a, kB.c, kC.c, kD.c, e), q::inspherefast(a, kB.c, kC.c, kD.c, e));
}

TEST_F(Predicates, InsphereRange) {
  struct RangeCase {
    double scale;
    int inside, outside;  // expected signs; 2 stands for NaN
  };
  // The scale enters to the fifth power: 1e-60 and 1e60 give 1e-300 and 1e300, still in range,
  // while 1e-66 gives 1e-330, which vanishes, and 1e62 gives 1e310, which overflows.
  const RangeCase cases[] = {{1e-60, 1, -1}, {1e60, 1, -1}, {1e-66, 0, 0}, {1e62, 2, 2}};
  for (const auto& c : cases) {
    auto s = [&](const Pt& p) {
      return Pt{{p.c[0] * c.scale, p.c[1] * c.scale, p.c[2] * c.scale}};
    };
    Pt a = s(kA), b = s(kB), p = s(kC), d = s(kD);
    Pt in = s(Pt{{0.25, 0.25, -0.25}}), out = s(Pt{{5, 5, 5}});
    double vin = q::insphere(a.c, b.c, p.c, d.c, in.c);
    double vout = q::insphere(a.c, b.c, p.c, d.c, out.c);
    if (c.inside == 2) {
      EXPECT_TRUE(std::isnan(vin)) << c.scale;
      EXPECT_TRUE(std::isnan(vout)) << c.scale;
      // The plain formula ends in infinity on the same input for which insphere gives NaN.
      EXPECT_TRUE(std::isinf(q::inspherefast(a.c, b.c, p.c, d.c, in.c))) << c.scale;
    } else {
      EXPECT_EQ(sign(vin), c.inside) << c.scale;
      EXPECT_EQ(sign(vout), c.outside) << c.scale;
      if (c.inside != 0) {
        // The determinant has degree five in the coordinates.
        const double s5 = std::pow(c.scale, 5);
        // Dividing by the scale factor recovers the unit-size values. A tolerance is needed
        // because these scales are not powers of two, so scaling the points rounds.
        EXPECT_NEAR(vin / s5, 0.5625, 1e-9) << c.scale;
        EXPECT_NEAR(vout / s5, -70, 1e-9) << c.scale;
      }
    }
  }
}

// Nearly cospherical points with inexact offsets: the integer sphere scaled
// by 0.123, shifted by 0.1, with one coordinate of pe moved by one ulp.
TEST_F(Predicates, InsphereNearlyCospherical) {
  const double pts[5][3] = {{3, 4, 0}, {4, 0, 3}, {0, 3, 4}, {-3, 4, 0}, {0, -4, 3}};
  double p[5][3];
  for (int i = 0; i < 5; i++)
    for (int j = 0; j < 3; j++) p[i][j] = pts[i][j] * 0.123 + 0.1;
  for (int j = 0; j < 3; j++) {
    for (double dir : {-INFINITY, INFINITY}) {
      // A fresh copy for each direction ensures that only one coordinate differs from the base
      // point. No sign is known in advance here, so the exact and slow variants both serve as
      // reference.
      double e[3] = {p[4][0], p[4][1], p[4][2]};
      e[j] = std::nextafter(e[j], dir);
      const double v = q::insphere(p[0], p[1], p[2], p[3], e);
      EXPECT_EQ(sign(v), sign(q::insphereexact(p[0], p[1], p[2], p[3], e))) << j;
      EXPECT_EQ(sign(v), sign(q::insphereslow(p[0], p[1], p[2], p[3], e))) << j;
    }
  }
}

}  // namespace
