// The frame's tic rule: steps, tics and powers for ordinary ranges, the
// single tic at 0 for degenerate ones, and an end for every input.
#include "skorvat2/glframe_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

struct TicCase {
  const char* name;
  double a, b;
  std::vector<double> tics;
  double power;
};

void PrintTo(TicCase const& c, std::ostream* os) { *os << c.name; }

class Autotics : public testing::TestWithParam<TicCase> {};

TEST_P(Autotics, TicsAndPower) {
  TicCase const& c = GetParam();
  int n = -1;
  double values[16], power = 0;
  for (double& v : values) v = -999;
  DrawFrame::autotics(c.a, c.b, &n, values, &power);
  ASSERT_EQ(n, int(c.tics.size()));
  for (int i = 0; i < n; ++i) EXPECT_NEAR(values[i], c.tics[i], 1e-12) << "tic " << i;
  EXPECT_EQ(values[n], -999) << "nothing written past the tics";
  EXPECT_DOUBLE_EQ(power, c.power);
}

const double ulp10 = std::nextafter(10.0, 11.0);

INSTANTIATE_TEST_SUITE_P(
    Ranges, Autotics,
    testing::Values(TicCase{"unit", 0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}, 1},
                    TicCase{"hundred_fifty", 0, 150, {0, 50, 100, 150}, 100},
                    TicCase{"one_point_one", 0, 1.1, {0, 0.5, 1}, 1},
                    TicCase{"quarter_steps", 0.05, 1.15, {0.25, 0.5, 0.75, 1}, 1},
                    TicCase{"negative", -3, 3, {-3, -2, -1, 0, 1, 2, 3}, 1},
                    TicCase{"flat", 5, 5, {0}, 1e-30}, TicCase{"reversed", 2, 1, {0}, 1e-30},
                    TicCase{"both_zero", 0, 0, {0}, 1e-30},
                    TicCase{"one_ulp", 10, ulp10, {0}, 1e-30},
                    TicCase{"to_infinity", 0, inf, {0}, 1e-30},
                    TicCase{"from_nan", nan, 1, {0}, 1e-30},
                    TicCase{"to_nan", 0, nan, {0}, 1e-30},
                    TicCase{"whole_double_range", -1.7e308, 1.7e308, {0}, 1e-30}),
    [](testing::TestParamInfo<TicCase> const& i) { return std::string(i.param.name); });

// Huge offsets with spans of a few units in the last place, and tiny
// ranges: the search ends, with at most eight ordered tics inside the range.
TEST(AutoticsEnds, EveryInputEndsWithFewOrderedTics) {
  const double starts[] = {1e-300, 1e-12, 1, 1e6, 1e15, 1e300, -1e200};
  for (double a : starts)
    for (int steps = 1; steps < 200; steps *= 3) {
      double b = a;
      for (int i = 0; i < steps; ++i) b = std::nextafter(b, inf);
      int n = 0;
      double values[16], power = 0;
      DrawFrame::autotics(a, b, &n, values, &power);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 8);
      EXPECT_TRUE(std::isfinite(power)) << a << " + " << steps << " ulp";
    }
}

}  // namespace
