// The GL window's settings table without a widget: the keys filled in, the
// kinds accepted, which handlers run on which key and what they re-read.
#include "report_helpers.h"
#include "wincxx/wglreadval.h"
#include "wincxx/wglwindow.h"

#include <gtest/gtest.h>

namespace {

Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }

struct Settings {
  LuaState L;
  explicit Settings(const char* init = "s = {}") {
    L.luaopen();
    L.Do(init);
  }
  std::string str(const char* expr) {
    L.Do(std::string("_r = tostring(") + expr + ")");
    std::string s;
    LuaObjGet(s, L["_r"]);
    return s;
  }
  // Every key of s and the entries of its sub-tables, sorted, as text.
  std::string dump() {
    L.Do(R"(
      local keys = {}
      for k, v in pairs(s) do
        if type(v) == "table" then
          local n = 0
          for _ in pairs(v) do n = n + 1 end
          keys[#keys + 1] = k .. "=#" .. n .. ":" .. tostring(v[1]) .. "," .. tostring(v[2])
        else
          keys[#keys + 1] = k .. "=" .. tostring(v)
        end
      end
      table.sort(keys)
      _r = table.concat(keys, " "))");
    std::string s;
    LuaObjGet(s, L["_r"]);
    return s;
  }
};

TEST(GlWindowSettings, AnEmptyTableReceivesAllThirtyEntries) {
  Settings f;
  wGlWindow w(f.L["s"]);
  EXPECT_EQ(f.dump(),
            "aperture=50 aspxy=1 aspz=1 camera_pos_angle=50 center_z_shift=0 "
            "clear_color=#3:1,1 clear_color_alpha=1 display_list=true eyesep_factor=0.05 "
            "focal_length=2.5 gl_font_object=#2:helvetica bold,14 "
            "gl_font_title=#2:helvetica bold,14 gl_hide_title=false gl_legsplit=1 "
            "gl_line_smooth=false legend_freeze=false pers_factor=2 projection_mode=0 "
            "projection_multiview=0 record=0 redraw_mode=0 rot_W=#16:1,0 rot_mode=4 rot_x=0 "
            "rot_y=0 rot_z=0 sense_factor=1 stereo=false trans_x=0 trans_y=0 vselected=true "
            "zoom_factor=1");
  EXPECT_EQ(f.str("s.rot_W[6] .. s.rot_W[11] .. s.rot_W[16] .. s.rot_W[5]"), "1110");
  EXPECT_EQ(w.scene->kind, 0);
}

struct KindCase {
  const char* name;
  const char* init;
  const char* member;  // what the window holds afterwards
  const char* table;   // tostring of the key afterwards
};

void PrintTo(KindCase const& c, std::ostream* os) { *os << c.name; }

class GlWindowSettingsKinds : public ::testing::TestWithParam<KindCase> {};

std::string member_text(wGlWindow const& w, std::string const& key) {
  if (key == "stereo")
    return w.stereo ? "true" : "false";
  if (key == "record")
    return std::to_string(w.record);
  if (key == "redraw_mode")
    return std::to_string(w.redraw_mode);
  if (key == "rot_W")
    return std::to_string(int(w.rot_W.el[0])) + "," + std::to_string(int(w.rot_W.el[1]));
  return "?";
}

TEST_P(GlWindowSettingsKinds, WrongKindsAreRepairedRightKindsTaken) {
  KindCase const& c = GetParam();
  Settings f(c.init);
  wGlWindow w(f.L["s"]);
  std::string key = c.name;
  key = key.substr(0, key.find('/'));
  EXPECT_EQ(member_text(w, key), c.member);
  std::string v = "s." + key;
  EXPECT_EQ(f.str(("type(" + v + ") == 'table' and 'table' or " + v).c_str()), c.table);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlWindowSettingsKinds,
    ::testing::Values(
        KindCase{"stereo/number", "s = {stereo = 1}", "false", "false"},
        KindCase{"record/string", "s = {record = '2'}", "2", "2"},
        KindCase{"redraw_mode/fraction", "s = {redraw_mode = 1.9}", "1", "1.9"},
        KindCase{"redraw_mode/negative", "s = {redraw_mode = -1.9}", "-1", "-1.9"},
        KindCase{"rot_W/partial", "s = {rot_W = {2,3,4,5,6,7,8,9,10,11,12,13}}", "1,0",
                 "table"},
        KindCase{"rot_W/whole",
                 "s = {rot_W = {2,3,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1}}", "2,3", "table"}));

// Counts calls of the window's handlers by wrapping their slots' partners.
struct Probe {
  Counter c;
  Slot<Counter> slot{&c, &Counter::hit};
};

TEST(GlWindowSettings, FontWriteBacksReachOthersButNotTheWindow) {
  Settings f("s = {gl_font_title = {'courier', 9}}");
  Probe other;
  LuaObj(f.L["s"], "gl_font_object").force_changed_signal()->connect(other.slot);
  wGlWindow w(f.L["s"]);
  EXPECT_EQ(w.title_font_name, "courier");
  EXPECT_EQ(w.title_font_size, 9);
  EXPECT_EQ(other.c.n, 2);  // the two element writes of the missing table
  // The window's own handler hears later changes of an entry.
  w.title_font_size = 0;
  f.L["s"]["gl_font_title"][2] = N(11);
  EXPECT_EQ(w.title_font_size, 11);
}

// A font size below 1 is refused: a stored one becomes 1, a typed one
// leaves the size in use, and the setting shows the size in use.
TEST(GlWindowSettings, FontSizesBelowOneAreRefused) {
  struct Row {
    const char* init;
    int stored;         // the size taken from the table
    double typed;       // then written into the entry
    int after;          // the size in use afterwards
  };
  const Row rows[] = {{"s = {gl_font_title = {'courier', 0}}", 1, 12, 12},
                      {"s = {gl_font_title = {'courier', -5}}", 1, 0, 1},
                      {"s = {gl_font_title = {'courier', 9}}", 9, -5, 9},
                      {"s = {gl_font_title = {'courier', 9}}", 9, 0.5, 9},
                      {"s = {gl_font_title = {'courier', 9}}", 9, 1, 1}};
  for (Row const& row : rows) {
    Settings f(row.init);
    wGlWindow w(f.L["s"]);
    EXPECT_EQ(w.title_font_size, row.stored) << row.init;
    EXPECT_EQ(f.str("s.gl_font_title[2]"), std::to_string(row.stored)) << row.init;
    f.L["s"]["gl_font_title"][2] = N(row.typed);
    EXPECT_EQ(w.title_font_size, row.after) << row.init << " then " << row.typed;
    EXPECT_EQ(f.str("s.gl_font_title[2]"), std::to_string(row.after)) << row.init << " then " << row.typed;
  }
}

TEST(GlWindowSettings, ConnectedKeysRunTheirHandlers) {
  Settings f;
  wGlWindow w(f.L["s"]);
  f.L["s"]["clear_color"][2] = N(0.25);
  EXPECT_EQ(w.clear_color[1], 0.25);
  f.L.Do("s.clear_color_alpha = 0.5");  // a script write reaches no signal...
  EXPECT_EQ(w.clear_color_alpha, 1);
  f.L["s"]["clear_color"][1] = N(0.75);  // ...but the next handler run re-reads it
  EXPECT_EQ(w.clear_color_alpha, 0.5);
  EXPECT_EQ(w.clear_color[0], 0.75);
  f.L["s"]["redraw_mode"] = N(2);
  f.L["s"]["record"] = N(3);
  f.L["s"]["rot_mode"] = N(1);
  f.L["s"]["gl_legsplit"] = N(0.5);
  EXPECT_EQ(w.redraw_mode, 2);
  EXPECT_EQ(w.record, 3);
  EXPECT_EQ(w.rot_mode, 1);
  EXPECT_EQ(w.gl_legsplit, 0.5);
  // Not connected: taken over at the next readobj only.
  f.L["s"]["zoom_factor"] = N(3);
  EXPECT_EQ(w.zoom_factor, 1);
  f.L["s"]["gl_hide_title"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_TRUE(w.gl_hide_title);
  EXPECT_EQ(w.zoom_factor, 3);
  // Handlers ignore a wrong kind and write nothing back.
  f.L["s"]["redraw_mode"] = Ptr<LuaType>(new LuaString("x"));
  EXPECT_EQ(w.redraw_mode, 2);
  EXPECT_EQ(f.str("s.redraw_mode"), "x");
}

TEST(GlWindowSettings, ProjectionModeReplacesTheSceneOnlyWhenTheKindChanges) {
  Settings f;
  wGlWindow w(f.L["s"]);
  wGlScene* ortho = w.scene.get();
  f.L["s"]["projection_mode"] = N(1);
  ASSERT_EQ(w.scene->kind, 1);
  wGlScene* cam = w.scene.get();
  EXPECT_NE(cam, ortho);
  f.L["s"]["projection_mode"] = N(2);
  EXPECT_EQ(w.scene.get(), cam);
  w.update_scene(true);
  EXPECT_EQ(w.scene.get(), cam);
}

TEST(GlWindowSettings, WriteBackOfAnInteractiveChangeDoesNotReenter) {
  Settings f;
  wGlWindow w(f.L["s"]);
  Probe other;
  LuaObj(f.L["s"], "rot_W").force_changed_signal()->connect(other.slot);
  wGlMatrix4 m;
  m.rotz(0.5);
  w.rot_W = m;
  writeblockobj(f.L["s"]["rot_W"], w.rot_W);
  EXPECT_EQ(other.c.n, 0);
  wGlMatrix4 back;
  ASSERT_TRUE(LuaObjGet(back, f.L["s"]["rot_W"]));
  EXPECT_EQ(back.el[1], m.el[1]);
}

TEST(GlWindowBare, ScriptWindowHasOrthographicSceneIdentityModelviewNoWidget) {
  wGlWindow w;
  EXPECT_EQ(w.scene->kind, 0);
  EXPECT_FALSE(w.settings);
  EXPECT_EQ(w.widget, nullptr);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(w.modelview.el[k], k % 5 == 0 ? 1 : 0);
  w.readobj();  // without a table: nothing
  w.delete_gl();
  w.on_redraw();  // no widget to mark
  EXPECT_EQ(w.vget(1), &w);
  EXPECT_EQ(w.vget(2), nullptr);
}

}  // namespace
