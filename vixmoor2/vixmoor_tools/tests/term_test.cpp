// The Lua terminal window: its buttons, its layout, and the history it reads
// from the preference directory as data only. Each case runs in a child
// process with its own display connection and its own preference directory.
#include <gtest/gtest.h>  // before the toolkit headers, whose X macros clash with it

#include <FL/Fl.H>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "stdsys/file.h"
#include "vixmoor_tools/vx2term.h"
#include "vixmoor_tools/vx2term_hist.h"
#include "vxtest/child_display.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

// A child's setting: the preference directory under `dir` (working there
// too), then a terminal window over an interpreter of its own.
struct Rig {
  LuaState L;
  std::unique_ptr<wLuaTermWindow> win;

  explicit Rig(const vxtest::TempDir& dir) {
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
    if (chdir(dir.path().c_str()) != 0) std::abort();
    const char* argv[] = {"term_test", nullptr};
    fileInitReset();
    fileInitWith(1, argv, "/proc/self/exe");
    L.luaopen();
    win.reset(new wLuaTermWindow(L, 100, 100, 400, 300, "Lua Terminal"));
  }
  void set_interact(bool on) { win->priv["interact"] = Ptr<LuaType>(new LuaBool(on)); }
  // The history as "n:entry,entry,".
  std::string history() {
    LuaObj w = win->hist["wterm"];
    int n = -1;
    LuaObjGet(n, w["n"]);
    std::string s = std::to_string(n) + ":";
    for (int i = 1; i <= n; i++) {
      std::string e;
      LuaObj list = w["hlist"];
      LuaObjGet(e, list[i]);
      s += e + ",";
    }
    return s;
  }
};

// The preference directory the program reads the history from.
std::string pref_history(const vxtest::TempDir& dir) {
  setenv("HOME", dir.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir.path() + "/config").c_str(), 1);
  const char* argv[] = {"term_test", nullptr};
  fileInitReset();
  fileInitWith(1, argv, "/proc/self/exe");
  return vx2term_history_file();
}

vxtest::ChildResult in_child(std::function<void(std::string&)> body) {
  return vxtest::run_in_child([&](std::string& report) {
    if (!vxtest::child_open_display()) {
      report = "no display";
      return;
    }
    body(report);
  }, 60);
}

TEST(TermWindow, ApplyFollowsInteract) {
  vxtest::TempDir dir("vx2term");
  vxtest::ChildResult r = in_child([&](std::string& report) {
    Rig g(dir);
    g.win->show();
    auto state = [&] {
      report += std::string(g.win->interact->value() ? "on" : "off") +
                (g.win->apply->active() ? "+apply;" : "-apply;");
    };
    state();
    g.set_interact(true);
    state();
    g.set_interact(false);
    state();
    // The check button writes the same key.
    g.win->interact->value(1);
    g.win->interact->do_callback();
    state();
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, "off-apply;on+apply;off-apply;on+apply;");
}

TEST(TermWindow, ResizingGrowsOnlyTheConsole) {
  vxtest::TempDir dir("vx2term");
  vxtest::ChildResult r = in_child([&](std::string& report) {
    Rig g(dir);
    g.win->show();
    g.win->resize(100, 100, 600, 500);
    auto box = [&](Fl_Widget* w) {
      report += std::to_string(w->x()) + "," + std::to_string(w->y()) + "," +
                std::to_string(w->w()) + "," + std::to_string(w->h()) + ";";
    };
    box(g.win->interact.get());
    box(g.win->apply.get());
    box(g.win->term.get());
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, "10,10,50,30;120,10,70,30;10,50,580,440;");
}

// One history file and what a new window makes of it.
struct HistCase {
  const char* name;
  const char* text;     // the file in the preference directory; null: none
  const char* history;  // the window's history
  const char* notice;   // a part of the notice; "" when none is printed
  const char* fixture = nullptr;  // a file of fixtures/ in place of `text`
};
void PrintTo(const HistCase& c, std::ostream* os) { *os << c.name; }

class History : public ::testing::TestWithParam<HistCase> {};

TEST_P(History, ReadAsDataOnly) {
  const HistCase& c = GetParam();
  vxtest::TempDir dir("vx2hist");
  vxtest::ChildResult r = in_child([&](std::string& report) {
    std::string path = pref_history(dir);
    if (c.text) dir.write(path.substr(dir.path().size() + 1), c.text);
    if (c.fixture)
      dir.write(path.substr(dir.path().size() + 1),
                vxtest::read_file(vxtest::path("VX2HISTFIXTURES") + "/" + c.fixture));
    Rig g(dir);
    report = g.history();
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, c.history);
  if (*c.notice)
    EXPECT_NE(r.out.find(c.notice), std::string::npos) << r.out;
  else
    EXPECT_EQ(r.out.find("Notice:"), std::string::npos) << r.out;
  // Nothing the file asked for happened.
  EXPECT_FALSE(fileExist(dir.file("PWNED").c_str()));
}

const HistCase hist_cases[] = {
    {"none", nullptr, "0:", ""},
    {"plain", "wterm = {n = 2, hlist = {\"print(1)\", \"p:apply()\"}}\n",
     "2:print(1),p:apply(),", ""},
    {"strings_only", "wterm = {n = 4, hlist = {\"a\", 5, {}, \"b\"}}\n", "2:a,b,", ""},
    {"no_wterm", "other = 1\n", "0:", ""},
    {"wterm_not_table", "wterm = \"x\"\n", "0:", "not a table"},
    {"syntax", "wterm = {\n", "0:", "Notice:  terminal history"},
    {"os_execute", "os.execute(\"touch PWNED\")\nwterm = {n = 1, hlist = {\"x\"}}\n", "0:",
     "attempt to index global 'os'"},
    {"io_write", "io.open(\"PWNED\", \"w\"):write(\"x\")\n", "0:",
     "attempt to index global 'io'"},
    {"loader", "dofile(\"PWNED\")\n", "0:", "attempt to call global 'dofile'"},
    {"endless", "while true do end\n", "0:", "runs too long"},
    {"memory", "local s = \"x\" for i = 1, 40 do s = s .. s end\n", "0:", "not enough memory"},
    {"compiled", "\033Lua\x51\0\1\4\x08\4\x08\0", "0:", "compiled code"},
    // Hostile files: the budget filled to its last bytes; 24 MB copied per
    // instruction without allocating (bounded by processor time).
    {"fills_budget", nullptr, "0:", "Notice:  terminal history", "hist_panic.ini"},
    {"copies_much", nullptr, "0:", "runs too long", "hist_cpu.ini"},
};
INSTANTIATE_TEST_SUITE_P(Files, History, ::testing::ValuesIn(hist_cases));

// The console offers the file's commands with the Up key, newest first.
TEST(TermWindow, UpOffersTheFileHistory) {
  vxtest::TempDir dir("vx2term");
  vxtest::ChildResult r = in_child([&](std::string& report) {
    std::string path = pref_history(dir);
    dir.write(path.substr(dir.path().size() + 1), "wterm = {n = 2, hlist = {\"a = 1\", \"b = 2\"}}\n");
    Rig g(dir);
    g.win->show();
    g.set_interact(true);
    for (int i = 0; i < 3; i++) {
      Fl::e_keysym = FL_Up;
      Fl::e_state = 0;
      Fl::e_text = const_cast<char*>("");
      Fl::e_length = 0;
      g.win->term->handle(FL_KEYBOARD);
      report += g.win->term->command_text() + ";";
    }
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, "b = 2;a = 1;a = 1;");
}

// A file in the working directory is not the history; commands typed in
// one window are not offered by the next.
TEST(TermWindow, HistoryComesFromThePreferenceDirectoryOnly) {
  vxtest::TempDir dir("vx2term");
  dir.write("vixmoor2_hist.ini", "wterm = {n = 1, hlist = {\"from cwd\"}}\n");
  vxtest::ChildResult r = in_child([&](std::string& report) {
    Rig g(dir);
    g.win->show();
    g.set_interact(true);
    g.win->term->grap_hist("typed here");
    report += g.history() + "|";
    Rig second(dir);
    report += second.history();
  });
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.report, "1:typed here,|0:");
}

}  // namespace
