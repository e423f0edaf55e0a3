// The view state across runs: each run is a child process that ends as a
// program does (exit handlers write the state) or is killed; the next run
// reads what the last one left.
#include "skorvat2/tests/view2_child.h"

#include "luacxx/luacxxp.h"

#include <FL/Fl_Button.H>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Counts the exit signals. The slot is bound to the address of this object, so the probe has to
// stay where it was made while it is connected.
struct ExitProbe {
  int n = 0;
  Slot<ExitProbe> sl{this, &ExitProbe::on};
  void on() { ++n; }
};

// Searches by dynamic type and returns the first match in the list's order, or null when the
// viewer has no state toolbox. The pointer is borrowed from the viewer's entry.
gToolBoxState* state_toolbox(GLViewer2& v) {
  for (auto const& e : v.toolboxes.entries)
    if (auto* s = dynamic_cast<gToolBoxState*>(e->tb.get()))
      return s;
  return nullptr;
}

// Opens the file anew at each call, so the answer is what stands on disk at that moment and not
// what the running program holds.
std::string file_marker(std::string const& path) { return StateFile(path).str("LuaStatePersistent_ini_state"); }

void press_continue(void* p) { static_cast<gToolBoxInteract*>(p)->widget->button->do_callback(); }

// Run 1 of the cycle: a viewer is made, waited on, changed, saved and shut.
void first_run(std::string& report) {
  View2Answerer ans({});
  ExitProbe probe;
  sig_exit.connect(probe.sl);
  gToolBoxInteract* it = nullptr;
  Ptr<GLViewer2> v = view2_shown_viewer("A", &it);
  report += "file=" + ini()->fname + "\n";
  report += "marker_at_setup=" + file_marker(ini()->fname) + "\n";
  glv2Update();
  // glv2Interact() waits for the button, so the press has to be scheduled before the call; placed
  // after it, it would never be reached.
  Fl::add_timeout(0.2, press_continue, it);
  glv2Interact();
  report += "waiting_after_continue=" + std::string(glv2Interactive() ? "yes" : "no") + "\n";
  glv2SetState(v, "shrink", false);
  state_toolbox(*v)->_m->item_save_state.sig_picked();
  v->main_window->do_shut();
  // Taken after the shutting and before the update, so that the difference counts the signals sent
  // during glv2Update() alone. The cycle expects exactly one.
  int before = probe.n;
  glv2Update();
  report += "exit_signals=" + std::to_string(probe.n - before) + "\n";
  // Adds both lists, so a question shows up here whether or not the answerer had an answer for it.
  report += "asked=" + std::to_string(ans.asked.size() + ans.unexpected.size()) + "\n";
  
}

// A later run: one viewer "A" shown; reports the question and the setting.
void later_run(std::string& report, std::vector<std::string> answers) {
  View2Answerer ans(std::move(answers));
  Ptr<GLViewer2> v = view2_shown_viewer("A");
  // The first run stores false, while a viewer made without the old state reads true, as the
  // fourth run shows. The value therefore tells whether the stored state was taken over.
  bool shrink = false;
  LuaObjGet(shrink, viewer_ini(v)["shrink"]);
  report += "shrink=" + std::string(shrink ? "true" : "false") + "\n";
  report += "asked=" + std::to_string(ans.asked.size()) + "\n";
  report += "unexpected=" + std::to_string(ans.unexpected.size()) + "\n";
  if (!ans.asked.empty())
    report += "message_is_exact=" +
              std::string(ans.asked[0] == glv2UncleanExitMessage(ini()->fname) ? "yes" : "no") + "\n";
}

TEST(ViewStateCycle, CleanExitClosesKilledRunAsksYesKeepsNoEmpties) {
  // All runs share these directories and each relies on the marker left by the one before: closed
  // after the first, opened after the killed second and third. Reordering or dropping a run
  // changes what the next one is asked.
  View2Dirs dirs;
  vxtest::ChildResult r1 = view2_child(dirs, first_run);
  ASSERT_EQ(r1.status, 0) << r1.out << r1.err;
  std::string file = report_value(r1.report, "file");
  EXPECT_NE(file.find(dirs.config), std::string::npos) << file;
  // The name has 16 characters, so this compares the tail of the path. On a shorter path the
  // subtraction would wrap round and substr would throw.
  EXPECT_EQ(file.substr(file.size() - 16), "vandok2_view.ini");
  EXPECT_EQ(report_value(r1.report, "marker_at_setup"), "opened");
  EXPECT_EQ(report_value(r1.report, "waiting_after_continue"), "no");
  EXPECT_EQ(report_value(r1.report, "exit_signals"), "1");
  EXPECT_EQ(report_value(r1.report, "asked"), "0");
  {
    StateFile s(file);
    EXPECT_EQ(s.str("LuaStatePersistent_ini_state"), "closed") << s.text;
    EXPECT_EQ(s.boolean("viewer_1.shrink"), "false");
    EXPECT_EQ(s.str("viewer_1.dialog_bar"), "A");
    // The first entry of the visible list carries the name in its second place and the shown flag
    // in its third. The missing second entry shows that one viewer was recorded and no more.
    EXPECT_EQ(s.str("viewer_regis.visible.#1.#2"), "A");
    EXPECT_EQ(s.boolean("viewer_regis.visible.#1.#3"), "true");
    EXPECT_TRUE(s.L["viewer_regis.visible.#2"].is_nil());
  }

  vxtest::ChildResult r2 = view2_child(dirs, [](std::string& rep) { later_run(rep, {}); }, true);
  // A process ended by a signal is reported as 128 plus the signal's number, 137 where SIGKILL is
  // 9. No exit handler ran, so the marker stays "opened", and that is what makes a later start
  // ask.
  EXPECT_EQ(r2.status, 128 + SIGKILL);
  EXPECT_EQ(report_value(r2.report, "asked"), "0");
  EXPECT_EQ(file_marker(file), "opened");

  {
    // Another instance holds the settings: no question, the file is left to it.
    std::string before = vxtest::read_file(file);
    // Held by the test process while the child runs. The hold is confined to this block because
    // the third run needs the file for itself again.
    LuaFileHold other;
    ASSERT_EQ(other.take(file, 0), LuaFileHold::HELD);
    vxtest::ChildResult busy = view2_child(dirs, [](std::string& rep) { later_run(rep, {}); });
    // The marker still says "opened" here, so it is the hold that keeps the question away. The
    // stored value is read all the same.
    EXPECT_EQ(report_value(busy.report, "asked"), "0") << busy.report;
    EXPECT_EQ(report_value(busy.report, "unexpected"), "0");
    EXPECT_EQ(report_value(busy.report, "shrink"), "false");
    EXPECT_NE(busy.err.find("Settings file " + file + " is in use by another process"), std::string::npos)
        << busy.err;
    EXPECT_EQ(vxtest::read_file(file), before);
  }

  // Killed as well, so that the marker is still "opened" when the fourth run starts and has to ask
  // again.
  vxtest::ChildResult r3 = view2_child(dirs, [](std::string& rep) { later_run(rep, {"Yes"}); }, true);
  EXPECT_EQ(report_value(r3.report, "asked"), "1") << r3.report;
  EXPECT_EQ(report_value(r3.report, "unexpected"), "0");
  EXPECT_EQ(report_value(r3.report, "message_is_exact"), "yes");
  EXPECT_EQ(report_value(r3.report, "shrink"), "false");

  // Calls initialize() itself instead of later_run(), to read the file after the answer and before
  // a viewer is created that could add entries of its own.
  vxtest::ChildResult r4 = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({"No"});
    initialize();
    rep += "after_setup=" + vxtest::read_file(ini()->fname) + "\n";
    rep += "asked=" + std::to_string(ans.asked.size()) + "\n";
    Ptr<GLViewer2> v = glv2Create("A");
    bool shrink = false;
    LuaObjGet(shrink, viewer_ini(v)["shrink"]);
    rep += "shrink=" + std::string(shrink ? "true" : "false") + "\n";
  }, true);
  EXPECT_EQ(report_value(r4.report, "asked"), "1");
  EXPECT_EQ(report_value(r4.report, "shrink"), "true");
  std::string after = report_value(r4.report, "after_setup");
  EXPECT_NE(after.find("LuaStatePersistent_ini_state = \"opened\""), std::string::npos) << after;
  // The search covers viewer_1 and viewer_regis alike, so neither part of the old state may be
  // left in the file.
  EXPECT_EQ(after.find("viewer"), std::string::npos) << after;
}

// The toolkit's own question, pressed by a timeout after checking that the
// path stands in it verbatim.
void press_yes_in_question(void* report) {
  std::string& rep = *static_cast<std::string*>(report);
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    Fl_Widget* yes = nullptr;
    for (int i = 0; i < w->children(); ++i) {
      Fl_Widget* c = w->child(i);
      // The button is remembered and pressed after the loop, so that labels following it are still
      // searched for the path.
      if (c->label() && std::string(c->label()) == "Yes")
        yes = c;
      if (c->label() && std::string(c->label()).find("/p%s%n/") != std::string::npos)
        rep += "dialog_shows_path=yes\n";
    }
    if (yes) {
      yes->do_callback();
      // Leaves at once, because the callback may close the window from which the loop would go on.
      return;
    }
  }
  // An FLTK timeout fires once, so it is set again until a window with the button has appeared.
  Fl::add_timeout(0.1, press_yes_in_question, report);
}

TEST(ViewStateCycle, PathWithFormatCharactersShowsVerbatim) {
  // Used as a printf format, this directory name would make %s read and %n write through arguments
  // that were never passed. The path must therefore reach the box as plain text.
  View2Dirs dirs("p%s%n");
  // Killed to leave the marker "opened"; the second run is killed for the same reason, so that the
  // third is asked too.
  view2_child(dirs, [](std::string& rep) { later_run(rep, {}); }, true);
  vxtest::ChildResult r2 = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({"Yes"});
    initialize();
    rep += "asked=" + std::to_string(ans.asked.size()) + "\n";
    rep += "path_in_message=" +
           std::string(!ans.asked.empty() && ans.asked[0].find("/p%s%n/") != std::string::npos ? "yes" : "no") +
           "\n";
  }, true);
  EXPECT_EQ(report_value(r2.report, "asked"), "1") << r2.report << r2.out;
  EXPECT_EQ(report_value(r2.report, "path_in_message"), "yes");
  vxtest::ChildResult r3 = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({"<pass>"});
    // Set before initialize(), which does not return until the question is answered.
    Fl::add_timeout(0.2, press_yes_in_question, &rep);
    initialize();
    rep += "asked=" + std::to_string(ans.asked.size()) + "\n";
  }, true);
  EXPECT_EQ(report_value(r3.report, "asked"), "1") << r3.report << r3.out << r3.err;
  EXPECT_EQ(report_value(r3.report, "dialog_shows_path"), "yes");
}

// One row per save mode: 0 leaves the marker "opened" even after a clean exit, 1 closes it at
// exit, 2 has it closed as soon as an update has run.
struct SaveModeCase {
  int mode;
  const char* marker_after_update;  // before the run ends
  const char* marker_after_exit;
  // Follows from the marker at exit: "opened" gives one question at the next start, "closed" none.
  size_t questions_next_start;
};

void PrintTo(SaveModeCase const& c, std::ostream* os) { *os << "save mode " << c.mode; }

class SaveMode : public testing::TestWithParam<SaveModeCase> {};

TEST_P(SaveMode, DecidesWhatTheRunWrites) {
  SaveModeCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r1 = view2_child(dirs, [&](std::string& rep) {
    View2Answerer ans({});
    // Still shown when the run ends: exit releases it with the framework.
    static Ptr<GLViewer2> v;
    v = view2_shown_viewer("A");
    (*ini()->pstate())["state_options.save_radio"] = Ptr<LuaType>(new LuaNumber(c.mode));
    glv2SetState(v, "shrink", false);
    // Lets the changed setting take effect on the file before the marker is read, which is where
    // mode 2 differs from mode 1.
    glv2Update();
    rep += "file=" + ini()->fname + "\n";
    rep += "after_update=" + file_marker(ini()->fname) + "\n";
  });
  ASSERT_EQ(r1.status, 0) << r1.out << r1.err;
  std::string file = report_value(r1.report, "file");
  EXPECT_EQ(report_value(r1.report, "after_update"), c.marker_after_update);
  EXPECT_EQ(file_marker(file), c.marker_after_exit);
  vxtest::ChildResult r2 = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({"Yes"});
    initialize();
    rep += "asked=" + std::to_string(ans.asked.size()) + "\n";
  }, true);
  EXPECT_EQ(report_value(r2.report, "asked"), std::to_string(c.questions_next_start));
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveMode,
                         testing::Values(SaveModeCase{0, "opened", "opened", 1},
                                         SaveModeCase{1, "opened", "closed", 0},
                                         SaveModeCase{2, "closed", "closed", 0}),
                         [](testing::TestParamInfo<SaveModeCase> const& i) {
                           return "mode" + std::to_string(i.param.mode);
                         });

}  // namespace
