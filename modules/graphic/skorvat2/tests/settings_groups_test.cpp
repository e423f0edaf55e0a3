// The light, legend and sensitivity groups: positions, ranges clamped and
// written back when built, activation by the light switches, and which
// group stays current after construction.
#include "skorvat2/gllight_win.h"
#include "skorvat2/glviewer2_win.h"

#include "skorvat2/tests/lua_table.h"

#include <FL/Fl_Group.H>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

struct ClampCase {
  const char* name;
  const char* table;
  const char* key;
  // The value expected in the table after construction, whether the key was out of range, in range
  // or absent.
  double stored;
  int group;  // 0 light, 1 legend, 2 sensitivity
};

void PrintTo(ClampCase const& c, std::ostream* os) { *os << c.name; }

class SettingsGroupRanges : public testing::TestWithParam<ClampCase> {};

void build(int group, LuaObjRef const& t) {
  // A new Fl_Group becomes the current one, so the group built below joins it. That group is a
  // local of an inner scope and is destroyed first, which takes it out of outer before outer's
  // destructor deletes its remaining children.
  Fl_Group outer(0, 0, 400, 300);
  if (group == 0) {
    wLightWidgets g(t, 20, 30, "Light");
    // The light group leaves itself current; ending it here hands the role back to outer before g
    // is destroyed.
    g.end();
  } else if (group == 1) {
    wLegendWidgets g(t, 20, 30, "Legend");
  } else {
    wSensetiveWidgets g(t, 20, 30, "Selectivity");
  }
  outer.end();
}

TEST_P(SettingsGroupRanges, ValueOutsideTheRangeIsStoredClamped) {
  ClampCase const& c = GetParam();
  TestTable t(c.table);
  // The widgets are gone again when this returns, so the check reads what construction wrote into
  // the table.
  build(c.group, t.ref());
  EXPECT_DOUBLE_EQ(t.num(c.key), c.stored);
}

// A value inside the range, such as light_z = -6, and one on its edge, such as gl_legsplit = 1.0,
// must come back unchanged. An absent key is filled in rather than left nil: intensity gets 0.01,
// the same as a stored 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsGroupRanges,
    testing::Values(ClampCase{"balance_zero", "{ intensity = 0 }", "intensity", 0.01, 0},
                    ClampCase{"balance_high", "{ intensity = 1.7 }", "intensity", 0.99, 0},
                    ClampCase{"balance_missing", "{}", "intensity", 0.01, 0},
                    ClampCase{"near_far_low", "{ light_z = -30 }", "light_z", -22, 0},
                    ClampCase{"near_far_inside", "{ light_z = -6 }", "light_z", -6, 0},
                    ClampCase{"height_high", "{ distance = 13 }", "distance", 12, 0},
                    ClampCase{"height_missing", "{}", "distance", -999, 0},
                    ClampCase{"split_low", "{ gl_legsplit = 0.05 }", "gl_legsplit", 0.1, 1},
                    ClampCase{"split_full", "{ gl_legsplit = 1.0 }", "gl_legsplit", 1.0, 1},
                    ClampCase{"wheel_zero", "{ sense_wheel = 0 }", "sense_wheel", 0.1, 2},
                    ClampCase{"drag_high", "{ sense_drag = 7 }", "sense_drag", 5, 2},
                    ClampCase{"arrows_missing", "{}", "sense_arrows", 0.1, 2}),
    [](testing::TestParamInfo<ClampCase> const& i) { return std::string(i.param.name); });

// The widgets of the light group in the order they are built.
std::vector<Fl_Widget*> light_widgets(wLightWidgets& g) {
  // This order fixes what each digit of activity() means: the first is light_on, the sixth
  // intensity, the eighth light_z.
  return {&g.light_on, &g.diffusive, &g.specular, &g.rays,
          &g.uniform,  &g.intensity, &g.distance, &g.light_z};
}

std::string activity(wLightWidgets& g) {
  std::string s;
  // active() looks at the widget's own flag, not at its parents, so a 0 means that this very
  // widget was deactivated.
  for (Fl_Widget* w : light_widgets(g)) s += w->active() ? '1' : '0';
  return s;
}

TEST(LightGroup, SwitchesGreyOutTheWidgetsThatDependOnThem) {
  TestTable t("{ light_on = false, diffusive = true }");
  Fl_Group outer(0, 0, 400, 300);
  wLightWidgets g(t.ref(), 20, 30, "Light");
  g.end();
  outer.end();
  EXPECT_EQ(activity(g), "10000000") << "all but Light on";
  // Writing through the object layer is enough to update the widgets; no call on the group is
  // needed.
  t.L["t.light_on"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_EQ(activity(g), "11111111");
  t.L["t.diffusive"] = Ptr<LuaType>(new LuaBool(false));
  EXPECT_EQ(activity(g), "11111011") << "the balance needs diffuse light";
  t.L["t.have_light"] = Ptr<LuaType>(new LuaBool(false));
  // Hands the group a further switch. As it is false, even Light on is greyed out, which light_on
  // = false alone does not do.
  g.set_activeobj(t.L["t.have_light"]);
  EXPECT_EQ(activity(g), "00000000");
  EXPECT_EQ(t.lua("return tostring(t.rays), tostring(t.uniform), tostring(t.specular)"),
            "false false false")
      << "check buttons on missing keys write false";
}

TEST(LightGroup, GeometryAndLabels) {
  TestTable t("{}");
  wLightWidgets g(t.ref(), 20, 30, "Light");
  g.end();
  EXPECT_EQ(g.w(), 290);
  EXPECT_EQ(g.h(), 160);
  EXPECT_EQ(g.light_on.x(), 130);
  EXPECT_EQ(g.light_on.y(), 40);
  // The group's right edge is at 20 + 290 = 310, so this widget ends 10 pixels beyond it.
  EXPECT_EQ(g.uniform.x() + g.uniform.w(), 20 + 300) << "reaches past the group";
  EXPECT_EQ(g.light_z.y(), 160);
  EXPECT_STREQ(g.intensity.label(), "Balance (left/right)");
  EXPECT_EQ(g.distance.align(), FL_ALIGN_LEFT);
  EXPECT_EQ(g.distance.type(), FL_HOR_SLIDER);
}

// Only the light group leaves itself current: a widget made next joins it.
TEST(SettingsGroups, OnlyTheLightGroupStaysCurrent) {
  TestTable t("{}");
  Fl_Group outer(0, 0, 400, 300);
  {
    wLegendWidgets legend(t.ref(), 0, 0, nullptr);
    EXPECT_EQ(Fl_Group::current(), &outer);
    // Joins outer only because the legend group has ended itself; the check after it shows the
    // same for this group.
    wSensetiveWidgets sense(t.ref(), 0, 0, nullptr);
    EXPECT_EQ(Fl_Group::current(), &outer);
    wLightWidgets light(t.ref(), 0, 0, nullptr);
    EXPECT_EQ(Fl_Group::current(), &light);
    // Needed before the block ends, or outer would not be current again when the light group is
    // destroyed.
    light.end();
  }
  outer.end();
  EXPECT_EQ(outer.children(), 0) << "members leave their group when destroyed";
}

TEST(SettingsGroups, HoldersCarryTheirLabels) {
  TestTable t("{}");
  wSensetiveDialog sense(t.ref());
  wLegendDialog legend(t.ref());
  EXPECT_STREQ(sense.label(), "Sensetive");
  EXPECT_STREQ(legend.label(), "Legend");
  EXPECT_EQ(sense.h(), 100);
  EXPECT_EQ(legend.widgets.split.x(), 90);
  std::unique_ptr<wLightDialog> light(new wLightDialog(t.ref()));
  // The dialog contains the light group, which stays current after construction, so the test calls
  // end() itself.
  light->end();
  EXPECT_STREQ(light->label(), "Light");
  EXPECT_EQ(light->widgets.parent(), light.get());
}

}  // namespace
