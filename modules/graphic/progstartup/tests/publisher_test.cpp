// The GUI error publisher, one forked child per case: what is printed,
// which button has the focus, what the answer does to the process, and
// where the dialog opens in a later run.
#include "dialog_driver.h"
#include "startup_env.h"

#include "display_child.h"
#include "wincxx/wdialog.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Display.H>
#include <ostream>

namespace {

// Raises ErrorMsg in a child process and compares what comes back: exit status, report string,
// standard output and standard error. The parent builds a StartupEnv first; the child then
// installs an answerer that plays the user, switches on the GUI publisher and raises the error.
// The answerer has to be in place before ErrorMsg, since it is what ends a waiting dialog.
// Variables set in the child stay there, so results reach the parent through the report string or
// through files in the environment's directory. The parameterized suites take their expected
// results from case tables.
const std::string boom_text = "ErrorMsg at wincxx: boom\n";

// Writes a line to a findings file: a child that exits inside a report
// never returns to write its report.
void note(std::string const& path, std::string const& line) {
  // Append mode keeps one line per dialog, so a second dialog in the same child would show up as
  // an extra line.
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f)
    return;
  std::fprintf(f, "%s\n", line.c_str());
  // Closing at once flushes the line to disk before the answer can end the process.
  std::fclose(f);
}

// A focused widget without a label reads "(none)", the same as no focus at all.
std::string focus_label() {
  Fl_Widget* f = Fl::focus();
  return f && f->label() ? f->label() : "(none)";
}

struct PublishCase {
  const char* name;
  bool fatal;
  wDialogAnswer::Kind kind;  // button or cancel (closed by the window manager)
  const char* button;
  // Exit status expected of the child; 0 also means that ErrorMsg returned and the report was
  // filled in.
  int status;
  const char* findings;  // the focused button at each dialog
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(PublishCase const& c, std::ostream* os) { *os << c.name; }

class Publisher : public testing::TestWithParam<PublishCase> {};

TEST_P(Publisher, TheAnswerDecidesWhetherTheProcessGoesOn) {
  PublishCase const& c = GetParam();
  StartupEnv env;
  // The path is fixed before the fork, so child and parent name the same file.
  std::string findings = env.dir.file("findings");
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    wDialogSetAnswerer([&](wDialogRequest const& q) {
      note(findings, "focus " + focus_label());
      wDialogAnswer a;
      a.kind = c.kind;
      a.text = c.button;
      // The scripted answer is meant for the modal error dialog only; a request of another kind is
      // cancelled.
      if (q.kind != wDialogRequest::modal_window)
        a.kind = wDialogAnswer::cancel;
      return a;
    });
    progSetErrorPublisherGUI();
    ErrorMsg("wincxx", c.fatal, "boom");
    // Reached only if ErrorMsg returns. With an answer of Abort the child ends inside the call and
    // the report stays empty.
    report = "continued";
  });
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.report, c.status == 0 ? "continued" : "");
  // The message carries its own newline and is framed by one more on each side: "\nErrorMsg at
  // wincxx: boom\n\n".
  EXPECT_EQ(r.out, "\n" + boom_text + "\n");
  EXPECT_EQ(without_leak_summary(r.err), "");
  // The whole file is compared, so this checks the number of dialogs as well as the focused
  // button.
  EXPECT_EQ(vxtest::read_file(findings), c.findings);
}

// The fatal flag picks the focused button and settles the outcome when the dialog is closed
// unanswered. A pressed button overrides it: fatal_ignore goes on with status 0, nonfatal_abort
// ends with 1.
INSTANTIATE_TEST_SUITE_P(Answers, Publisher, testing::Values(
    PublishCase{"nonfatal_ignore", false, wDialogAnswer::button, "Ignore", 0, "focus Ignore\n"},
    PublishCase{"fatal_ignore", true, wDialogAnswer::button, "Ignore", 0, "focus Abort\n"},
    PublishCase{"nonfatal_abort", false, wDialogAnswer::button, "Abort", 1, "focus Ignore\n"},
    PublishCase{"fatal_abort", true, wDialogAnswer::button, "Abort", 1, "focus Abort\n"},
    PublishCase{"fatal_closed_keeps_fatal", true, wDialogAnswer::cancel, "", 1, "focus Abort\n"},
    PublishCase{"nonfatal_closed_goes_on", false, wDialogAnswer::cancel, "", 0,
                "focus Ignore\n"}),
    [](testing::TestParamInfo<PublishCase> const& i) { return std::string(i.param.name); });

// An ignored category gets a notice that does not wait and cannot be
// answered; while it is open, further reports are printed only.
TEST(PublisherNotice, IgnoredCategoryReturnsAtOnce) {
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    int asked = 0;
    wDialogSetAnswerer([&](wDialogRequest const&) {
      ++asked;
      return wDialogAnswer();
    });
    // The category is ignored before the report is raised; the report is marked fatal to show that
    // even then the call returns.
    ErrorMsgIgnore("wincxx");
    progSetErrorPublisherGUI();
    ErrorMsg("wincxx", true, "boom");
    // The address is kept to tell later whether the second report left this same window in place.
    wWindow* w = prog_module().static_ErrorPublisherGUI_w.get();
    Fl_Widget* abort = w ? find_labelled<Fl_Widget>(w, "Abort") : nullptr;
    Fl_Widget* ignore = w ? find_labelled<Fl_Widget>(w, "Ignore") : nullptr;
    // The && prints 0 for an absent window instead of dereferencing null. The qualified names ask
    // the toolkit's window class for its own state.
    report += "shown=" + std::to_string(w && w->Fl_Double_Window::shown());
    report += " modal=" + std::to_string(w && w->Fl_Double_Window::modal());
    report += " active=" + std::to_string(abort && abort->active()) +
              std::to_string(ignore && ignore->active());
    // This category is not ignored, so with no notice open it would ask for an answer; asked must
    // stay 0.
    ErrorMsg("other", false, "second");
    report += " asked=" + std::to_string(asked);
    report += " same=" + std::to_string(prog_module().static_ErrorPublisherGUI_w.get() == w);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "shown=1 modal=0 active=00 asked=0 same=1");
  // Only the report of the ignored category carries the "(ignored)" line; the second has the plain
  // form.
  EXPECT_EQ(r.out, "\n(ignored)\n" + boom_text + "\n\nErrorMsg at other: second\n\n");
}

TEST(PublisherNotice, ReportsInsideAnOpenDialogArePrintedOnly) {
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    int asked = 0;
    wDialogSetAnswerer([&](wDialogRequest const&) {
      // The count goes up before the nested report, so if that one did open a dialog, its answerer
      // call would see 2 and not report again.
      if (++asked == 1)
        ErrorMsg("wincxx", false, "inner");
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    });
    progSetErrorPublisherGUI();
    ErrorMsg("wincxx", false, "boom");
    report = "asked=" + std::to_string(asked);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "asked=1");
  // The outer report comes first because it is printed before its dialog opens.
  EXPECT_EQ(r.out, "\n" + boom_text + "\n\nErrorMsg at wincxx: inner\n\n");
}

// ------------------------------------------------------------ the text shown

// Where the message display puts the characters of its text: "cut at N"
// for the first one drawn past the display's right edge, "hidden at N" for
// the first one not on view although the whole text fits its height, and
// "whole" when every character is there to read.
std::string message_on_view(wDialogRequest const& q) {
  Fl_Group* g = q.window ? q.window->as_group() : nullptr;
  Fl_Text_Display* t = nullptr;
  // Looks at direct children only and stops at the first text display.
  for (int i = 0; g && !t && i < g->children(); ++i)
    t = dynamic_cast<Fl_Text_Display*>(g->child(i));
  if (!t || !t->buffer())
    return "no display";
  // The display holds its two scroll bars as children; a visible vertical
  // one takes its width from the text.
  int right = t->x() + t->w() - Fl::box_dx(t->box());
  for (int i = 0; i < t->children(); ++i) {
    auto* bar = dynamic_cast<Fl_Scrollbar*>(t->child(i));
    if (bar && bar->visible() && bar->type() == FL_VERTICAL)
      right = bar->x();
    if (bar && bar->visible() && bar->type() == FL_HORIZONTAL)
      return "cut: a horizontal scroll bar";
  }
  int len = t->buffer()->length();
  // count_lines counts the line breaks passed, wrapped ones included, so the last line needs the
  // 1: "boom" gives 0 + 1.
  int lines = t->count_lines(0, len, true) + 1;
  // Line height is estimated as 5/4 of the text size. Multiplying before dividing keeps the
  // fraction: 3 lines at size 14 give 210 / 4 = 52.
  bool fits = lines * t->textsize() * 5 / 4 < t->h() - Fl::box_dh(t->box());
  // Running to len inclusive also tests the position after the last character, which is where that
  // character ends.
  for (int pos = 0; pos <= len; ++pos) {
    int x = 0, y = 0;
    // A zero result means the position is scrolled out of view. That is acceptable for text taller
    // than the display, which can be scrolled to.
    if (!t->position_to_xy(pos, &x, &y)) {
      if (fits)
        return "hidden at " + std::to_string(pos);
      continue;
    }
    if (x > right)
      return "cut at " + std::to_string(pos);
  }
  return "whole";
}

struct ShownCase {
  const char* name;
  std::string text;
};
void PrintTo(ShownCase const& c, std::ostream* os) { *os << c.name; }

class PublisherShows : public testing::TestWithParam<ShownCase> {};

// A report longer than the dialog is wide is shown whole, broken into
// lines, not cut at the dialog's edge.
TEST_P(PublisherShows, TheWholeMessage) {
  ShownCase const& c = GetParam();
  StartupEnv env;
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    wDialogSetAnswerer([&](wDialogRequest const& q) {
      // Appending makes a second dialog visible: the report would read "wholewhole" and fail the
      // comparison.
      report += message_on_view(q);
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    });
    progSetErrorPublisherGUI();
    ErrorMsg("vixmoor", c.text.c_str(), false);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "whole") << r.err;
}

// one_long_word has no space to wrap at, so it can only be broken inside the word. many_lines ends
// in a newline, which adds an empty line after its 40.
INSTANTIATE_TEST_SUITE_P(Texts, PublisherShows, testing::Values(
    ShownCase{"short", "boom"},
    ShownCase{"unknown_kind",
              "cannot show \"notes.txt\": the viewer opens .poly, .smesh, .node, .ele, .face, "
              ".edge, .off, .ply, .mesh and .stl files"},
    ShownCase{"one_long_word", std::string(300, 'x')},
    ShownCase{"many_lines", [] {
                std::string s;
                for (int i = 0; i < 40; ++i)
                  s += "line " + std::to_string(i) + " of a loader's account of what went wrong\n";
                return s;
              }()}),
    [](testing::TestParamInfo<ShownCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ settings

struct OutputCase {
  const char* name;
  bool to_stdout, to_stderr, append;
};
void PrintTo(OutputCase const& c, std::ostream* os) { *os << c.name; }

class PublisherOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(PublisherOutput, StreamsAndLogFollowTheSettings) {
  OutputCase const& c = GetParam();
  StartupEnv env;
  // The earlier content tells appending from starting afresh.
  std::string log = env.dir.write("errors.log", "old\n");
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    wDialogSetAnswerer([](wDialogRequest const&) {
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    });
    progSetErrorPublisherGUI(c.to_stdout, c.to_stderr, log.c_str(), c.append);
    ErrorMsg("wincxx", false, "boom");
    report = "continued";
  });
  std::string printed = "\n" + boom_text + "\n";
  EXPECT_EQ(r.report, "continued");
  EXPECT_EQ(r.out, c.to_stdout ? printed : "");
  EXPECT_EQ(without_leak_summary(r.err), c.to_stderr ? printed : "");
  // The log receives the report whichever streams are on. Appending gives "old\n" followed by the
  // framed message, a new log the framed message alone.
  EXPECT_EQ(vxtest::read_file(log), (c.append ? "old\n" : "") + printed);
}

// The two cases flip all three flags, so each setting is seen both on and off.
INSTANTIATE_TEST_SUITE_P(Settings, PublisherOutput, testing::Values(
    OutputCase{"stderr_and_appended_log", false, true, true},
    OutputCase{"stdout_and_new_log", true, false, false}),
    [](testing::TestParamInfo<OutputCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ missing design file

struct BrokenCase {
  const char* name;
  const char* replacement;  // fixture standing for the design file; "" for none
  bool fatal;
  int status;
  const char* problem;
  const char* after;  // printed after the report: the design's keeper going
};
void PrintTo(BrokenCase const& c, std::ostream* os) { *os << c.name; }

class PublisherWithBrokenDesignFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(PublisherWithBrokenDesignFile, PrintsOnlyAndKeepsTheDecision) {
  BrokenCase const& c = GetParam();
  const char* fl = "graphic/wincxx/errorpublisher.fl";
  // The design file is left out of the copied resources first; a replacement, if the case names
  // one, is then put under the same name.
  StartupEnv env({fl});
  if (*c.replacement)
    env.put(fl, c.replacement);
  vxtest::ChildResult r = in_display_child([&](std::string& report) {
    // No answerer is installed, because no dialog is expected to open.
    progSetErrorPublisherGUI();
    ErrorMsg("wincxx", c.fatal, "boom");
    report = "continued";
  });
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.report, c.status == 0 ? "continued" : "");
  // Falling back to print leaves the fatal flag in charge: status 0 when it is false, 1 when it is
  // true.
  EXPECT_EQ(r.out, "\n" + boom_text + "\n" + c.after);
  EXPECT_EQ(without_leak_summary(r.err), std::string("ErrorPublisherGUI: ") + c.problem +
                       " in resource file graphic/wincxx/errorpublisher.fl; "
                       "the report is printed only\n");
}

INSTANTIATE_TEST_SUITE_P(Reports, PublisherWithBrokenDesignFile, testing::Values(
    BrokenCase{"missing_nonfatal_goes_on", "", false, 0, "missing", ""},
    BrokenCase{"missing_fatal_stops", "", true, 1, "missing", ""},
    BrokenCase{"no_abort_button", "errorpublisher_no_abort.fl", false, 0, "a widget missing",
               "~wFluidDestroyer()\n"}),
    [](testing::TestParamInfo<BrokenCase> const& i) { return std::string(i.param.name); });

// ------------------------------------------------------------ window position

TEST(PublisherWindow, AMovedDialogReopensThereInALaterRun) {
  // Both children use this one environment, so the second finds the state file the first left.
  StartupEnv env;
  vxtest::ChildResult first = in_display_child(
      [&](std::string&) {
        // The move happens while the dialog is open, as a user's drag would. Unequal coordinates
        // expose a swapped x and y.
        wDialogSetAnswerer([](wDialogRequest const& q) {
          q.window->position(321, 234);
          return wDialogAnswer{wDialogAnswer::button, "Ignore"};
        });
        progSetErrorPublisherGUI();
        ErrorMsg("wincxx", false, "boom");
      },
      true);
  // Without a normal exit there may be no state file worth reading, so the test stops here.
  ASSERT_EQ(first.status, 0);
  LuaState S;
  S.luaopen();
  S.DoFile(env.state_file());
  int x = 0, y = 0;
  EXPECT_TRUE(LuaObjGet(x, S["gui"]["winpos_errorpublisher"]["x"]));
  EXPECT_TRUE(LuaObjGet(y, S["gui"]["winpos_errorpublisher"]["y"]));
  EXPECT_EQ(x, 321);
  EXPECT_EQ(y, 234);
  vxtest::ChildResult second = in_display_child([&](std::string& report) {
    wDialogSetAnswerer([&](wDialogRequest const& q) {
      // Read before anything moves the window, so this is the position it opened at.
      report = std::to_string(q.window->x()) + "," + std::to_string(q.window->y());
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    });
    progSetErrorPublisherGUI();
    ErrorMsg("wincxx", false, "boom");
  });
  EXPECT_EQ(second.report, "321,234");
}

}  // namespace
