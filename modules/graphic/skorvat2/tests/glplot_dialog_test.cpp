// The two plot dialogs on one plot table (axes "x" and "y", functions "sin"
// and "cos"): what their widgets are bound to and when they are active,
// rebinding on a new selection, the colour buttons answered through the
// widget layer, the widths of the extended view, the Axis Tics window, and
// design files that are missing or incomplete.
#include "skorvat2/glplot_axis_dialog.h"
#include "skorvat2/glplot_func_dialog.h"
#include "skorvat2/tests/lua_table.h"
#include "skorvat2/tests/shown_viewer.h"
#include "stdcxx/tests/report_catcher.h"
#include "stdsys/file.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/wchoice.h"
#include "wincxx/wdialog.h"
#include "wincxx/wglmathlua.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

testing::Environment* const config_home = testing::AddGlobalTestEnvironment(new ScratchConfigHome);

// An installation of the program with the dialogs' design files.
class DesignFiles : public testing::Environment {
public:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("Resources/graphic/skorvat2"));
    std::filesystem::create_directories(dir.file("bin"));
    for (const char* f : {"axis.fl", "funcs.fl"})
      dir.write(std::string("Resources/graphic/skorvat2/") + f,
                vxtest::read_file(vxtest::path("PLOT_RESOURCES") + "/graphic/skorvat2/" + f));
    program = dir.write("bin/vixmoor", "");
    fileInitReset();
    const char* argv[] = {program.c_str(), nullptr};
    fileInitWith(1, argv, program.c_str());
  }
  void TearDown() override { fileInitReset(); }
  std::string design(const char* name) const { return dir.file(std::string("Resources/graphic/skorvat2/") + name); }
  vxtest::TempDir dir{"glplot_dialogs"};
  std::string program;
};
DesignFiles* const designs = static_cast<DesignFiles*>(testing::AddGlobalTestEnvironment(new DesignFiles));

struct Counter {
  int n = 0;
  void hit() { ++n; }
};

const char* const plot_table =
    "p = { axis = { {name = 'x', tics_show = true, tics_mode = 0, range_all = false, have_log10_range = true,"
    "                ticlines_show = true, color = {0, 0, 0}},"
    "               {name = 'y', color = {0, 0, 1}} },"
    "      func_styles = { {name = 'sin', point = true, line = true, fill = true, name_show = true,"
    "                       nameline = true, fill_color = {1, 0.5, 0}},"
    "                      {name = 'cos'} } }";

// Both dialogs on the plot table; every question must be expected by the
// test, which sets `reply`.
struct Dialogs {
  TestTable t{"nil"};
  Counter redraws;
  Slot<Counter> sl_redraw{&redraws, &Counter::hit};
  PtrGuarded<wWindow> axis_win, func_win;
  std::vector<wDialogRequest> asked;
  std::function<wDialogAnswer(wDialogRequest const&)> reply;

  Dialogs() {
    t.L.Do(plot_table);
    wDialogSetAnswerer([this](wDialogRequest const& q) {
      asked.push_back(q);
      if (!reply) {
        ADD_FAILURE() << "unexpected question: " << q.title;
        return wDialogAnswer{wDialogAnswer::cancel, ""};
      }
      return reply(q);
    });
    axis_win = DialogGlAxis(LuaObjRef(t.L["p"]), sl_redraw);
    func_win = DialogGlFunction(LuaObjRef(t.L["p"]), sl_redraw);
  }
  ~Dialogs() {
    for (wWindow* w : {axis_win.get(), func_win.get()})
      if (w)
        w->do_shut();
    for (int i = 0; i < 3; ++i) Fl::check();
    wDialogSetAnswerer(wDialogAnswerer());
  }
  SelGlAxisGUI& axis() { return *dynamic_cast<SelGlAxisGUI*>(axis_win->wgui_user.get()); }
  SelGlFunctionGUI& func() { return *dynamic_cast<SelGlFunctionGUI*>(func_win->wgui_user.get()); }

  void set(const char* path, bool b) { t.L[path] = Ptr<LuaType>(new LuaBool(b)); }
  void set(const char* path, double d) { t.L[path] = Ptr<LuaType>(new LuaNumber(d)); }
  void set(const char* path, wGlVector3 const& v) { t.L[path] = Ptr<LuaType>(new LuaGlVector3(v)); }
  std::string lua(const char* chunk) {
    return t.lua(std::string("local function f() ") + chunk +
                 " end local v = {f()} local r = {} for i = 1, select('#', f()) do r[i] = tostring(v[i]) end"
                 " return unpack(r)");
  }

  std::map<std::string, Fl_Widget*> widgets() {
    SelGlAxisGUI& a = axis();
    SelGlFunctionGUI& f = func();
    return {{"rb_tics_by_n", a.rb_tics_by_n.get()},
            {"rb_tics_by_dt", a.rb_tics_by_dt.get()},
            {"rb_tics_by_user", a.rb_tics_by_user.get()},
            {"e_tics_n", a.e_tics_n.get()},
            {"e_tics_dt", a.e_tics_dt.get()},
            {"e_range_min", a.e_range_min.get()},
            {"e_range_max", a.e_range_max.get()},
            {"bc_log10", a.bc_log10.get()},
            {"bc_axis_tics", a.bc_axis_tics.get()},
            {"bc_tic_lines", a.bc_tic_lines.get()},
            {"bc_tic_lines_dotted", a.bc_tic_lines_dotted.get()},
            {"vi_point_thickness", f.vi_point_thickness.get()},
            {"b_point_color", f.b_point_color.get()},
            {"vi_line_thickness", f.vi_line_thickness.get()},
            {"b_line_color", f.b_line_color.get()},
            {"bc_fill_above", f.bc_fill_above.get()},
            {"bc_fill_transparent", f.bc_fill_transparent.get()},
            {"si_fill_trans_color", f.si_fill_trans_color.get()},
            {"b_fill_color", f.b_fill_color.get()},
            {"si_name_x", f.si_name_x.get()},
            {"si_name_y", f.si_name_y.get()},
            {"bc_nameline", f.bc_nameline.get()},
            {"si_nameline_x", f.si_nameline_x.get()}};
  }
};

template <class T>
T* first_of(Fl_Group* g) {
  for (int i = 0; g && i < g->children(); ++i)
    if (T* t = dynamic_cast<T*>(g->child(i)))
      return t;
  return nullptr;
}

// ---------------------------------------------------------------- activity

struct ActivityCase {
  const char* name;
  std::function<void(Dialogs&)> change;
  std::vector<const char*> active, inactive;
};

void PrintTo(ActivityCase const& c, std::ostream* os) { *os << c.name; }

class DialogActivity : public testing::TestWithParam<ActivityCase> {};

TEST_P(DialogActivity, WidgetsFollowTheirConditions) {
  ActivityCase const& c = GetParam();
  Dialogs d;
  ASSERT_TRUE(d.axis_win && d.func_win);
  c.change(d);
  auto w = d.widgets();
  for (const char* n : c.active) EXPECT_TRUE(w.at(n)->active()) << n;
  for (const char* n : c.inactive) EXPECT_FALSE(w.at(n)->active()) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, DialogActivity,
    testing::Values(
        ActivityCase{"tics_by_count", [](Dialogs&) {},
                     {"rb_tics_by_n", "rb_tics_by_dt", "rb_tics_by_user", "e_tics_n", "bc_tic_lines",
                      "bc_tic_lines_dotted", "e_range_min", "e_range_max", "bc_log10"},
                     {"e_tics_dt"}},
        ActivityCase{"tics_by_step", [](Dialogs& d) { d.set("p.axis.#1.tics_mode", 1.0); },
                     {"e_tics_dt"}, {"e_tics_n"}},
        ActivityCase{"user_tics", [](Dialogs& d) { d.set("p.axis.#1.tics_mode", 2.0); }, {}, {"e_tics_n", "e_tics_dt"}},
        ActivityCase{"no_tics", [](Dialogs& d) { d.set("p.axis.#1.tics_show", false); },
                     {"bc_axis_tics"},
                     {"rb_tics_by_n", "rb_tics_by_dt", "rb_tics_by_user", "e_tics_n", "e_tics_dt", "bc_tic_lines",
                      "bc_tic_lines_dotted"}},
        ActivityCase{"no_grid_lines", [](Dialogs& d) { d.set("p.axis.#1.ticlines_show", false); },
                     {"bc_tic_lines"}, {"bc_tic_lines_dotted"}},
        ActivityCase{"whole_range", [](Dialogs& d) { d.set("p.axis.#1.range_all", true); }, {},
                     {"e_range_min", "e_range_max"}},
        ActivityCase{"no_log10", [](Dialogs& d) { d.set("p.axis.#1.have_log10", false); }, {}, {"bc_log10"}},
        ActivityCase{"no_log10_range", [](Dialogs& d) { d.set("p.axis.#1.have_log10_range", false); }, {},
                     {"bc_log10"}},
        ActivityCase{"all_style_parts",
                     [](Dialogs&) {},
                     {"vi_point_thickness", "b_point_color", "vi_line_thickness", "b_line_color", "bc_fill_above",
                      "bc_fill_transparent", "si_fill_trans_color", "b_fill_color", "si_name_x", "si_name_y",
                      "bc_nameline", "si_nameline_x"},
                     {}},
        ActivityCase{"no_point", [](Dialogs& d) { d.set("p.func_styles.#1.point", false); },
                     {"vi_line_thickness", "b_line_color"}, {"vi_point_thickness", "b_point_color"}},
        ActivityCase{"no_line", [](Dialogs& d) { d.set("p.func_styles.#1.line", false); },
                     {"vi_point_thickness"}, {"vi_line_thickness", "b_line_color"}},
        ActivityCase{"no_fill", [](Dialogs& d) { d.set("p.func_styles.#1.fill", false); }, {},
                     {"bc_fill_above", "bc_fill_transparent", "si_fill_trans_color", "b_fill_color"}},
        ActivityCase{"opaque_fill", [](Dialogs& d) { d.set("p.func_styles.#1.fill_transparent", false); },
                     {"si_fill_trans_color"}, {}},
        ActivityCase{"no_name", [](Dialogs& d) { d.set("p.func_styles.#1.name_show", false); }, {},
                     {"si_name_x", "si_name_y", "bc_nameline", "si_nameline_x"}},
        ActivityCase{"no_pointer", [](Dialogs& d) { d.set("p.func_styles.#1.nameline", false); },
                     {"si_name_x", "si_name_y", "bc_nameline"}, {"si_nameline_x"}}),
    [](testing::TestParamInfo<ActivityCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- binding

TEST(PlotDialogs, OpenOnTheFirstAxisAndFunction) {
  Dialogs d;
  ASSERT_TRUE(d.axis_win && d.func_win);
  EXPECT_EQ(d.lua("return p.axis_sel, p.func_sel, p.axis_gui.more, p.funcs_gui.more"), "0 0 false false");
  wChoice* ch = first_of<wChoice>(d.axis_win.get());
  ASSERT_TRUE(ch);
  EXPECT_STREQ(ch->text(0), "x");
  EXPECT_STREQ(ch->text(1), "y");
  wChoice* cf = first_of<wChoice>(d.func_win.get());
  ASSERT_TRUE(cf);
  EXPECT_STREQ(cf->text(1), "cos");
  EXPECT_EQ(d.lua("return p.axis[1].gui.is_tics_mode_0, p.axis[1].gui.is_tics_mode_1, p.axis[1].gui.is_tics_mode_2"),
            "true false false");
  EXPECT_EQ(d.axis().b_color->color(), FL_BLACK) << "{0, 0, 0} paints colour index 56";
  EXPECT_EQ(d.func().b_fill_color->color(), fl_rgb_color(255, 127, 0));
  EXPECT_EQ(d.func().si_name_y->type(), FL_VERT_SLIDER) << "the design makes it horizontal";
  EXPECT_EQ(d.axis_win->w(), 150);
  EXPECT_EQ(d.func_win->w(), 130);
  EXPECT_EQ(d.redraws.n, 0) << "opening signals no redraw";
  d.set("p.axis.#1.tics_mode", 1.0);
  EXPECT_EQ(d.lua("return p.axis[1].gui.is_tics_mode_0, p.axis[1].gui.is_tics_mode_1, p.axis[1].gui.is_tics_mode_2"),
            "false true false");
  EXPECT_GE(d.redraws.n, 1);
  d.set("p.axis.#1.tics_mode", 7.0);
  EXPECT_EQ(d.lua("return p.axis[1].gui.is_tics_mode_1"), "true") << "another mode leaves the flags";
}

TEST(PlotDialogs, SelectionRebindsAndTheOldTableFallsSilent) {
  Dialogs d;
  wChoice* ch = first_of<wChoice>(d.axis_win.get());
  ch->value(1);
  ch->on_value();
  EXPECT_EQ(d.lua("return p.axis_sel"), "1");
  EXPECT_EQ(d.axis().b_color->color(), fl_rgb_color(0, 0, 255));
  int before = d.redraws.n;
  d.set("p.axis.#1.color", wGlVector3(1, 0, 0));
  EXPECT_EQ(d.redraws.n, before) << "the first axis no longer signals";
  EXPECT_EQ(d.axis().b_color->color(), fl_rgb_color(0, 0, 255)) << "nor repaints";
  d.set("p.axis.#2.color", wGlVector3(0, 1, 0));
  EXPECT_EQ(d.redraws.n, before + 1);
  EXPECT_EQ(d.axis().b_color->color(), fl_rgb_color(0, 255, 0));
  EXPECT_EQ(d.lua("return p.axis[2].tics_show"), "false") << "binding writes a switch that is missing";
  EXPECT_FALSE(d.axis().e_tics_n->active());
  d.set("p.axis.#1.tics_show", true);
  EXPECT_FALSE(d.axis().e_tics_n->active()) << "the first axis no longer decides";
  d.set("p.axis.#2.tics_show", true);
  EXPECT_TRUE(d.axis().bc_axis_tics->value());
  EXPECT_TRUE(d.axis().e_tics_n->active());

  d.set("p.func_sel", 1.0);
  int n = d.redraws.n;
  d.set("p.func_styles.#1.point_color", wGlVector3(1, 1, 0));
  EXPECT_EQ(d.redraws.n, n);
  EXPECT_EQ(d.func().b_point_color->color(), FL_BLACK);
  d.set("p.func_sel", 1.0);
  d.set("p.func_sel", 1.0);
  for (auto* b : {d.func().b_point_color.get(), d.func().b_line_color.get(), d.func().b_fill_color.get()}) {
    int links = 0;
    for (_ConIter i(&b->sig_pressed); i; ++i) links += i.cur->multiplicity;
    EXPECT_EQ(links, 1) << "one press connection after rebinding";
  }
}

TEST(PlotDialogs, ColourAnswersAndCancel) {
  Dialogs d;
  d.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::path, "1 0.5 0"}; };
  d.axis().b_color->sig_pressed();
  ASSERT_EQ(d.asked.size(), 1u);
  EXPECT_EQ(d.asked[0].kind, wDialogRequest::color);
  EXPECT_EQ(d.asked[0].title, "Axis");
  EXPECT_EQ(d.lua("return p.axis[1].color[1], p.axis[1].color[2], p.axis[1].color[3]"), "1 0.5 0");
  EXPECT_EQ(d.axis().b_color->color(), fl_rgb_color(255, 127, 0));
  EXPECT_EQ(d.redraws.n, 1);

  d.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::cancel, ""}; };
  d.t.L.Do("saved = p.axis[1].color");
  d.axis().b_color->sig_pressed();
  EXPECT_EQ(d.lua("return rawequal(saved, p.axis[1].color)"), "true") << "a cancel writes nothing";
  EXPECT_EQ(d.redraws.n, 1);

  d.reply = [](wDialogRequest const&) { return wDialogAnswer{wDialogAnswer::path, "0 0 1"}; };
  for (auto* b : {d.func().b_point_color.get(), d.func().b_line_color.get(), d.func().b_fill_color.get()})
    b->sig_pressed();
  ASSERT_EQ(d.asked.size(), 5u);
  EXPECT_EQ(d.asked[2].title, "Point");
  EXPECT_EQ(d.asked[3].title, "Line");
  EXPECT_EQ(d.asked[4].title, "Fill");
  EXPECT_EQ(d.lua("local s = p.func_styles[1] return s.point_color[3], s.line_color[3], s.fill_color[1]"), "1 1 0");
  EXPECT_EQ(d.func().b_fill_color->color(), fl_rgb_color(0, 0, 255));
}

TEST(PlotDialogs, ExtendedViewWidths) {
  Dialogs d;
  for (wWindow* w : {d.axis_win.get(), d.func_win.get()}) w->resize(20, 30, w->w(), 300);
  d.set("p.axis_gui.more", true);
  d.set("p.funcs_gui.more", true);
  EXPECT_EQ(widget_box(d.axis_win.get()), "20,30 280x300");
  EXPECT_EQ(widget_box(d.func_win.get()), "20,30 260x300");
  d.set("p.axis_gui.more", false);
  d.set("p.funcs_gui.more", false);
  EXPECT_EQ(widget_box(d.axis_win.get()), "20,30 150x300");
  EXPECT_EQ(widget_box(d.func_win.get()), "20,30 130x300");
}

TEST(PlotDialogs, AxisTicsWindowOnceAndClosedWithTheDialog) {
  Dialogs d;
  d.t.L.Do("p.axis[1].tics_user = {{value = 0.5, label = 'a'}, {}}");
  d.axis_win->show();
  d.axis().b_tics_by_user->sig_pressed();
  PtrGuarded<wWindow> tics = d.axis().tics_user_win;
  ASSERT_TRUE(tics);
  EXPECT_STREQ(tics->label(), "Axis Tics");
  d.axis().b_tics_by_user->sig_pressed();
  EXPECT_EQ(d.axis().tics_user_win.get(), tics.get()) << "no second window";
  EXPECT_EQ(tics->h(), 105);
  EXPECT_EQ(d.lua("return p.axis[1].tics_user[1].label, p.axis[1].tics_user[2].value, p.axis[1].tics_user[2].label"),
            "a 0 N");
  std::vector<Fl_Widget*> value_fields;
  for (int i = 0; i < tics->children(); ++i)
    if (tics->child(i)->label() && std::string(tics->child(i)->label()) == "value")
      value_fields.push_back(tics->child(i));
  ASSERT_EQ(value_fields.size(), 2u);
  EXPECT_EQ(value_fields[1]->y(), 75);
  EXPECT_FALSE(value_fields[0]->active()) << "rows wait for the user tic mode";
  d.set("p.axis.#1.tics_mode", 2.0);
  EXPECT_TRUE(value_fields[0]->active());
  bool go = true;
  d.axis_win->sig_close(go);
  EXPECT_FALSE(tics) << "closing the dialog shuts the Axis Tics window";
}

// ---------------------------------------------------------------- designs

TEST(PlotDialogDesigns, MissingOrIncompleteDesignOpensNothing) {
  std::string axis = designs->design("axis.fl"), funcs = designs->design("funcs.fl");
  std::string saved_axis = vxtest::read_file(axis), saved_funcs = vxtest::read_file(funcs);
  std::remove(axis.c_str());
  designs->dir.write("Resources/graphic/skorvat2/funcs.fl",
                     "version 1.0300\nFunction {} {open\n} {\n  Fl_Window {} {open\n    xywh {0 0 200 100} visible\n"
                     "  } {\n    Fl_Choice ch_func {\n      xywh {10 10 100 25}\n    } {}\n  }\n}\n");
  {
    ReportCatcher reports({});
    TestTable t("{axis = {{name = 'x'}}, func_styles = {{name = 'f'}}}");
    Counter c;
    Slot<Counter> sl(&c, &Counter::hit);
    EXPECT_FALSE(DialogGlAxis(t.ref(), sl));
    EXPECT_FALSE(DialogGlFunction(t.ref(), sl));
    EXPECT_EQ(reports.messages,
              "missing or incomplete resource file: graphic/skorvat2/axis.fl|"
              "missing or incomplete resource file: graphic/skorvat2/funcs.fl|");
    for (int i = 0; i < 3; ++i) Fl::check();
  }
  designs->dir.write("Resources/graphic/skorvat2/axis.fl", saved_axis);
  designs->dir.write("Resources/graphic/skorvat2/funcs.fl", saved_funcs);
}

}  // namespace
