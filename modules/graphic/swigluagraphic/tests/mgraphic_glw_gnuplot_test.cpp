// The GL window and plot commands of mgraphic as scripts use them: the glw
// commands, Lua overrides of glWindow.drawobject and of GnuPlot's method
// commands, and the gnuplot commands against a recording stand-in.
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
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
  EXPECT_NE(sent.find("set xlabel 'x \"1\"'\nsent\nmethod\nplot \\\n"
                      " '-' ax x1y1 t 'p' w points,\\\nsin(x) ax x1y1 t 'e' w points\n"
                      "1 10\n2 20\n3 30\ne\n\n\n"),
            std::string::npos)
      << sent;
  EXPECT_EQ(sent.find("overridden"), std::string::npos);
}

// The classes' operations are plain commands too: the names scripts for
// the flat command table call, each reaching the same operation as the
// class form.
TEST_F(MgraphicScripts, FlatNamesOfTheClasses) {
  EXPECT_EQ(run(R"lua(
    local want = {
      'new_glViewer', 'delete_glViewer', 'glViewer_drawobject', 'glViewer_docallv_get',
      'glViewer_docallv_set', 'new_PtrglViewer', 'delete_PtrglViewer', 'PtrglViewer___deref__',
      'PtrglViewer_drawobject', 'PtrglViewer_docallv_get', 'PtrglViewer_docallv_set',
      'new_glWindow', 'delete_glWindow', 'glWindow_width_get', 'glWindow_height_get',
      'glWindow_drawobject', 'new_PtrglWindow', 'PtrglWindow___deref__', 'PtrglWindow_width_get',
      'PtrglWindow_height_get', 'PtrglWindow_drawobject',
      'new_GnuPlot', 'GnuPlot_plot', 'GnuPlot_plot2', 'GnuPlot_discontinuous', 'GnuPlot_slope',
      'GnuPlot_equation', 'GnuPlot_xlabel', 'GnuPlot_ylabel', 'GnuPlot_style', 'GnuPlot_axes',
      'GnuPlot_immediate', 'GnuPlot_replot', 'GnuPlot_reset', 'GnuPlot_cmd', 'GnuPlot_wait',
      'PtrGnuPlot_plot', 'PtrGnuPlot_cmd', 'new_PtrGnuPlot', 'PtrGnuPlot___deref__',
      'delete_PtrGnuPlot', 'delete_GnuPlot'}
    local missing = {}
    for _, n in ipairs(want) do
      if type(mgraphic[n]) ~= 'function' then missing[#missing + 1] = n end
    end
    assert(#missing == 0, 'missing: ' .. table.concat(missing, ' '))
    -- The commands work on the objects.
    local g = mgraphic.new_GnuPlot(0, 0, 100, 80, 'flat')
    mgraphic.GnuPlot_immediate(g, 0)
    mgraphic.GnuPlot_equation(g, 'cos(x)', 'c')
    mgraphic.GnuPlot_replot(g)
    mgraphic.delete_GnuPlot(g)
    -- (one stand-in at a time: each records into the same file)
    local p = mgraphic.gnuplotCreate(0, 0, 100, 80, 'ptr')
    mgraphic.PtrGnuPlot_cmd(p, 'through the pointer')
    assert(mgraphic.PtrGnuPlot___deref__(p) ~= nil)
    mgraphic.delete_PtrGnuPlot(p)
    -- The object __deref__ handed out holds the plot until it is collected.
    collectgarbage('collect')
    local v = mgraphic.new_glViewer()
    assert(mgraphic.glViewer_docallv_get(v) == 0)
    mgraphic.glViewer_docallv_set(v, 1)
    assert(v.docallv == 1)
    mgraphic.delete_glViewer(v)
  )lua"),
            "");
  std::string sent = vxtest::read_file(dir.file("sent"));
  EXPECT_NE(sent.find("through the pointer\n"), std::string::npos) << sent;
}

// docallv 0 means no override call, also when a script calls drawobject.
TEST_F(MgraphicScripts, ViewerOverrideOnlyWithDocallv) {
  EXPECT_EQ(run(R"lua(
    local calls = 0
    debug.getmetatable(mgraphic).SIWGEXT = {virtuals = {glViewer = {
      drawobject = function(self) calls = calls + 1 end}}}
    local v = mgraphic.glViewer()
    v:drawobject()
    mgraphic.glViewer_drawobject(v)
    assert(calls == 0, calls)
    v.docallv = 1
    v:drawobject()
    assert(calls == 1, calls)
    debug.getmetatable(mgraphic).SIWGEXT = nil
  )lua"),
            "");
}

// A GL window or viewer made while a script builds a form or a group is a
// top-level window of its own handle: the form's deletion leaves it whole,
// a group in no window does not keep it from showing, and the group stays
// open for its next objects (also after the viewer's decoration is built
// anew). Once both are collected, the toolkit's current window is none of
// them for the text commands.
TEST_F(MgraphicScripts, GlWindowsMadeWhileAGroupIsOpenAreTopLevel) {
  for (bool form : {true, false}) {
    Fl_Group* open = form ? new Fl_Window(50, 50) : new Fl_Group(0, 0, 50, 50);
    EXPECT_EQ(run(R"lua(
      w = mgraphic.glwCreate(10, 10, 60, 40, "w")
      drawn(w)
      v = mgraphic.glvCreate(10, 10, 200, 200, "v")
      mgraphic.glvRedecorate(v)
      mgraphic.glvShow()
    )lua"), "") << form;
    EXPECT_EQ(Fl_Group::current(), open) << form;
    EXPECT_EQ(open->children(), 0) << form;
    open->end();
    delete open;
    EXPECT_EQ(run("w, v = nil, nil collectgarbage() collectgarbage() mgraphic.wGlPrintf('text')"), "")
        << form;
  }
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
        BadCall{"column_outside_the_array",
                "local a = mbase.da2Create(4, 3) "
                "mgraphic.gnuplotPlotA2(mgraphic.gnuplotCreate(0,0,1,1,'t'), a, 5, 1, 't')",
                "gnuplotPlotA2: column 5 outside 1..3"},
        BadCall{"column_zero",
                "local a = mbase.da2Create(4, 3) "
                "mgraphic.gnuplotPlotA2(mgraphic.gnuplotCreate(0,0,1,1,'t'), a, 1, 0, 't')",
                "column 0 outside 1..3"},
        BadCall{"deleted_plot",
                "local g = mgraphic.new_GnuPlot(0, 0, 1, 1, 't') mgraphic.delete_GnuPlot(g) "
                "mgraphic.GnuPlot_replot(g)",
                "GnuPlot_replot"},
        // A handle emptied by a delete command once crashed the program
        // where a command read it as an object, a reference or a value.
        BadCall{"deleted_vector_field",
                "local v = mgraphic.new_wGlVector3(1, 2, 3) mgraphic.delete_wGlVector3(v) return v.x",
                "wGlVector3_x_get: argument 1 is no object (nil or deleted)"},
        BadCall{"deleted_vector_as_reference",
                "local v = mgraphic.new_wGlVector3(1, 2, 3) mgraphic.delete_wGlVector3(v) "
                "return mgraphic.new_wGlVector3(1, 1, 1) + v",
                "wGlVector3___add: argument 2 is no object (nil or deleted)"},
        BadCall{"deleted_viewer_pointer_as_value",
                "local p = mgraphic.new_PtrglViewer() mgraphic.delete_PtrglViewer(p) "
                "mgraphic.glvSetPersistentWindowSize(p, 'k')",
                "glvSetPersistentWindowSize: argument 1 is no object (nil or deleted)"},
        BadCall{"plot_without_arrays", "mgraphic.gnuplotPlot(mgraphic.gnuplotCreate(0,0,1,1,'t'), 1, 2, 't')",
                "gnuplotPlot"},
        // A failure inside a command reaches the script as its message.
        BadCall{"empty_window_handle",
                "local ok, e = pcall(mgraphic.glwRefresh, mgraphic.new_PtrglWindow()) "
                "assert(not ok and type(e) == 'string', type(e)) error(e)",
                "glwRefresh: not a GL window"},
        // Numbers outside int and nil texts stop at the edge.
        BadCall{"batch_above_int", "mgraphic.glvSetBatch(1e10)",
                "glvSetBatch: argument 1 out of the int range"},
        BadCall{"batch_nan", "mgraphic.glvSetBatch(0/0)", "glvSetBatch: argument 1 out of the int range"},
        BadCall{"window_width_infinite", "mgraphic.glwCreate(0, 0, 1/0, 10, 't')",
                "glwCreate: argument 3 out of the int range"},
        BadCall{"plot_width_below_int", "mgraphic.gnuplotCreate(0, 0, -2^31 - 1, 10, 't')",
                "gnuplotCreate: argument 3 out of the int range"},
        BadCall{"draw_stage_beyond", "mgraphic.glv2DrawLuaCreate(11)",
                "argument 1 is no draw stage (glv2_gl_null to glv2_gl_dump)"},
        BadCall{"nil_title", "mgraphic.glwCreate(0, 0, 10, 10, nil)", "glwCreate: argument 5 is nil"},
        BadCall{"nil_label",
                "mgraphic.gnuplotSetXLabel(mgraphic.gnuplotCreate(0,0,1,1,'t'), nil)",
                "gnuplotSetXLabel: argument 2 is nil"},
        // Words and formulas that go into gnuplot's commands as they stand.
        BadCall{"style_not_a_style",
                "mgraphic.gnuplotSetStyle(mgraphic.gnuplotCreate(0,0,1,1,'t'), 'lines; !touch s')",
                "gnuplotSetStyle: argument 2 is no plot style (one of lines points"},
        BadCall{"style_method_not_a_style",
                "mgraphic.gnuplotCreate(0,0,1,1,'t'):style('`touch s`')",
                "argument 2 is no plot style"},
        BadCall{"axes_not_axes",
                "mgraphic.gnuplotSetAxes(mgraphic.gnuplotCreate(0,0,1,1,'t'), 'x1y1\\n!touch a')",
                "gnuplotSetAxes: argument 2 is no axes (one of x1y1 x1y2 x2y1)"},
        BadCall{"style_holds_a_nul",
                "mgraphic.gnuplotSetStyle(mgraphic.gnuplotCreate(0,0,1,1,'t'), 'lines\\0points')",
                "gnuplotSetStyle: argument 2 is no plot style"},
        BadCall{"axes_hold_a_nul",
                "mgraphic.gnuplotSetAxes(mgraphic.gnuplotCreate(0,0,1,1,'t'), 'x1y2\\0')",
                "gnuplotSetAxes: argument 2 is no axes"},
        BadCall{"formula_ends_the_command",
                "mgraphic.gnuplotPlotEquation(mgraphic.gnuplotCreate(0,0,1,1,'t'), 'x; !touch e', 'e')",
                "gnuplotPlotEquation: argument 2: the formula may hold no ;"},
        BadCall{"formula_plots_a_pipe",
                "mgraphic.gnuplotPlotEquation(mgraphic.gnuplotCreate(0,0,1,1,'t'), '\\'< touch e\\'', 'e')",
                "gnuplotPlotEquation: argument 2: the formula may hold no '"},
        BadCall{"formula_calls_system",
                "mgraphic.GnuPlot_equation(mgraphic.new_GnuPlot(0,0,1,1,'t'), 'system(1)', 'e')",
                "GnuPlot_equation: argument 2: the formula may name only x, pi and numeric "
                "functions, not system"},
        // A formula gnuplot could evaluate to a text would be plotted as a
        // file: a title read back through GPVAL_LAST_PLOT once ran "<touch".
        BadCall{"formula_reads_a_text",
                "local g = mgraphic.gnuplotCreate(0,0,1,1,'t') "
                "mgraphic.gnuplotPlot(g, mbase.da1Create(1), mbase.da1Create(1), '<touch m #') "
                "mgraphic.gnuplotPlotEquation(g, 'GPVAL_LAST_PLOT[22:]', 'e')",
                "gnuplotPlotEquation: argument 2: the formula may name only x, pi and numeric "
                "functions, not GPVAL_LAST_PLOT"},
        // A formula is no longer than a data set's source holds: cut, it
        // would break the plot command of every stored set.
        BadCall{"formula_longer_than_a_set_holds",
                "mgraphic.gnuplotPlotEquation(mgraphic.gnuplotCreate(0,0,1,1,'t'), "
                "'x' .. string.rep('+x', 256), 'e')",
                "gnuplotPlotEquation: argument 2: the formula is longer than the 511 characters "
                "a data set holds"},
        BadCall{"formula_holds_a_nul",
                "mgraphic.gnuplotPlotEquation(mgraphic.gnuplotCreate(0,0,1,1,'t'), "
                "'x\\0; !touch e', 'e')",
                "gnuplotPlotEquation: argument 2: the formula may hold no control character"},
        BadCall{"formula_method_holds_a_nul",
                "mgraphic.GnuPlot_equation(mgraphic.new_GnuPlot(0,0,1,1,'t'), 'sin(x)\\0', 'e')",
                "GnuPlot_equation: argument 2: the formula may hold no control character"},
        BadCall{"formula_assigns_a_text",
                "mgraphic.gnuplotPlotEquation(mgraphic.gnuplotCreate(0,0,1,1,'t'), "
                "'a=GPVAL_LAST_PLOT[22:], a', 'e')",
                "gnuplotPlotEquation: argument 2: the formula may name only"},
        // A fatal report of the plot code is the script's error, not the end.
        BadCall{"discontinuous_strided_view",
                "local a = mbase.da2Create(3, 2) "
                "mgraphic.gnuplotPlotDiscontinuous(mgraphic.gnuplotCreate(0,0,1,1,'t'), "
                "mbase.da2Col(a, 1), mbase.da2Col(a, 2), 'x')",
                "DArray1 (param 1) as a 'view' on higher dim. DArray not allowd (stride!=1)"},
        // A slope's numbers print into its formula: one that is no finite
        // number would break every later plot of the window.
        BadCall{"slope_nan",
                "mgraphic.gnuplotPlotSlope(mgraphic.gnuplotCreate(0,0,1,1,'t'), 0/0, 1, 's')",
                "gnuplotPlotSlope: argument 2 is no finite number"},
        BadCall{"slope_method_offset_infinite",
                "mgraphic.gnuplotCreate(0,0,1,1,'t'):slope(1, -1/0, 's')",
                "argument 3 is no finite number"}),
    [](testing::TestParamInfo<BadCall> const& i) { return std::string(i.param.name); });

}  // namespace
