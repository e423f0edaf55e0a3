// Composing, publishing and stopping on error reports.
#include "stdcxx/error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vxtest/tempdir.h"

namespace {

// Keeps the texts it is given; optionally answers "Ignore" like a dialog.
struct CapturePublisher : ErrorPublisher {
  std::vector<std::string>* texts;
  bool clear_fatal;
  CapturePublisher(std::vector<std::string>* t, bool clear)
      : texts(t), clear_fatal(clear) {}
  void publish(ErrorMsg& m) override {
    texts->push_back(m.text);
    EXPECT_TRUE(ErrorMsgInProcess());
    if (clear_fatal) m.fatal = false;
  }
};

class ErrorTest : public ::testing::Test {
 protected:
  std::vector<std::string> texts;
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    sig_error.disconnect();
    error_handler_default = nullptr;
    error_publisher = nullptr;
    ErrorMsgIgnore(nullptr);
    ErrorStop(ErrorStopExit);
  }
  void capture(bool clear_fatal = false) {
    error_publisher = new CapturePublisher(&texts, clear_fatal);
  }
};

TEST_F(ErrorTest, FirstReportInstallsDefaultsAndPrintsToStdout) {
  testing::internal::CaptureStdout();
  ErrorMsg("base", false, "value %d too big", 7);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "\nErrorMsg at base: value 7 too big\n\n");
  EXPECT_FALSE(error_handler_default.isnull());
  EXPECT_FALSE(error_publisher.isnull());
  EXPECT_FALSE(ErrorMsgInProcess());
  // exactly one slot, the default handler's
  int slots = 0;
  for (_ConIter i(&sig_error); i; ++i) slots += i.cur->partner != nullptr;
  EXPECT_EQ(slots, 1);
}

TEST_F(ErrorTest, ContextLinesInnermostFirstInEveryForm) {
  capture();
  int line = 3;
  ErrorCallStack outer("outer %s", "call");
  ErrorCallStack file_only("dir/script.lua", static_cast<int*>(nullptr), "load");
  ErrorCallStack line_only("", &line, "chunk");
  ErrorCallStack both("data/grid.ldf", line, "read");
  EXPECT_EQ(ErrorCallStackSize(), 4);
  line = 42;  // read when the report is composed
  ErrorMsg("luacxx", "bad value", false);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0],
            "ErrorMsg at luacxx: bad value\n"
            " by: read (grid.ldf: 42)\n"
            " by: chunk (line 42)\n"
            " by: load (script.lua)\n"
            " by: outer call\n");
}

// A context text as long as its buffer still gives a line of its own.
TEST_F(ErrorTest, ContextLineCutAtItsBufferKeepsItsLineEnd) {
  capture();
  std::string longtext(6000, 'c');
  ErrorCallStack outer("outer");
  ErrorCallStack inner("%s", longtext.c_str());
  ErrorMsg("base", "m", false);
  ASSERT_EQ(texts.size(), 1u);
  std::string const& t = texts[0];
  size_t inner_line = t.find(" by: ccc");
  ASSERT_NE(inner_line, std::string::npos);
  size_t end = t.find('\n', inner_line);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(t.substr(end + 1), " by: outer\n");
}

TEST_F(ErrorTest, ContextEntriesEndWithTheirScope) {
  capture();
  { ErrorCallStack gone("gone"); }
  EXPECT_EQ(ErrorCallStackSize(), 0);
  ErrorMsg("base", static_cast<const char*>(nullptr), false);
  EXPECT_EQ(texts.at(0), "ErrorMsg at base\n");
}

TEST_F(ErrorTest, IgnoredFatalReportReturns) {
  capture();
  ErrorMsgIgnore("grid");
  ErrorMsgIgnore("grid");
  EXPECT_EQ(error_ignore_list->size(), 1u);
  ErrorMsg("grid", true, "overlap");
  EXPECT_EQ(texts.at(0), "(ignored)\nErrorMsg at grid: overlap\n");
  EXPECT_FALSE(ErrorMsgInProcess());
  EXPECT_FALSE(ErrorMsgIgnoreEntry("Grid"));
  ErrorMsgIgnore("");
  EXPECT_FALSE(ErrorMsgIgnoreEntry("grid"));
  EXPECT_TRUE(error_ignore_list.isnull());
}

TEST_F(ErrorTest, PublisherClearingFatalLetsTheReportReturn) {
  capture(true);
  ErrorMsg("base", true, "boom");
  EXPECT_EQ(texts.size(), 1u);
  EXPECT_FALSE(ErrorMsgInProcess());
}

struct Collector {
  std::vector<std::string> wheres;
  void on_handler(ErrorMsg& m) { wheres.push_back(m.where); }
};

TEST_F(ErrorTest, HandlerFilterSelectsByModule) {
  capture();
  Collector only_lua, all;
  {
    ErrorHandler<Collector> h1(&only_lua, &Collector::on_handler, "luacxx");
    ErrorHandler<Collector> h2(&all, &Collector::on_handler);
    ErrorMsg("luacxx", "a", false);
    ErrorMsg("stdsys", "b", false);
  }
  ErrorMsg("luacxx", "after the handlers are gone", false);
  EXPECT_EQ(only_lua.wheres, std::vector<std::string>({"luacxx"}));
  EXPECT_EQ(all.wheres, std::vector<std::string>({"luacxx", "stdsys"}));
}

TEST_F(ErrorTest, FilePublisherAppendsToItsLog) {
  std::string path =
      ::testing::TempDir() + "error_log_" + std::to_string(getpid()) + ".txt";
  {
    auto* p = new ErrorPublisherFile;
    p->to_stdout = false;
    p->publish_to_file(path.c_str(), false);
    error_publisher = p;
    ErrorMsg("base", "first", false);
    ErrorMsg("base", "second", false);
  }
  error_publisher = nullptr;  // closes the log
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(),
            "\nErrorMsg at base: first\n\n\nErrorMsg at base: second\n\n");
  unlink(path.c_str());
}

TEST_F(ErrorTest, GroupSignalsCarryTheName) {
  struct Listener {
    std::string log;
    Slot1<Listener, char const*> sl_begin{this, &Listener::on_begin};
    Slot1<Listener, char const*> sl_end{this, &Listener::on_end};
    void on_begin(char const* n) { log += std::string("+") + n; }
    void on_end(char const* n) { log += std::string("-") + n; }
  } l;
  sig_threadview_grp_begin.connect(l.sl_begin);
  sig_threadview_grp_end.connect(l.sl_end);
  { threadview_grp g("x", nullptr); }
  { threadview_grp g("x", "y"); }
  EXPECT_EQ(l.log, "+x-x+y-y");
}

using ErrorDeathTest = ErrorTest;

// The report goes to standard output; the child sends it to standard error,
// where the death test reads it.
void fatal_demo() {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  int line = 12;
  ErrorCallStack outer("outer");
  ErrorCallStack inner("", &line, "inner");
  ErrorMsg("demo", true, "boom");
  std::exit(0);  // not reached
}

TEST_F(ErrorDeathTest, FatalReportPrintsAndExitsWithStatusOne) {
  EXPECT_EXIT(fatal_demo(), ::testing::ExitedWithCode(1),
              "^\nErrorMsg at demo: boom\n by: inner \\(line 12\\)\n"
              " by: outer\n\n$");
}

TEST_F(ErrorDeathTest, StopMethods) {
  EXPECT_EXIT(
      {
        ErrorStop(ErrorStopExitFailure);
        ErrorMsg("demo", true, "x");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_DEATH(
      {
        ErrorStop(ErrorStopAbort);
        ErrorMsg("demo", true, "x");
      },
      "");
  EXPECT_DEATH(
      {
        ErrorStop(ErrorStopDebugger);
        ErrorMsg("demo", true, "x");
      },
      "start_a_debugger");
  EXPECT_DEATH(
      {
        ErrorStop(ErrorStopType(9));
        ErrorMsg("demo", true, "x");
      },
      "ErrorStop\\(\\)==0");
}

// With the abort stop method the report must reach a standard output that
// is a file or a pipe (fully buffered), not die in its buffer.
TEST_F(ErrorDeathTest, AbortStopFlushesTheReportFirst) {
  vxtest::TempDir dir("error_abort");
  std::string out = dir.file("stdout.txt");
  EXPECT_EXIT(
      {
        std::fflush(stdout);
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        std::printf("before\n");
        ErrorStop(ErrorStopAbort);
        ErrorMsg("demo", true, "aborted");
      },
      ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_EQ(vxtest::read_file(out), "before\n\nErrorMsg at demo: aborted\n\n");
}

TEST_F(ErrorDeathTest, EmittingTwiceIsABrokenInvariant) {
  capture();
  EXPECT_DEATH(
      {
        ErrorMsg m("demo", "once", false);
        m.emit();
      },
      "!ErrorMsg_emitted");
}

}  // namespace
