// The GL window and plot commands of mgraphic as scripts use them: the glw
// commands, Lua overrides of glWindow.drawobject and of GnuPlot's method
// commands, and the gnuplot commands against a recording stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <lua.hpp>

#include <cstdlib>
#include <ostream>
#include <string>

#include "vxtest/tempdir.h"

extern "C" int luaopen_mgraphic(lua_State* L);
extern "C" int luaopen_mbase(lua_State* L);

namespace {

class MgraphicScripts : public testing::Test {
protected:
  lua_State* L = luaL_newstate();
  vxtest::TempDir dir{"mgraphic_glw"};
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  void SetUp() override {
    luaL_openlibs(L);
    luaopen_mbase(L);
    luaopen_mgraphic(L);
    lua_settop(L, 0);
    // Handles events until the window has drawn once (a guard against a
    // hang ends the wait after ten seconds).
    run("function drawn(w) local t = os.time() + 10 "
        "while w.width == 0 and os.time() < t do mgraphic.glwInteract(0) end end");
    mkdir(dir.file("bin").c_str(), 0700);
    std::string p = dir.write("bin/fakeplot",
                              "#!/bin/sh\ncat > \"$PLOT_RECORD\"\n");
    chmod(p.c_str(), 0700);
    setenv("PATH", (dir.file("bin") + ":" + old_path).c_str(), 1);
    setenv("GNUPLOT_BIN", "fakeplot", 1);
    setenv("PLOT_RECORD", dir.file("sent").c_str(), 1);
  }
  void TearDown() override {
    lua_close(L);
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("GNUPLOT_BIN");
    unsetenv("PLOT_RECORD");
  }
  std::string run(const char* chunk) {
    if (luaL_dostring(L, chunk) == 0)
      return "";
    std::string e = lua_tostring(L, -1);
    lua_pop(L, 1);
    return e;
  }
};

TEST_F(MgraphicScripts, GlwCommandsDriveAWindow) {
  EXPECT_EQ(run(R"lua(
    local w = mgraphic.glwCreate(10.7, 20, 60, 40, "t")
    drawn(w)
    assert(w.width == 60 and w.height == 40, w.width)
    mgraphic.glwRefresh(w)
    assert(mgraphic.glwInteractive() == 0)
    assert(mgraphic.glwToggleInteractive() == nil)
    assert(mgraphic.glwInteractive() == 1)
    mgraphic.glwToggleInteractive()
    assert(mgraphic.glwInteractive() == 0)
  )lua"),
            "");
}

TEST_F(MgraphicScripts, DrawobjectOverrideGetsTheWindowFirst) {
  EXPECT_EQ(run(R"lua(
    local seen = {}
    debug.getmetatable(mgraphic).SIWGEXT = {virtuals = {glWindow = {
      drawobject = function(self, extra) seen[#seen + 1] = {self.width, extra} end}}}
    local bare = mgraphic.glWindow()
    bare:drawobject()
    assert(#seen == 1 and seen[1][1] == 0 and seen[1][2] == nil)
    local w = mgraphic.glwCreate(0, 0, 50, 30, "o")
    drawn(w)
    w:drawobject()
    assert(#seen == 2 and seen[2][1] == 50)
    debug.getmetatable(mgraphic).SIWGEXT = nil
    bare:drawobject()
    assert(#seen == 2)
  )lua"),
            "");
}

TEST_F(MgraphicScripts, GnuplotCommandsAndMethodOverrides) {
  EXPECT_EQ(run(R"lua(
    local x, y = mbase.da1Create(3), mbase.da1Create(3)
    for i = 1, 3 do x[i] = i; y[i] = 10 * i end
    local g = mgraphic.gnuplotCreate(0, 0, 100, 80, "T")
    mgraphic.gnuplotImmediate(g, 0)
    mgraphic.gnuplotSetStyle(g, "points")
    mgraphic.gnuplotSetXLabel(g, 'x "1"')
    mgraphic.gnuplotPlot(g, x, y, "p")
    mgraphic.gnuplotPlotEquation(g, "sin(x)", "e")
    local got
    debug.getmetatable(mgraphic).SIWGEXT = {virtuals = {GnuPlot = {
      cmd = function(self, text) got = text end}}}
    g:cmd("overridden")
    assert(got == "overridden")
    mgraphic.gnuplotCmd(g, "sent")
    debug.getmetatable(mgraphic).SIWGEXT = nil
    g:cmd("method")
    mgraphic.gnuplotRePlot(g)
    g = nil
    collectgarbage()
  )lua"),
            "");
  std::string sent = vxtest::read_file(dir.file("sent"));
  EXPECT_NE(sent.find("set xlabel \"x \\\"1\\\"\"\nsent\nmethod\nplot \\\n"
                      " '-' ax x1y1 t \"p\" w points,\\\nsin(x) ax x1y1 t \"e\" w points\n"
                      "1 10\n2 20\n3 30\ne\n\n\n"),
            std::string::npos)
      << sent;
  EXPECT_EQ(sent.find("overridden"), std::string::npos);
}

struct BadCall {
  const char* name;
  const char* chunk;
  const char* message;
};

void PrintTo(BadCall const& c, std::ostream* os) { *os << c.name; }

class MgraphicScriptErrors : public MgraphicScripts, public testing::WithParamInterface<BadCall> {};

TEST_P(MgraphicScriptErrors, RaiseLuaErrors) {
  std::string e = run(GetParam().chunk);
  EXPECT_NE(e.find(GetParam().message), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MgraphicScriptErrors,
    testing::Values(
        BadCall{"create_missing_title", "mgraphic.glwCreate(1, 2, 3, 4)", "glwCreate"},
        BadCall{"interact_string", "mgraphic.glwInteract('x')", "glwInteract"},
        BadCall{"cmd_without_plot", "mgraphic.gnuplotCmd(nil, 'plot x')", "gnuplotCmd"},
        BadCall{"replot_without_plot", "mgraphic.gnuplotRePlot(nil)", "gnuplotRePlot"},
        BadCall{"plot_without_arrays", "mgraphic.gnuplotPlot(mgraphic.gnuplotCreate(0,0,1,1,'t'), 1, 2, 't')",
                "gnuplotPlot"}),
    [](testing::TestParamInfo<BadCall> const& i) { return std::string(i.param.name); });

}  // namespace
