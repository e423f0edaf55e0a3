// Redirection of standard output and error, chunked reading, silencing, the
// file fallback and nested redirections; each case runs in a child process.
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"
#include "wincxx/wincxx_socks.h"
#include "wincxx/wstreamevent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// Records the emissions of a stream watcher as text.
struct Emissions {
  std::string log;
  // Both slots keep a pointer to this object, so it must stay where it was built for as long as
  // the watcher may emit.
  Slot1<Emissions, char*> text{this, &Emissions::on_text};
  Slot1<Emissions, int> lines{this, &Emissions::on_lines};
  explicit Emissions(wStreamEvent& ev) {
    ev.sig_text.connect(text);
    ev.sig_lines.connect(lines);
  }
  void on_text(char* s) { log += "text " + std::to_string(std::string(s).size()) + ";"; }
  void on_lines(int n) { log += "lines " + std::to_string(n) + ";"; }
};

struct ChunkCase {
  const char* name;
  int size;       // characters written
  int newline_every;  // a line break every that many characters; 0 none
  bool last_newline;  // the last character is a line break
  // Expected log: one text entry per piece, in order, then a single lines entry with the number of
  // line breaks, which comes even when that number is 0.
  const char* emitted;
};
void PrintTo(ChunkCase const& c, std::ostream* os) { *os << c.name; }

class Chunks : public testing::TestWithParam<ChunkCase> {};

TEST_P(Chunks, EmittedInPiecesOfAtMost1023) {
  ChunkCase c = GetParam();
  vxtest::ChildResult r = vxtest::run_in_child([c](std::string& report) {
    wStreamEvent ev(true, false);
    Emissions em(ev);
    ev.rd.rd_out();
    std::string s(size_t(c.size), 'x');
    // Breaks fall on the last character of each group: with 100 the indices are 99, 199 and so on
    // up to 2499, which makes 25 breaks in 2500 characters.
    if (c.newline_every)
      for (size_t i = size_t(c.newline_every) - 1; i < s.size(); i += size_t(c.newline_every))
        s[i] = '\n';
    if (c.last_newline)
      s.back() = '\n';
    // No fflush follows, so the expected log holds only if the redirection or on_read gets the
    // text past stdio's buffer by itself.
    std::fwrite(s.data(), 1, s.size(), stdout);
    ev.on_read();
    report = em.log;
  });
  // The checks stand outside the lambda because an expectation that failed inside the child would
  // be recorded in that process and not in this one.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, c.emitted);
}

// 2500 characters split into 1023 + 1023 + 454. The sizes 1023 and 2046 check that an exact
// multiple is not followed by an empty piece.
const ChunkCase chunk_cases[] = {
    {"many", 2500, 100, false, "text 1023;text 1023;text 454;lines 25;"},
    {"one_full_chunk", 1023, 0, false, "text 1023;lines 0;"},
    {"full_chunk_ending_a_line", 1023, 0, true, "text 1023;lines 1;"},
    {"two_full_chunks", 2046, 1000, false, "text 1023;text 1023;lines 2;"},
    {"short", 5, 0, true, "text 5;lines 1;"},
};
// gtest builds the test names from the name field, so entries need unique names made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, Chunks, testing::ValuesIn(chunk_cases),
                         [](testing::TestParamInfo<ChunkCase> const& i) { return i.param.name; });

// Does one on_read and returns the pieces it emits, joined. The slot is local, so a second call on
// the same watcher relies on a destroyed Slot1 no longer being connected.
std::string take(wStreamEvent& ev) {
  std::string got;
  struct Collect {
    std::string* to;
    void on(char* t) { *to += t; }
  } col{&got};
  Slot1<Collect, char*> slot(&col, &Collect::on);
  ev.sig_text.connect(slot);
  ev.on_read();
  return got;
}

TEST(Streams, SilencingAndReset) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    // This may still sit in stdio's buffer when rd_out switches stdout. r.out expects it on the
    // original stream, so the switch must not carry it into the capture.
    std::printf("before|");
    wStreamEvent ev(true, false);
    ev.rd.rd_out();
    std::printf("one|");
    report += take(ev);
    // Output printed while blocked is dropped, not held back: the read after rd_unblock yields
    // "two|" without "lost|".
    ev.rd.rd_block();
    std::printf("lost|");
    report += take(ev);
    ev.rd.rd_unblock();
    std::printf("two|");
    report += take(ev);
    ev.on_reset();
    std::printf("after|");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "one|two|");
  EXPECT_EQ(r.out, "before|after|");
}

int no_socketpair(int*) { return -1; }

TEST(Streams, FallbackFileIsPrivateAndRemovedAtReset) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    wincxx_socketpair = no_socketpair;
    std::string name;
    {
      wStreamEvent ev(true, true);
      ev.rd.rd_out();
      // Copied, because the watcher and its rd no longer exist when the second access call needs
      // the path.
      name = ev.rd.tmpname;
      report += access(name.c_str(), F_OK) == 0 ? "exists;" : "missing;";
      std::printf("via file\n");
      // stdout may be buffered while stderr is not; without this flush "err too" could reach the
      // file ahead of "via file" and break the expected order.
      std::fflush(stdout);
      std::fprintf(stderr, "err too\n");
      report += take(ev);
      ev.on_reset();
    }
    report += access(name.c_str(), F_OK) == 0 ? "kept;" : "removed;";
    std::printf("after\n");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "exists;via file\nerr too\nremoved;");
  EXPECT_NE(r.out.find("wRedirectStreams: redirect stdio to file "), std::string::npos);
  EXPECT_NE(r.out.find("wRedirectStreams: remove temp file "), std::string::npos);
  EXPECT_NE(r.out.find("after\n"), std::string::npos);
  EXPECT_EQ(r.out.find("via file"), std::string::npos);
}

TEST(Streams, NamedLogFileIsAppendedAndKept) {
  vxtest::TempDir dir("wincxx_log");
  std::string log = dir.write("log", "old\n");
  vxtest::ChildResult r = vxtest::run_in_child([log](std::string& report) {
    wStreamEvent ev(true, false);
    // With true the earlier content stays and new text goes after it. The parent reads the file
    // after the child has ended, which also shows that on_reset left it in place.
    ev.rd.rd_file(log.c_str(), true, 0.01);
    std::printf("new\n");
    report += take(ev);
    ev.on_reset();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "old\nnew\n");  // the file is read from its start
  EXPECT_EQ(vxtest::read_file(log), "old\nnew\n");
}

// A log file that cannot be opened is reported; the output then goes
// through the socket pair as if no file had been named.
TEST(Streams, UnopenableLogFileIsReported) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    ErrorMsgIgnore("wincxx");
    wStreamEvent ev(true, false);
    ev.rd.rd_file("/nonexistent-dir/log", false, 0.01);
    report += ev.rd.redirected ? "redirected;" : "not redirected;";
    ev.rd.rd_out();
    std::printf("shown\n");
    report += take(ev);
    ev.on_reset();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "not redirected;shown\n");
  EXPECT_NE(r.out.find("wRedirectStreams: cannot open /nonexistent-dir/log (No such file or directory)"),
            std::string::npos)
      << r.out;
}

// One print much larger than any socket buffer, before anything is read.
TEST(Streams, LargePrintNeverWaitsForItself) {
  vxtest::ChildResult r = vxtest::run_in_child([](std::string& report) {
    wStreamEvent ev(true, true);
    ev.rd.rd_out();
    std::string big(10 * 1000 * 1000, 'x');
    // Writer and reader are the same thread: take runs after fwrite has returned, so a write that
    // blocked on a full buffer would hang the child for good.
    std::fwrite(big.data(), 1, big.size(), stdout);
    std::string got = take(ev);
    report = std::to_string(got.size()) + (got == big ? " equal" : " differ");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.report, "10000000 equal");
}

struct NestCase {
  const char* name;
  bool pane_first;  // reset the pane (stdout only) before the console
};
void PrintTo(NestCase const& c, std::ostream* os) { *os << c.name; }

class Nesting : public testing::TestWithParam<NestCase> {};

// A pane and then a console redirect at once; shutting either first cuts
// off neither, and the last reset puts the original descriptors back.
TEST_P(Nesting, ResetInEitherOrder) {
  bool pane_first = GetParam().pane_first;
  vxtest::ChildResult r = vxtest::run_in_child([pane_first](std::string& report) {
    wStreamEvent pane(true, false), console(false, true);
    pane.rd.rd_out();
    console.rd.rd_out();
    // Blocking the upper redirection discards the text; it falls through neither to the pane nor
    // to the original stdout, where r.out holds just "3|".
    console.rd.rd_block();
    std::printf("silenced|");
    console.rd.rd_unblock();
    std::printf("1|");
    report += "console:" + take(console) + " pane:" + take(pane) + ";";
    (pane_first ? pane : console).on_reset();
    std::printf("2|");
    std::fflush(stdout);
    std::fprintf(stderr, "e2|");
    report += "console:" + take(console) + " pane:" + take(pane) + ";";
    (pane_first ? console : pane).on_reset();
    std::printf("3|");
    std::fflush(stdout);
    std::fprintf(stderr, "e3|");
  });
  EXPECT_EQ(r.status, 0);
  // With the pane reset first, the console above it still collects both streams. With the console
  // reset first, stdout falls back to the pane, which gets "2|", while stderr, which the pane does
  // not redirect, returns to the original and "e2|" shows up in r.err.
  if (pane_first)
    EXPECT_EQ(r.report, "console:1| pane:;console:2|e2| pane:;");
  else
    EXPECT_EQ(r.report, "console:1| pane:;console: pane:2|;");
  EXPECT_EQ(r.out, "3|");
  EXPECT_EQ(r.err, pane_first ? "e3|" : "e2|e3|");
}

const NestCase nest_cases[] = {{"pane_first", true}, {"console_first", false}};
INSTANTIATE_TEST_SUITE_P(Orders, Nesting, testing::ValuesIn(nest_cases),
                         [](testing::TestParamInfo<NestCase> const& i) { return i.param.name; });

}  // namespace
