// The lights without a window: positions in single precision, reading with
// write-back, and placement by mouse with its bound of 12.
#include "skorvat2/gllight_draw.h"

#include "skorvat2/tests/lua_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Drives wGlLight through a Lua table and checks positions, repaired keys and mouse steps. Tests
// build the table first and the light on it, then call the light or write to the table, and
// compare the members with what the table holds. Positions are compared exactly, drag results
// within a few units in the last place.
struct PositionCase {
  const char* name;
  double light_z;
  float x0, x1, z;
};

void PrintTo(PositionCase const& c, std::ostream* os) { *os << c.name; }

class LightPositions : public testing::TestWithParam<PositionCase> {};

// Each coordinate is the double value rounded once to float.
TEST_P(LightPositions, SymmetricAboutTheMiddleAndAimedAtTheOrigin) {
  PositionCase const& c = GetParam();
  // std::to_string prints six decimals, enough for the depths used here.
  TestTable t("{ light_z = " + std::to_string(c.light_z) + ", distance = 2 }");
  wGlLight light(t.obj());
  light.update_lights_pos_dir();
  // The height is the distance, 2. A fourth component of 1 marks a point rather than a direction
  // in OpenGL.
  const float expected0[4] = {c.x0, 2.0f, c.z, 1.0f}, expected1[4] = {c.x1, 2.0f, c.z, 1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(light.pos0[i], expected0[i]) << i;
    EXPECT_EQ(light.pos1[i], expected1[i]) << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(light.dir0[i], 0.0f - expected0[i]) << i;
    EXPECT_EQ(light.dir1[i], 0.0f - expected1[i]) << i;
  }
  EXPECT_EQ(light.dir0[3], 1.0f);
}

// x0 is -0.1 - light_z, x1 its mirror image, and z is -light_z. For -6 that gives 5.9, -5.9 and 6.
INSTANTIATE_TEST_SUITE_P(
    Depths, LightPositions,
    testing::Values(PositionCase{"default", -6, 5.9f, -5.9f, 6.0f},
                    PositionCase{"coinciding", -0.1, float(-0.1 - -0.1), float(0.1 + -0.1), 0.1f},
                    PositionCase{"crossed", 3, -3.1f, 3.1f, -3.0f}),
    [](testing::TestParamInfo<PositionCase> const& i) { return std::string(i.param.name); });

TEST(LightReading, NumericStringsReadAndWrongKindsAreRepaired) {
  TestTable t("{ light_z = '-4', distance = 'high', specular = 1, uniform = 'yes' }");
  wGlLight light(t.obj());
  EXPECT_EQ(light.light_z, -4);
  EXPECT_EQ(light.distance, 2) << "the default stays";
  EXPECT_TRUE(light.specular);
  EXPECT_FALSE(light.uniform);
  // The type is checked too, because a repaired key must hold a real number in the table and not a
  // string that merely prints alike.
  EXPECT_EQ(t.lua("return type(t.distance), t.distance"), "number 2");
  EXPECT_EQ(t.lua("return type(t.specular), tostring(t.specular)"), "boolean true");
  EXPECT_EQ(t.lua("return tostring(t.uniform), t.intensity, tostring(t.diffusive)"),
            "false 0.5 true");
  t.set("light_z", 3.5);
  EXPECT_EQ(light.light_z, 3.5) << "a change is read at once";
}

struct DragCase {
  const char* name;
  const char* table;
  double dx, dy;
  double distance, intensity;
  // Counts writes to the key, not changes of its value.
  int intensity_writes;
};

void PrintTo(DragCase const& c, std::ostream* os) { *os << c.name; }

class LightDrag : public testing::TestWithParam<DragCase> {};

TEST_P(LightDrag, StepsWithinTwelveAreTakenOthersDropped) {
  DragCase const& c = GetParam();
  TestTable t(c.table);
  wGlLight light(t.obj());
  int writes = 0;
  // Attached after the light is built, so writes made during construction are not counted.
  t.count_changes("intensity", writes);
  light.on_light(c.dx, c.dy);
  EXPECT_DOUBLE_EQ(light.distance, c.distance);
  EXPECT_DOUBLE_EQ(light.intensity, c.intensity);
  EXPECT_DOUBLE_EQ(t.num("distance"), c.distance) << "written back, also when unchanged";
  EXPECT_DOUBLE_EQ(t.num("intensity"), c.intensity);
  EXPECT_EQ(writes, c.intensity_writes);
}

// Distance changes by -6 * dy and intensity by dx: "up" gives 2 + 0.6 and 0.5 + 0.25. From 11.9, a
// step of 0.3 in height or 0.2 in balance would pass 12 and is dropped, yet intensity is still
// written once. With diffusive off, intensity is neither changed nor written.
INSTANTIATE_TEST_SUITE_P(
    Steps, LightDrag,
    testing::Values(DragCase{"up", "{ distance = 2, intensity = 0.5 }", 0.25, -0.1, 2 + 0.6, 0.75, 1},
                    DragCase{"height_past_twelve", "{ distance = 11.9, intensity = 0.5 }", 0, -0.05,
                             11.9, 0.5, 1},
                    DragCase{"balance_past_twelve", "{ distance = 0, intensity = 11.9 }", 0.2, 0, 0,
                             11.9, 1},
                    DragCase{"balance_out_of_zero_to_one", "{ distance = 0, intensity = 0.9 }", 0.3,
                             0, 0, 0.9 + 0.3, 1},
                    DragCase{"not_diffusive", "{ distance = 1, intensity = 0.5, diffusive = false }",
                             0.3, 0.5, 1 - 3.0, 0.5, 0}),
    [](testing::TestParamInfo<DragCase> const& i) { return std::string(i.param.name); });

}  // namespace
