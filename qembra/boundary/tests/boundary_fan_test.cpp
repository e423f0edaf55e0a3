// The protection of a fan vertex in segment recovery: where a split goes
// on the sphere around the shared vertex, and the ladder of splits that is
// refused naming the vertex or the two segments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qembra/boundary/boundary_fan.h"

namespace QEMBRA_NS {
namespace {

TEST(FanProtection, SphereSplitLiesStrictlyInsideTheSubsegment) {
  const double v[3] = {0, 0, 0}, ei[3] = {1, 0, 0}, ej[3] = {3, 0, 0};
  struct row {
    double r[3];
    bool inside;
    double x;  // where the split lands on the axis
  } rows[] = {
      {{2, 0.001, 0}, true, std::sqrt(4.0 + 1e-6)},
      {{0.5, 0.001, 0}, false, 0},  // nearer v than the subsegment
      {{4, 0, 0}, false, 0},        // beyond its far end
      {{1, 0, 0}, false, 0},        // on its near end's sphere
  };
  for (const row& w : rows) {
    double s[3] = {-1, -1, -1};
    EXPECT_EQ(fanprotection::onsphere(v, ei, ej, w.r, 1e-9, s), w.inside);
    if (w.inside) {
      EXPECT_NEAR(s[0], w.x, 1e-15);
    }
  }
  // The same sphere point a hair from the reference point is one point to
  // the generator: refused within four tolerances.
  const double r[3] = {2, 1e-9, 0};
  double s[3];
  EXPECT_FALSE(fanprotection::onsphere(v, ei, ej, r, 1e-9, s));
  EXPECT_TRUE(fanprotection::onsphere(v, ei, ej, r, 1e-10, s));
}

TEST(FanProtection, LadderLongerThanAnyRecoveryIsRefused) {
  fanprotection f;
  std::vector<double> points(3 * 5000);
  const double* ref = nullptr;
  int rung = 1, made = 0;
  for (int i = 0; i < 5000 && rung != 0; i++) {
    rung = ref == nullptr ? 1 : f.rungabove(ref);
    if (rung == 0) break;
    f.keeprung(&points[3 * i], rung);
    ref = &points[3 * i];
    made++;
  }
  EXPECT_EQ(rung, 0);
  EXPECT_EQ(made, 4096);
  // A split from a point no ladder made starts again at the bottom.
  const double other[3] = {1, 2, 3};
  EXPECT_EQ(f.rungabove(other), 1);
}

TEST(FanProtection, RefusalNamesTheVertexOrTheSegments) {
  const struct {
    int v;
    const char* says;
  } rows[] = {
      {7,
       "Error:  Invalid PLC.\n"
       "  Segments (7, 1) and (7, 2) leave vertex 7 within 2e-05 radians of each other.\n"
       "  Hint:  Merge the needle triangles at vertex 7 into fewer ones.\n"},
      {-1,
       "Error:  Invalid PLC.\n"
       "  Segments (7, 1) and (7, 2) run too close to be split apart.\n"
       "  Hint:  Use -d switch to check them.\n"},
  };
  for (const auto& row : rows) {
    ::testing::internal::CaptureStdout();
    int thrown = 0;
    try {
      fanprotection::refuse(7, 1, 7, 2, row.v, 2e-5);
    } catch (int code) {
      thrown = code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), row.says);
    EXPECT_EQ(thrown, 1);
  }
}

// Two segments side by side: a split goes across from its reference point
// only where the ladder has climbed past the fan's rungs with steps too
// short to reach the far end below the longest ladder, and only on a foot
// that lies a few tolerances inside the subsegment.
TEST(FanProtection, LadderOfShortStepsSplitsAcross) {
  const double ei[3] = {2, 5, 5}, ej[3] = {8, 5, 5};
  const struct {
    double r[3];
    int rung;
    bool climbsout, across;
    double x;  // the foot on the axis
  } rows[] = {
      {{2 + 6.45e-6, 5.00001, 5}, 4000, true, true, 2 + 6.45e-6},
      {{2 + 6.45e-6, 5.00001, 5}, 128, false, true, 2 + 6.45e-6},  // not climbed far yet
      {{2 + 5.8e-3, 5.01, 5}, 1500, false, true, 2 + 5.8e-3},  // steps that reach the end
      {{5, 5.00001, 5}, 4000, false, true, 5},  // a midpoint split
      {{2 + 1e-9, 5.00001, 5}, 4000, true, false, 0},  // the foot at the end
      {{1, 5.00001, 5}, 4000, false, false, 0},  // a long step, the foot beyond the end
  };
  for (const auto& w : rows) {
    EXPECT_EQ(fanprotection::climbsout(w.rung, fanprotection::ruleonestep(ei, ej, w.r)),
              w.climbsout)
        << w.r[0] << " " << w.rung;
    double s[3] = {-1, -1, -1};
    EXPECT_EQ(fanprotection::across(ei, ej, w.r, 1e-9, s), w.across) << w.r[0];
    if (w.across) {
      EXPECT_NEAR(s[0], w.x, 1e-12);
      EXPECT_NEAR(s[1], 5, 1e-12);
    }
  }
}

}  // namespace
}  // namespace QEMBRA_NS
