// The Lua console driven by synthetic key events, each case in a child
// process with its own display connection and captured standard output.
#include <gtest/gtest.h>  // before the toolkit headers, whose X macros clash with it

#include "vxtest/child_process.h"
#include "vxtest/child_display.h"
#include "report_helpers.h"
#include "wincxx/wincxx_fluid.h"
#include "wincxx/wluaterm.h"
#include "wincxx/wstdout.h"

#include <FL/Fl.H>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <memory>
#include <ostream>

namespace {

// A shown window holding a console over its own interpreter.
struct Rig {
  LuaState L;
  std::unique_ptr<wWindow> win;
  wLuaTerm* term;
  char text[8];
  // `bind_first`: the status and history are bound before the first draw.
  explicit Rig(bool bind_first = false) {
    L.luaopen();
    L.Do("status = true; hist = {}");
    // A call that waits a second, as a script's sleep does.
    lua_register(L.L(), "nap", [](lua_State*) {
      sleep(1);
      return 0;
    });
    // A design's keeper going, as a dialog closed by the command does.
    lua_register(L.L(), "drop_design_keeper", [](lua_State*) {
      delete new wFluidDestroyer;
      return 0;
    });
    win.reset(new wWindow(500, 300, "Lua"));
    term = new wLuaTerm(win.get(), L, 0, 0, 500, 300);
    win->end();
    if (bind_first)
      interactive();
    win->show();
    win->wait_for_expose();
    settle();
  }
  void settle() {
    Fl::flush();
    for (int i = 0; i < 5; ++i)
      Fl::check();
  }
  void interactive() {
    term->set_statusobj(L["status"]);
    term->set_histobj(L["hist"]);
  }
  int key(int k, int state = 0, const char* t = "") {
    std::snprintf(text, sizeof text, "%s", t);
    Fl::e_keysym = k;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = int(std::strlen(text));
    return term->handle(FL_KEYBOARD);
  }
  void type(const char* s) {
    for (; *s; ++s) {
      char c[2] = {*s, 0};
      key((unsigned char)*s, 0, c);
    }
  }
  void enter(const char* cmd) {
    type(cmd);
    key(FL_Enter, 0, "\r");
  }
  std::string all() {
    char* t = term->textbuf.text();
    std::string s(t);
    std::free(t);
    return s;
  }
  std::string lua(const char* expr) {
    L.Do(std::string("_v = tostring(") + expr + ")");
    std::string s;
    LuaObjGet(s, L["_v"]);
    return s;
  }
  // Runs the event loop until `pred` holds (a hang guard bounds it).
  template <class P>
  void pump_until(P pred) {
    while (!pred())
      Fl::wait(0.05);
  }
};

TEST(Console, CommandOutputAndHistory) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    report += g.all() + "|";
    g.enter("print(1)");
    report += g.all() + "|" + g.lua("hist.n") + "|" + g.lua("hist.hlist[1]") + "|";
    g.enter("io.write('x')");
    g.enter("");
    report += g.all() + "|" + g.lua("hist.n");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report,
            "\nlua> |"
            "\nlua> print(1)\n1\nlua> |1|print(1)|"
            "\nlua> print(1)\n1\nlua> io.write('x')\nx\nlua> \nlua> |2");
}

// What a command writes shows whole: a NUL byte as its caret mark with the
// rest after it, a line far wider than the window over several display
// lines; a command that runs on stops at Ctrl+C with a Lua error, and the
// console prompts again. Whatever came, the prompt at the end is in view.
struct OutputCase {
  const char* name;
  const char* command;
  const char* tail;      // the end of the console's text afterwards
  bool interrupt;        // Ctrl+C comes while the command runs
  int display_lines;     // at least this many display lines in all
};

void PrintTo(OutputCase const& c, std::ostream* os) { *os << c.name; }

class ConsoleOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(ConsoleOutput, ShowsEveryByteAndStops) {
  OutputCase const& c = GetParam();
  vxtest::ChildResult r = vxtest::run_in_child([&c](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    ReportCatcher reports({"luacxx"});
    if (c.interrupt)
      Fl::add_timeout(0.3, [](void* rig) { static_cast<Rig*>(rig)->key('c', FL_CTRL, "\3"); }, &g);
    g.enter(c.command);
    std::string all = g.all();
    size_t n = std::strlen(c.tail);
    report += all.size() >= n ? all.substr(all.size() - n) : all;
    report += "|" + reports.messages;
    int lines = g.term->count_lines(0, g.term->textbuf.length(), true);
    if (lines < c.display_lines)
      report += "|only " + std::to_string(lines) + " display lines";
    int x, y;
    if (!g.term->position_to_xy(g.term->textbuf.length(), &x, &y))
      report += "|end out of view";
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, std::string(c.tail) + "|" + (c.interrupt ? "interrupted|" : ""));
}

const OutputCase output_cases[] = {
    {"nul_byte", "io.write('one\\0two\\n') print('second line')", "one^@two\nsecond line\nlua> ", false, 0},
    {"line_wider_than_the_window", "print(('a'):rep(6000))", "aaaa\nlua> ", false, 5},
    {"many_lines", "for i = 1, 500 do print(i) end", "499\n500\nlua> ", false, 500},
    {"wide_lines_past_the_window", "for i = 1, 40 do print(('b'):rep(6000)) end", "bbbb\nlua> ", false, 80},
    {"endless_loop_interrupted", "while true do end", "\nlua> ", true, 0},
    {"pcall_around_a_loop", "while true do pcall(function() while true do end end) end", "\nlua> ", true, 0},
    {"coroutine_loop", "while true do coroutine.resume(coroutine.create(function() while true do end end)) end", "\nlua> ", true, 0},
    {"loop_that_naps", "while true do nap() end", "\nlua> ", true, 0},
    {"growing_string", "local s = '' while true do s = s .. 'x' end", "\nlua> ", true, 0},
    {"design_keeper_note", "drop_design_keeper() print('after')", "drop_design_keeper() print('after')\nafter\nlua> ",
     false, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleOutput, testing::ValuesIn(output_cases),
                         [](testing::TestParamInfo<OutputCase> const& i) { return std::string(i.param.name); });

// Ctrl+C with no command running copies a selection anywhere in the text
// (the Ctrl key comes first as a key event of its own), and what is pasted
// into the command line runs whole, line breaks and all, with what was
// typed around it.
struct ClipCase {
  const char* name;
  const char* command;  // run first
  const char* copied;   // put on the clipboard; null: the output line after the command, by Ctrl+C
  const char* before;   // typed before Ctrl+V, and after it
  const char* after;
  const char* expr;     // read back afterwards
  const char* value;
};

void PrintTo(ClipCase const& c, std::ostream* os) { *os << c.name; }

class ConsoleClipboard : public testing::TestWithParam<ClipCase> {};

TEST_P(ConsoleClipboard, CopiesAndPastesWhole) {
  ClipCase const& c = GetParam();
  vxtest::ChildResult r = vxtest::run_in_child([&c](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    g.enter(c.command);
    if (c.copied) {
      Fl::copy(c.copied, int(std::strlen(c.copied)), 1);
    } else {
      std::string all = g.all();
      size_t from = all.rfind(std::string(c.command) + "\n") + std::strlen(c.command) + 1;
      size_t to = all.find('\n', from);
      g.term->textbuf.select(int(from), int(to));
      g.key(FL_Control_L, FL_CTRL);
      g.key('c', FL_CTRL, "\3");
    }
    g.type(c.before);
    g.key('v', FL_CTRL, "\x16");
    g.settle();
    g.type(c.after);
    g.key(FL_Enter, 0, "\r");
    report = g.lua(c.expr);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, c.value);
}

const ClipCase clip_cases[] = {
    {"copy_from_the_output", "print(12345678)", nullptr, "X=[[", "]]", "X", "12345678"},
    {"two_lines", "", "first = 1\nsecond_value = 2", "", "", "tostring(first) .. ' ' .. tostring(second_value)",
     "1 2"},
    {"lines_into_a_typed_line", "", "1\nb = 2", "a = ", " + 1", "tostring(a) .. ' ' .. tostring(b)", "1 3"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleClipboard, testing::ValuesIn(clip_cases),
                         [](testing::TestParamInfo<ClipCase> const& i) { return std::string(i.param.name); });

// What the events handled while a command runs report (a menu action's
// error) is their own: no context of the command, no error of it.
TEST(Console, ReportsOfEventsDuringACommandAreTheirOwn) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    ReportCatcher reports({"luacxx", "wincxx"});
    static int context = -1;
    Fl::add_timeout(0.2, [](void*) {
      context = ErrorCallStackSize();
      ErrorMsg("wincxx", false, "the action failed");
    });
    Fl::add_timeout(0.5, [](void* rig) { static_cast<Rig*>(rig)->key('c', FL_CTRL, "\3"); }, &g);
    g.enter("while true do end");
    report = reports.messages + std::to_string(context);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "the action failed|interrupted|0");
}

// The user's close of the console's window while its command runs stops
// the command (no report over the viewer: a line on standard output); a
// command that shuts its own window goes on.
wWindow* own_window = nullptr;

TEST(Console, ClosingItsWindowStopsTheCommand) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    ReportCatcher reports({"luacxx"});
    Fl::add_timeout(0.3, [](void* rig) { static_cast<Rig*>(rig)->win->do_callback(); }, &g);
    g.enter("n = 0 while true do n = n + 1 end");
    report += std::string(g.win->visible() ? "shown" : "shut") + "|" + reports.messages + "|";
    g.win->show();
    g.settle();
    own_window = g.win.get();
    lua_register(g.L.L(), "shut_own", [](lua_State*) {
      own_window->do_shut();
      return 0;
    });
    g.enter("shut_own() done = 0 for i = 1, 3 do done = i end");
    report += g.lua("done") + "|" + reports.messages;
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.report, "shut||3|");
  EXPECT_NE(r.out.find("interrupted"), std::string::npos) << r.out;
}

TEST(Console, UpAndDownRecall) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    g.enter("a=1");
    g.enter("b=2");
    g.enter("c=3");
    g.type("typed");
    const char* keys = "UUUUDDDD";
    for (const char* k = keys; *k; ++k) {
      int used = g.key(*k == 'U' ? FL_Up : FL_Down);
      report += g.term->command_text() + (used ? "," : "!") + ";";
    }
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "c=3,;b=2,;a=1,;a=1,;b=2,;c=3,;,;,;");
}

TEST(Console, CommandAreaIsKeptByKeysAndSelections) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    g.enter("print('out')");
    report += std::to_string(g.key(FL_BackSpace)) + std::to_string(g.key(FL_Left)) + ";";
    g.term->insert_position(2);  // a click into the output above
    g.type("q");
    report += g.term->command_text() + ";";
    g.term->textbuf.select(0, g.term->textbuf.length());
    g.key(FL_Delete);  // the selection covered the prompt: only the command goes
    report += g.term->command_text() + "|";
    g.type("zz");
    g.term->textbuf.select(3, g.term->textbuf.length() - 1);
    g.key('x', FL_CTRL, "\x18");  // cut: only the command part of the selection
    report += g.term->command_text() + ";";
    g.key('z', FL_CTRL, "\x1a");  // undo brings back the command text
    report += g.term->command_text() + ";";
    g.term->textbuf.select(0, g.term->textbuf.length());
    g.type("k=1");  // typing over a selection that covers the prompt
    report += g.term->command_text() + ";";
    g.key(FL_Enter, 0, "\r");
    report += g.all();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report,
            "10;q;|z;zz;k=1;\nlua> print('out')\nout\nlua> k=1\nlua> ");
}

TEST(Console, InteractiveDiscardsOtherOutputPassiveShowsIt) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    std::printf("before\n");  // not redirected yet: reaches standard output
    std::fflush(stdout);
    Rig g(true);  // status bound before the first draw: redirected, not silenced
    std::printf("early\n");
    g.enter("print(2)");
    std::printf("held\n");  // collects until the next command's drain
    g.enter("");
    g.L["status"] = Ptr<LuaType>(new LuaBool(false));
    std::printf("from C\n");
    std::fflush(stdout);
    g.pump_until([&] { return g.all().find("from C") != std::string::npos; });
    g.L["status"] = Ptr<LuaType>(new LuaBool(true));  // silenced from now on
    std::printf("gone\n");
    g.enter("print(3)");
    report += g.all();
    g.win->do_shut();
    std::printf("after shut\n");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report,
            "\nlua> print(2)\nearly\n2\nlua> \nheld\nlua> \nfrom C\nlua> print(3)\n3\nlua> ");
  EXPECT_EQ(r.out, "before\nafter shut\n");
}

TEST(Console, HugePrintIsShownWhole) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    g.interactive();
    g.enter("print(string.rep('x', 1e7))");
    std::string s = g.all();
    size_t first = s.find('x', s.find("\n", 1) + 1);
    size_t n = 0;
    while (first + n < s.size() && s[first + n] == 'x')
      ++n;
    report = std::to_string(n) + s.substr(s.size() - 6);
  }, 280);  // one line of ten million characters takes the display a while to measure
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "10000000\nlua> ");
}

// A console or pane destroyed while its window is still open leaves no
// descriptor watch behind: output arriving later finds nothing dead.
TEST(Console, DestroyedBeforeShutDropsItsWatch) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    Rig g;
    wStdout* pane = new wStdout(g.win.get(), 0, 0, 10, 10);
    g.win->add(pane);
    g.settle();  // both drawn: both listening
    delete g.term;
    delete pane;
    std::printf("late\n");
    std::fflush(stdout);
    for (int i = 0; i < 5; ++i)
      Fl::wait(0.02);
    report = "alive";
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "alive");
}

TEST(Pane, ShowsStandardOutputFromItsFirstDrawUntilShut) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    if (!vxtest::child_open_display())
      return;
    std::printf("before\n");
    std::fflush(stdout);
    wWindow win(300, 200, "Out");
    wStdout pane(&win, 0, 0, 300, 200);
    win.end();
    win.show();
    win.wait_for_expose();
    Fl::flush();
    std::printf("shown\n");
    std::fflush(stdout);
    std::fprintf(stderr, "not taken\n");
    auto text = [&] {
      char* t = pane.textbuf.text();
      std::string s(t);
      std::free(t);
      return s;
    };
    while (text().find("shown") == std::string::npos)
      Fl::wait(0.05);
    report = text();
    win.do_shut();
    std::printf("after\n");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "shown\n");
  EXPECT_EQ(r.out, "before\nafter\n");
  EXPECT_EQ(r.err, "not taken\n");
}

}  // namespace
