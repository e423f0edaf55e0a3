// The view-state, creation, settings and loop commands as scripts call them.
#include "skorvat2/tests/view2_child.h"

#include <gtest/gtest.h>

#include <lua.hpp>

// Both openers are declared with C linkage so that their names match the modules' entry points;
// the test hands them to usropen.
extern "C" int luaopen_mbase(lua_State* L);
extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

// The value at a key path of the view state, as text.
std::string state_text(const char* path) {
  // Booleans come back bare, as "true" or "false"; other values as type and text, so the number 3
  // reads "number:3". The prefix tells a number from a string of the same digits.
  LuaObj o = (*ini()->pstate())[path];
  std::string s;
  if (o.type() == "boolean") {
    bool b = false;
    LuaObjGet(b, o);
    return b ? "true" : "false";
  }
  LuaObjGet(s, o);
  return o.type() + ":" + s;
}

// The script only acts and leaves its results in Lua globals or in the view state. The C++ part
// turns both into key=value lines, since the parent process sees just the report and the child's
// output.
TEST(View2Commands, ScriptCreatesSetsAndSaves) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    LuaState L;
    L.luaopen();
    L.usropen(luaopen_mbase);
    L.usropen(luaopen_mgraphic);
    // The three glv2Create calls use three argument forms. A and B are filed under the numbered
    // tables viewer_1 and viewer_2, C under the name it was given, "mine". luaL_dostring returns
    // non-zero on an error and leaves the message on top of the stack.
    int failed = luaL_dostring(L.L(), R"(
      first_set = mgraphic.glv2SetStateFile("vs.ini")
      second_set = mgraphic.glv2SetStateFile("other.ini")
      a = mgraphic.glv2Create("A")
      b = mgraphic.glv2Create(10, 20, "B", false, false)
      c = mgraphic.glv2Create(10, 20, 300, 200, "C", false, true, "mine")
      mgraphic.glv2SetState(a, "shrink", false)
      mgraphic.glv2SetState(a, "light.distance", 3)
      mgraphic.glv2SetState(a, "shrink", 1)
      nothing_is_nil = mgraphic.glv2StateVariableNil(a, "nothing")
      shrink_is_nil = mgraphic.glv2StateVariableNil(a, "shrink")
      b_visible = mgraphic.glv2IsVisible(b)
      mgraphic.glv2SetTitle(a, "T")
      mgraphic.glv2Update()
      mgraphic.glv2Interact()
      mgraphic.glv2SaveState("snap")
      exit_before = mgraphic.glv2ProgramExit()
    )");
    if (failed) {
      rep = std::string("error=") + lua_tostring(L.L(), -1) + "\n";
      return;
    }
    // The flag starts at false for each name, so a line reads true only when the script's global
    // yields true.
    for (const char* g : {"first_set", "second_set", "nothing_is_nil", "shrink_is_nil", "b_visible",
                          "exit_before"}) {
      bool b = false;
      LuaObjGet(b, L[g]);
      rep += std::string(g) + "=" + (b ? "true" : "false") + "\n";
    }
    for (const char* k : {"viewer_1.shrink", "viewer_1.light.distance", "viewer_1.gl_title",
                          "viewer_2.dialog_bar", "mine.dialog_bar"})
      rep += std::string(k) + "=" + state_text(k) + "\n";
    // The two names differ on purpose: the second glv2SetStateFile returns false and leaves vs.ini
    // in use, yet glv2LastStateFile names other.ini.
    rep += "state_file=" + ini()->fname + "\n";
    rep += "last_statefile=" + glv2LastStateFile() + "\n";
    rep += "snap=" + std::string(fileExist("snap.glv2") ? "yes" : "no") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "error"), "<none>") << r.report << r.err;
  EXPECT_EQ(report_value(r.report, "first_set"), "true");
  EXPECT_EQ(report_value(r.report, "second_set"), "false");
  EXPECT_EQ(report_value(r.report, "state_file"), "vs.ini");
  EXPECT_EQ(report_value(r.report, "last_statefile"), "other.ini");
  EXPECT_EQ(report_value(r.report, "nothing_is_nil"), "true");
  EXPECT_EQ(report_value(r.report, "shrink_is_nil"), "false");
  EXPECT_EQ(report_value(r.report, "b_visible"), "false");
  EXPECT_EQ(report_value(r.report, "exit_before"), "false");
  // The script set shrink to false and then to the integer 1. The integer is refused because the
  // key holds a boolean, so false stays and the warning checked below is printed.
  EXPECT_EQ(report_value(r.report, "viewer_1.shrink"), "false");
  EXPECT_EQ(report_value(r.report, "viewer_1.light.distance"), "number:3");
  EXPECT_EQ(report_value(r.report, "viewer_1.gl_title"), "string:T");
  EXPECT_EQ(report_value(r.report, "viewer_2.dialog_bar"), "string:B");
  EXPECT_EQ(report_value(r.report, "mine.dialog_bar"), "string:C");
  EXPECT_EQ(report_value(r.report, "snap"), "yes");
  EXPECT_NE(r.out.find("glv2SetState: WARNING: variable <shrink> unknown or diffrent type\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
