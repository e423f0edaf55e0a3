// The start-up dialog run as the program runs it: a data-file interpreter
// runs a script that calls progStartup, the dialog is driven from toolkit
// timeouts, and each run is a forked child so that the state file is
// written at its exit and read by the next run.
#include "dialog_driver.h"
#include "startup_env.h"

#include "ldf/ldfmain.h"
#include "stdsys/file.h"
#include "display_child.h"
#include "wincxx/wbrowser.h"
#include "wincxx/wdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

extern "C" int luaopen_mgraphic(lua_State* L);

namespace {

void open_mgraphic(lua_State* L) { luaopen_mgraphic(L); }

// Runs `startup` through progStartup inside the data-file interpreter.
int run_in_ldf(StartupEnv& env, std::string const& startup) {
  std::string main = env.dir.write(
      "main.lua", "assert(mgraphic.progStartup(" + luacxx_quoted_literal(startup) + "))\n");
  const char* argv[] = {"ldf", main.c_str(), nullptr};
  return ldf_main(2, argv, "> ", open_mgraphic, nullptr, "test");
}

// Answers choosers with "mesh.dat" and every error dialog with Ignore.
void answer_dialogs() {
  wDialogSetAnswerer([](wDialogRequest const& q) {
    if (q.kind == wDialogRequest::file_chooser)
      return wDialogAnswer{wDialogAnswer::path, "mesh.dat"};
    if (q.kind == wDialogRequest::modal_window)
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    return wDialogAnswer{wDialogAnswer::cancel, ""};
  });
}

std::string gui_text(const char* key) {
  std::string s;
  LuaObjGet(s, (**prog_module().prog_gui_state)[key]);
  return s;
}

std::string selection(wWindow* w) {
  ProgParamsGUI* g = prog_module().progstartup_gui.get();
  std::string info;
  LuaObjGet(info, (*g->po_progs)["info"]);
  return "id=" + std::to_string(g->get_selected_prog_id()) + " name=" + g->e_name +
         " h=" + std::to_string(w->h()) + " info=" + info + "\n";
}

void select_row(wWindow* w, int row) {
  wBrowser* br = find_labelled<wBrowser>(w, "Programs");
  br->value(row);
  br->do_callback();
}

TEST(StartupDialog, ChoosesSetsRunsAndRemembers) {
  StartupEnv env;
  std::string startup = StartupEnv::fixture("startup.lua");
  vxtest::ChildResult first = in_display_child(
      [&](std::string& report) {
        answer_dialogs();
        DialogDriver driver({
            [&](wWindow* w) { report += selection(w); },
            [&](wWindow* w) { select_row(w, 2), report += selection(w); },
            [&](wWindow* w) { select_row(w, 1), report += selection(w); },
            [&](wWindow* w) {
              wEditText* n = find_labelled<wEditText>(w, "count");
              n->value("3");
              n->update_obj();
              wButtonCheck* v = find_labelled<wButtonCheck>(w, "v");
              v->value(1);
              v->do_callback();
              // The chooser button follows its field (the dialog's own
              // directory button has the same label).
              wEditText* f = find_labelled<wEditText>(w, "f");
              w->child(w->find(f) + 1)->do_callback();
              report += "params=" + gui_text("params") + "\n";
            },
            [&](wWindow* w) {
              w->position(200, 150);
              press(w, "Run");
            },
        });
        report += "rc=" + std::to_string(run_in_ldf(env, startup)) + "\n";
        report += "out=" + vxtest::read_file(env.work() + "/prog_out.txt");
      },
      true);
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  std::string mesh = env.work() + "/mesh.dat";
  // The window keeps its height while the same group stays shown.
  std::string h = first.report.substr(first.report.find(" h=") + 3);
  h = h.substr(0, h.find(' '));
  EXPECT_EQ(first.report,
            "id=1 name=a h=" + h + " info=test program: writes its words\n"
            "id=2 name=a h=" + h + " info=test program: writes its words\n"
            "id=1 name=a h=" + h + " info=test program: writes its words\n"
            "params=n=3 -v " + mesh + "\n"
            "rc=0\n"
            "out=3 n=3 -v mesh.dat\n");
  // The design's 285 plus the first group's rows (int, bool, file, double,
  // string: 45 + 30 + 45 + 45 + 45) and the 10 between.
  EXPECT_EQ(h, "505");

  LuaState S;
  S.luaopen();
  S.DoFile(env.state_file());
  std::string line;
  EXPECT_TRUE(LuaObjGet(line, S["gui"]["params_list"]["a"]));
  EXPECT_EQ(line, "n=3 -v " + mesh);
  S.Do("r = gui.values.a[1].name .. gui.values.a[1].value .. tostring(gui.values.a[2].value)"
       " .. gui.values.a[3].value .. tostring(gui.run) .. tostring(gui.progstartup_dialog)");
  std::string values;
  EXPECT_TRUE(LuaObjGet(values, S["r"]));
  EXPECT_EQ(values, "n3true" + mesh + "truetrue");

  remove((env.work() + "/prog_out.txt").c_str());
  vxtest::ChildResult second = in_display_child([&](std::string& report) {
    answer_dialogs();
    DialogDriver driver({
        [&](wWindow* w) {
          report += "params=" + std::string(find_labelled<wEditText>(w, "Parameters:")->value());
          report += " n=" + std::string(find_labelled<wEditText>(w, "count")->value());
          report += " at " + std::to_string(w->x()) + "," + std::to_string(w->y()) + "\n";
          press(w, "Run");
        },
    });
    run_in_ldf(env, startup);
    report += "out=" + vxtest::read_file(env.work() + "/prog_out.txt");
  });
  EXPECT_EQ(second.report,
            "params=n=3 -v " + mesh + " n=3 at 200,150\nout=3 n=3 -v mesh.dat\n");
}

// ------------------------------------------------------------ typed numbers

// The program gets the numbers its fields show: the defaults when nothing
// was edited, a typed number as typed, and never a number its type does
// not hold, which the field refuses in the refusal tint with the old value
// shown. Program "a" of the fixture has the int "count" (n, default 1) and
// the double "t".
struct TypedCase {
  const char* name;
  const char* state;  // the settings file before the run, "" for none
  const char* field;  // the field typed into, "" for none
  const char* typed;
  bool enter;         // committed with Enter, else left pending at Run
  const char* seen;   // the field after the first Run press (before it, when
                      // the run went ahead)
  const char* out;    // what the program wrote
  const char* watched = "count";  // the field seen when none is typed into
};
void PrintTo(TypedCase const& c, std::ostream* os) { *os << c.name; }

class TypedNumbers : public testing::TestWithParam<TypedCase> {};

std::string field_seen(wEditText* e) {
  return std::string(e->value()) + (e->color() == wEditText_refused_color   ? " refused"
                                    : e->color() == wEditText_pending_color ? " pending"
                                                                            : "");
}

TEST_P(TypedNumbers, ReachTheProgramAsShown) {
  TypedCase const& c = GetParam();
  StartupEnv env;
  if (*c.state) {
    std::filesystem::create_directories(std::filesystem::path(env.state_file()).parent_path());
    std::ofstream(env.state_file()) << c.state;
  }
  std::string startup = StartupEnv::fixture("startup.lua");
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    answer_dialogs();
    DialogDriver driver({
        [&](wWindow* w) {
          if (!*c.field)
            return;
          wEditText* e = find_labelled<wEditText>(w, c.field);
          e->value(c.typed);
          Fl::e_keysym = c.enter ? FL_Enter : '9';
          e->do_callback();
        },
        [&](wWindow* w) {
          // A run that goes ahead takes the fields with the dialog.
          wEditText* e = find_labelled<wEditText>(w, *c.field ? c.field : c.watched);
          std::string before = field_seen(e);
          press(w, "Run");
          report += "seen=" + (startup_window() ? field_seen(e) + " open\n" : before + " closed\n");
        },
        [&](wWindow* w) { press(w, "Run"); },
    });
    run_in_ldf(env, startup);
    report += "out=" + vxtest::read_file(env.work() + "/prog_out.txt");
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, std::string("seen=") + c.seen + "\nout=" + c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumbers, testing::Values(
    TypedCase{"defaults_untouched", "", "", "", true, "1 closed", "1 n=1\n"},
    TypedCase{"int_entered", "", "count", "42", true, "42 closed", "1 n=42\n"},
    TypedCase{"int_pending_at_run", "", "count", "42", false, "42 pending closed", "1 n=42\n"},
    TypedCase{"int_beyond_range_entered", "", "count", "99999999999", true, "1 refused closed",
              "1 n=1\n"},
    TypedCase{"int_beyond_range_pending_at_run", "", "count", "99999999999", false,
              "1 refused open", "1 n=1\n"},
    TypedCase{"int_stored_beyond_range", "gui = {values = {a = {{name = 'n', value = 1e+20}}}}\n",
              "", "", true, "1 refused closed", "1 n=1\n"},
    TypedCase{"double_below_six_decimals", "", "t", "1e-7", true, "1e-7 closed",
              "2 n=1 t=1e-07\n"},
    TypedCase{"double_stored_beyond_shown_digits",
              "gui = {values = {a = {{name = 't', value = 1/3}}}}\n", "", "", true,
              "0.3333333333333333 closed", "2 n=1 t=0.3333333333333333\n", "t"},
    TypedCase{"double_stored_within_shown_digits",
              "gui = {values = {a = {{name = 't', value = 2.5}}}}\n", "", "", true,
              "2.5 closed", "2 n=1 t=2.500000\n", "t"}),
    [](testing::TestParamInfo<TypedCase> const& i) { return std::string(i.param.name); });


// A program with more rows than the screen holds: the dialog stays within
// the screen's work area, Run passes every row's default all the same, and
// another program's group brings the window back to its own height.
TEST(StartupDialog, ManyRowsStayWithinTheScreen) {
  StartupEnv env;
  std::string rows;
  for (int i = 0; i < 120; ++i)
    rows += "{name = 'p" + std::to_string(i) + "', typ = 'int', default = " + std::to_string(i) + "},\n";
  std::string startup = env.dir.write(
      "many.lua", "progstartup = {progs = {'many', 'one'}, info = '', defs = {\n"
                  "{name = 'many', prog = 'graphic/test_prog.lua', help_flag = '--help', info = '',"
                  " params = {" + rows + "}},\n"
                  "{name = 'one', prog = 'graphic/test_prog.lua', help_flag = '--help', info = '',"
                  " params = {{name = 'k', typ = 'int', default = 3}}}}}\n");
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    answer_dialogs();
    auto fits = [&](wWindow* w) {
      int sx, sy, sw, sh;
      Fl::screen_work_area(sx, sy, sw, sh, w->x(), w->y());
      return std::string(w->y() >= sy && w->y() + w->h() <= sy + sh ? "fits" : "beyond");
    };
    DialogDriver driver({
        [&](wWindow* w) { report += "many " + fits(w) + "\n"; },
        [&](wWindow* w) { select_row(w, 2), report += "one h=" + std::to_string(w->h()) + "\n"; },
        [&](wWindow* w) { select_row(w, 1), report += "many " + fits(w) + "\n"; },
        [&](wWindow* w) { select_row(w, 2), report += "one h=" + std::to_string(w->h()) + "\n"; },
        [&](wWindow* w) { select_row(w, 1), press(w, "Run"); },
    });
    run_in_ldf(env, startup);
    std::string out = vxtest::read_file(env.work() + "/prog_out.txt");
    report += "out=" + out.substr(0, out.find(' ')) + out.substr(out.rfind(' '));
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The design's 285, one int row (45) and the 10 between.
  EXPECT_EQ(r.report, "many fits\none h=340\nmany fits\none h=340\nout=120 119\n");
}

// ------------------------------------------------------------ failures

struct FailureCase {
  const char* name;
  const char* leave_out;  // a resource the installation lacks, or ""
  const char* replacement;  // a fixture put in its place, or ""
  const char* script;     // the start-up script (fixture)
  bool in_ldf;            // with a data-file interpreter
  const char* message;
};
void PrintTo(FailureCase const& c, std::ostream* os) { *os << c.name; }

class StartupFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartupFailure, IsReportedAndTheDialogEnds) {
  FailureCase const& c = GetParam();
  StartupEnv env(std::vector<std::string>{c.leave_out});
  if (*c.replacement)
    env.put(c.leave_out, c.replacement);
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    answer_dialogs();
    DialogDriver driver({[](wWindow* w) { press(w, "Run"); }});
    std::string script = StartupEnv::fixture(c.script);
    if (c.in_ldf)
      report = "rc=" + std::to_string(run_in_ldf(env, script));
    else
      report = "result=" + std::to_string(progStartup(script.c_str()));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, c.in_ldf ? "rc=0" : "result=1");
  EXPECT_NE(r.out.find(std::string("ErrorMsg at wincxx: ") + c.message), std::string::npos)
      << r.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailure, testing::Values(
    FailureCase{"missing_design_file", "graphic/progstartup.fl", "", "startup.lua", true,
                "missing resource file: graphic/progstartup.fl (ProgParamsGUI)"},
    FailureCase{"design_file_without_run_button", "graphic/progstartup.fl",
                "progstartup_no_run.fl", "startup.lua", true,
                "no b_run in resource file graphic/progstartup.fl (ProgParamsGUI)"},
    FailureCase{"no_data_file_state", "", "", "startup.lua", false,
                "no data-file Lua state to run program 'graphic/test_prog.lua' in (progStartup)"},
    FailureCase{"missing_program_script", "", "", "startup_absent.lua", true,
                "missing resource file: graphic/absent.lua (progStartup)"}),
    [](testing::TestParamInfo<FailureCase> const& i) { return std::string(i.param.name); });

TEST(StartupDialog, ASecondStartWhileOpenIsRefused) {
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    answer_dialogs();
    std::string script = StartupEnv::fixture("startup.lua");
    DialogDriver driver({[&](wWindow* w) {
      report += "inner=" + std::to_string(progStartup(script.c_str())) + " ";
      press(w, "Run");
    }});
    report += "outer=" + std::to_string(run_in_ldf(env, script));
  });
  EXPECT_EQ(r.report, "inner=0 outer=0");
}

// ------------------------------------------------------------ argument lists

TEST(ArgumentDialog, ClosedDialogGivesTheProgramFileOnlyAndAsksToExit) {
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    LuaState S;
    S.luaopen();
    S.DoFile(StartupEnv::fixture("startup.lua"));
    S.Do("gui = {progstartup_dialog = false}");
    struct Exits {
      int n = 0;
      void hit() { ++n; }
    } exits;
    Slot<Exits> sl(&exits, &Exits::hit);
    sig_exit.connect(sl);
    int argc = 0;
    char** argv = nullptr;
    progsParamGUI(LuaObjRef(S["progstartup"]), LuaObjRef(S["gui"]), argc, argv);
    report = "argc=" + std::to_string(argc) + " argv0=" + argv[0] + " argv1=" +
             (argv[1] ? argv[1] : "null") + " exits=" + std::to_string(exits.n) +
             " window=" + std::to_string(startup_window() != nullptr);
    report += argv[0] == std::string(fileBinFile()) ? " bin" : " other";
    file_argv_destroy(argv);
  });
  EXPECT_EQ(r.report.substr(0, 7), "argc=1 ");
  EXPECT_NE(r.report.find(" argv1=null exits=1 window=0 bin"), std::string::npos) << r.report;
}

TEST(ArgumentDialog, RunHandsTheWordsBack) {
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    answer_dialogs();
    LuaState S;
    S.luaopen();
    S.DoFile(StartupEnv::fixture("startup.lua"));
    S.Do("gui = {prog = 3, params_list = {b = 'x y  z'}}");
    DialogDriver driver({[](wWindow* w) { press(w, "Run"); }});
    std::vector<std::string> words{"stale"};
    progsParamGUI(LuaObjRef(S["progstartup"]), LuaObjRef(S["gui"]), words);
    for (auto const& w : words)
      report += "[" + w + "]";
    bool run = false;
    LuaObjGet(run, S["gui"]["run"]);
    report += " run=" + std::to_string(run);
  });
  EXPECT_EQ(r.report, "[x][y] run=1");
}

}  // namespace
