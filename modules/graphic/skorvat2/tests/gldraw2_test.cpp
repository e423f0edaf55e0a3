// The script's GL window: a script opens it on a named state, its Lua
// function draws on list rebuilds, a timer reads the picture and closes the
// window, and the collected object leaves its settings in "<name>.ini".
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/std_viewer.h"

#include "skorvat2/gldraw2.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/gl_pixel.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <unistd.h>

extern "C" int luaopen_mbase(lua_State* L);
extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);
testing::Environment* const installation = testing::AddGlobalTestEnvironment(new StdResources);

// What the scripts draw with: a flat red triangle round the scene centre.
int red_triangle(lua_State*) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex3d(-0.5, -0.5, 0);
  glVertex3d(0.5, -0.5, 0);
  glVertex3d(0, 0.5, 0);
  glEnd();
  glPopAttrib();
  return 0;
}

Fl_Gl_Window* gl_widget(Fl_Group* g) {
  for (int i = 0; g && i < g->children(); ++i) {
    if (auto* w = dynamic_cast<Fl_Gl_Window*>(g->child(i)))
      return w;
    if (Fl_Gl_Window* w = gl_widget(g->child(i)->as_group()))
      return w;
  }
  return nullptr;
}

Fl_Gl_Window* shown_gl_widget() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (Fl_Gl_Window* g = gl_widget(w))
      return g;
  return nullptr;
}

// The host's interpreter with both bindings is the process one, in a
// scratch working directory; the timer probes the window while the loop
// runs and then closes every window, so that run returns.
struct Host {
  vxtest::TempDir dir{"gldraw2"};
  std::string cwd;
  LuaState L;
  CollectedReports reports;
  Answers answers;
  std::array<int, 3> pixel{-1, -1, -1};
  double draws_plain = -1;  // draw calls after two redraws without a rebuild
  double draws_rebuilt = -1;
  int probe_waits = 0;

  Host() {
    char buf[4096];
    cwd = getcwd(buf, sizeof buf) ? buf : ".";
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    L.luaopen();
    L.usropen(luaopen_mbase);
    L.usropen(luaopen_mgraphic);
    lua_register(L.L(), "red_triangle", red_triangle);
    luacxx_lua_state(L.L());
    Fl::add_timeout(0.05, probe, this);
    // Should the probe never run, the loop still ends.
    Fl::add_timeout(30, close_all, this);
  }
  ~Host() {
    Fl::remove_timeout(probe, this);
    Fl::remove_timeout(close_all, this);
    luacxx_lua_state_close();
    EXPECT_EQ(chdir(cwd.c_str()), 0);
    ToolBoxInsertPost::This.clear();
  }
  Host(Host const&) = delete;
  Host& operator=(Host const&) = delete;

  double count() {
    double d = -1;
    LuaObjGet(d, L["count"]);
    return d;
  }
  // Waits for the first picture (the script has drawn once), then probes.
  static void probe(void* data) {
    Host& h = *static_cast<Host*>(data);
    Fl_Gl_Window* w = shown_gl_widget();
    if ((!w || !w->visible() || h.count() < 1) && ++h.probe_waits < 200) {
      Fl::repeat_timeout(0.05, probe, data);
      return;
    }
    if (w) {
      h.L.Do("count = 0");
      for (int i = 0; i < 2; ++i) {
        w->redraw();
        Fl::flush();
      }
      h.draws_plain = h.count();
      h.pixel = gl_back_pixel(w, w->w() / 2, w->h() / 2);
      if (auto* hw = dynamic_cast<HGlWindow*>(w))
        hw->owner->sl_invalidate_redraw();
      Fl::flush();
      h.draws_rebuilt = h.count();
    }
    close_all(data);
  }
  static void close_all(void*) {
    while (Fl_Window* w = Fl::first_window())
      w->hide();
  }
  // The error text of a chunk, "" when it ran.
  std::string run(const char* chunk) { return lua_error_of(L.L(), chunk); }
};

const char* const demo =
    "count = 0 function draw() count = count + 1 red_triangle() end "
    "local g = mgraphic.GLDraw2('demo') g:run('draw') g = nil collectgarbage('collect')";

TEST(GLDraw2, ScriptDrawsOnRebuildsAndLeavesItsState) {
  Host h;
  ASSERT_EQ(h.run(demo), "");
  EXPECT_EQ(h.pixel, (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(h.draws_plain, 0) << "redraws without a rebuild replay the list";
  EXPECT_EQ(h.draws_rebuilt, 1);
  std::string ini = vxtest::read_file(h.dir.file("demo.ini"));
  EXPECT_NE(ini.find("viewer = {"), std::string::npos) << ini;
  EXPECT_NE(ini.find("win_main_pos"), std::string::npos) << ini;
  for (std::string const& m : h.reports.messages)
    ADD_FAILURE() << m;
}

TEST(GLDraw2, SecondWindowReadsTheSavedState) {
  Host h;
  ASSERT_EQ(h.run(demo), "");
  std::string ini = h.dir.file("demo.ini");
  ASSERT_EQ(h.run("local s = io.open('demo.ini', 'a') s:write('viewer.mark_ = 7\\n') s:close()"), "");
  Fl::add_timeout(0.3, Host::close_all, &h);
  ASSERT_EQ(h.run("local g = mgraphic.GLDraw2('demo') g:run() g = nil collectgarbage('collect')"), "");
  EXPECT_NE(vxtest::read_file(ini).find("mark_=7"), std::string::npos) << vxtest::read_file(ini);
}

// Collected while its window is still shown, the object saves where the
// window was moved to: the viewer writes its geometry before the state is.
TEST(GLDraw2, CollectedWhileShownSavesTheWindowGeometry) {
  Host h;
  ASSERT_EQ(h.run("g = mgraphic.GLDraw2('shown') g:open()"), "");
  Fl_Gl_Window* w = shown_gl_widget();
  ASSERT_NE(w, nullptr);
  w->top_window()->position(210, 170);
  ShownViewer::settle();
  ASSERT_EQ(h.run("g = nil collectgarbage('collect')"), "");
  std::string ini = vxtest::read_file(h.dir.file("shown.ini"));
  EXPECT_NE(ini.find("x=210"), std::string::npos) << ini;
}

// Names are kept whole however long: the state file and the function.
TEST(GLDraw2, LongNamesAreKeptWhole) {
  Host h;
  ASSERT_EQ(h.run("count = 0 _G[string.rep('f', 200)] = function() count = count + 1 red_triangle() end "
                  "local g = mgraphic.GLDraw2(string.rep('n', 200)) g:run(string.rep('f', 200)) "
                  "g = nil collectgarbage('collect')"),
            "");
  EXPECT_EQ(h.pixel, (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(access(h.dir.file(std::string(200, 'n') + ".ini").c_str(), F_OK), 0);
}

TEST(GLDraw2, UnopenedWindowWritesNothing) {
  Host h;
  ASSERT_EQ(h.run("local g = mgraphic.GLDraw2('quiet') g = nil collectgarbage('collect')"), "");
  EXPECT_EQ(access(h.dir.file("quiet.ini").c_str(), F_OK), -1);
}

struct Refusal {
  const char* name;
  const char* chunk;
  const char* parts[2];  // both in the Lua error
};

void PrintTo(Refusal const& r, std::ostream* os) { *os << r.name; }

class GLDraw2Refused : public testing::TestWithParam<Refusal> {};

TEST_P(GLDraw2Refused, RaisesLuaError) {
  Host h;
  std::string e = h.run(GetParam().chunk);
  for (const char* p : GetParam().parts)
    EXPECT_NE(e.find(p), std::string::npos) << e;
  EXPECT_EQ(access(h.dir.file("x.ini").c_str(), F_OK), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GLDraw2Refused,
    testing::Values(
        Refusal{"constructor_arguments", "mgraphic.GLDraw2('x', 2)", {"overloaded", "new_GLDraw2"}},
        Refusal{"constructor_number", "mgraphic.GLDraw2({})", {"overloaded", "new_GLDraw2"}},
        Refusal{"run_arguments", "mgraphic.GLDraw2('x'):run('draw', 2)", {"overloaded", "GLDraw2_run"}},
        Refusal{"ini_read_only", "mgraphic.GLDraw2('x').ini = nil", {"immutable", ""}},
        Refusal{"plot_missing", "mgraphic.gnuplotCmd(nil, 'plot x')", {"gnuplotCmd", ""}}),
    [](testing::TestParamInfo<Refusal> const& i) { return std::string(i.param.name); });

}  // namespace
