// The drawn plane's section without a window: the polygon of the plane and
// the box, lifted by a thousandth of the diagonal and enlarged by a tenth,
// and the planes that draw nothing.
#include "skorvat2/glplane_draw.h"

#include "skorvat2/tests/lua_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

const double lift = 0.001 * std::sqrt(3.0);

struct SectionCase {
  const char* name;
  const char* table;
  bool drawn;
  int k;
  double z;  // of every point; NAN when the points vary
  double lo, hi;  // range of x and y
};

void PrintTo(SectionCase const& c, std::ostream* os) { *os << c.name; }

class PlaneSection : public testing::TestWithParam<SectionCase> {};

TEST_P(PlaneSection, PolygonOfPlaneAndBox) {
  SectionCase const& c = GetParam();
  TestTable t(std::string("{ Bmin = {0,0,0}, Bmax = {1,1,1}, ") + c.table + " }");
  DrawPlane plane(t.obj());
  EXPECT_TRUE(plane.valid);
  double points[6][3];
  int k = -1;
  EXPECT_EQ(plane.section(points, k), c.drawn);
  ASSERT_EQ(k, c.k);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < k; ++i) {
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(points[i][2], c.z, 1e-12) << i;
    }
    lo = std::min({lo, points[i][0], points[i][1]});
    hi = std::max({hi, points[i][0], points[i][1]});
  }
  if (k > 0) {
    EXPECT_NEAR(lo, c.lo, 1e-12);
    EXPECT_NEAR(hi, c.hi, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Planes, PlaneSection,
    testing::Values(
        SectionCase{"middle", "Pn = {0,0,1}, sn = 0.5", true, 4, 0.5 + lift, -0.05, 1.05},
        SectionCase{"long_normal", "Pn = {0,0,2}, sn = 0.5", true, 4, 0.5 + lift, -0.05, 1.05},
        SectionCase{"numeric_strings", "Pn = {'0','0','1'}, sn = '0.5'", true, 4, 0.5 + lift,
                    -0.05, 1.05},
        SectionCase{"upper_face", "Pn = {0,0,1}, sn = 1", true, 0, NAN, 0, 0},
        SectionCase{"lower_face", "Pn = {0,0,1}, sn = 0", true, 4, lift, -0.05, 1.05},
        SectionCase{"oblique_hexagon", "Pn = {1,1,1}, sn = math.sqrt(3)/2 - 0.001*math.sqrt(3)",
                    true, 6, NAN, -0.05, 1.05},
        SectionCase{"zero_normal", "Pn = {0,0,0}, sn = 0.5", false, 0, NAN, 0, 0},
        SectionCase{"infinite_offset", "Pn = {0,0,1}, sn = 1/0", false, 0, NAN, 0, 0}),
    [](testing::TestParamInfo<SectionCase> const& i) { return std::string(i.param.name); });

// A key that fails stops the read: the keys after it keep their values.
TEST(PlaneSectionRead, MissingBoxCornerStopsTheRead) {
  TestTable t("{ Bmin = {0,0,0}, Bmax = {1,1,1}, Pn = {0,0,1}, sn = 0.5 }");
  DrawPlane plane(t.obj());
  t.L.Do("t.Bmin = 'none'");
  t.L["t.sn"] = Ptr<LuaType>(new LuaNumber(0.25));
  EXPECT_FALSE(plane.valid);
  EXPECT_EQ(plane.offset, 0.5);
}

}  // namespace
