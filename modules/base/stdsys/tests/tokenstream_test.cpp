// Token streams over small fixture files with controlled bytes.
#include "stdsys/tokenstream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "stdsys/tests/dbgcapture.h"
#include "stdsys/textline.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

const std::string fixtures = vxtest::path("STDSYS_FIXTURES");

// A stream over a fixture, closed with the test.
struct Stream {
  FILE* f;
  struct_tks* s;
  explicit Stream(const char* name) : f(std::fopen((fixtures + "/" + name).c_str(), "r")), s(nullptr) {
    if (f) s = tksCreate(f);
  }
  ~Stream() {
    tksDestroy(s);
    if (f) std::fclose(f);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  std::vector<std::string> rest() {
    std::vector<std::string> out;
    while (char* t = tksGetToken(s)) out.push_back(t);
    return out;
  }
};

struct FileCase {
  const char* label;
  const char* file;
  std::vector<std::string> tokens;
  int lines;  // line number at the end
  const char* refusal = nullptr;  // why the stream ended before the file
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

class TokenstreamFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(TokenstreamFile, DeliversEveryTokenOnceThenEnds) {
  const FileCase& c = GetParam();
  Stream st(c.file);
  ASSERT_NE(st.s, nullptr) << c.file;
  EXPECT_EQ(st.rest(), c.tokens);
  EXPECT_EQ(st.s->end, 1);
  EXPECT_EQ(st.s->lineno, c.lines);
  EXPECT_EQ(tksGetToken(st.s), nullptr);
  EXPECT_STREQ(st.s->refusal ? st.s->refusal : "", c.refusal ? c.refusal : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenstreamFile,
    ::testing::Values(
        FileCase{"comment_empty_header", "sg_header.txt", {"SimplexGrid", "2.0"}, 3},
        FileCase{"blank_line_in_between", "blank_line.txt", {"first", "line", "second", "line"}, 3},
        FileCase{"crlf_with_empty_line", "crlf.txt", {"SimplexGrid", "2.0", "DIMENSION", "3"}, 4},
        FileCase{"no_final_newline", "no_eol.txt", {"alpha", "beta", "gamma"}, 2},
        FileCase{"empty_file", "empty.txt", {}, 0},
        FileCase{"lone_returns", "cr.txt", {"SimplexGrid", "2.0", "DIMENSION", "3"}, 4},
        FileCase{"byte_order_mark", "bom.txt", {"SimplexGrid", "2.0", "END"}, 2},
        FileCase{"zero_byte_ends_at_its_line", "nul.txt", {"NODES", "2"}, 2,
                 "holds a zero byte; a text file holds none"}),
    [](const ::testing::TestParamInfo<FileCase>& i) { return std::string(i.param.label); });

TEST(Tokenstream, TryGivesTheTokenBackAndExpectReports) {
  DbgCapture cap;
  dbgSet("tokenstream-debug", 1);
  Stream st("sg_header.txt");
  EXPECT_EQ(tksTry(st.s, "Grid"), 0);
  EXPECT_STREQ(tksGetToken(st.s), "SimplexGrid");
  EXPECT_EQ(tksExpect(st.s, "3.0"), 0);
  EXPECT_EQ(tksEnd(st.s), 1);
  EXPECT_EQ(tksExpect(st.s, "anything"), 0);
  EXPECT_EQ(cap.out,
            "tokenstream-error: Error in line 3: 3.0\n"
            "tokenstream-error: Error in line 3: Unexpected eof\n");
  Stream again("sg_header.txt");
  cap.take();
  EXPECT_EQ(tksTry(again.s, "SimplexGrid"), 1);
  EXPECT_EQ(tksExpect(again.s, "2.0"), 1);
  EXPECT_EQ(tksTry(again.s, "more"), 0);  // the end counts as a mismatch
  EXPECT_EQ(cap.out,
            "tokenstream-debug: \"SimplexGrid\" in line 3.\n"
            "tokenstream-debug: \"2.0\" in line 3.\n");
}

TEST(Tokenstream, EndIsSeenBeforeReadingPastIt) {
  Stream st("no_eol.txt");
  EXPECT_EQ(tksEnd(st.s), 0);
  EXPECT_STREQ(tksGetToken(st.s), "alpha");
  EXPECT_EQ(tksEnd(st.s), 0);
  st.rest();
  EXPECT_EQ(tksEnd(st.s), 1);
}

TEST(Tokenstream, CommentCharacterCanChange) {
  DbgCapture cap;
  dbgSet("tokenstream-debug", 1);
  Stream st("percent_comment.txt");
  tksSetComment(st.s, '%');
  EXPECT_EQ(cap.out, "tokenstream-debug: comment set to %\n");
  EXPECT_EQ(st.rest(), (std::vector<std::string>{"#", "hash", "line"}));
}

// A long line with a long token: no token is cut in two, no token within
// the line is a comment even where it begins with the comment character,
// and the line is counted once.
TEST(Tokenstream, LongLineKeepsItsTokensWhole) {
  std::string const first(40000, 'x');
  std::vector<std::string> tokens = {first, "#abcdefghij", "42"};
  for (int k = 0; k < 6000; ++k) tokens.push_back(std::to_string(1000000 + k));
  std::string text;
  for (std::string const& t : tokens) text += t + " ";
  text += "\nend\n";
  tokens.push_back("end");
  vxtest::TempDir dir("tokenstream");
  std::string const path = dir.write("long.txt", text);
  // From a file and from a pipe alike.
  for (bool pipe : {false, true}) {
    FILE* f = pipe ? popen(("cat '" + path + "'").c_str(), "r") : std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    struct_tks* s = tksCreate(f);
    std::vector<std::string> got;
    while (char* t = tksGetToken(s)) got.push_back(t);
    EXPECT_EQ(got, tokens) << (pipe ? "pipe" : "file");
    EXPECT_EQ(s->lineno, 2);
    tksDestroy(s);
    if (pipe) pclose(f); else std::fclose(f);
  }
}

// A line no text has, longer than the reader holds, ends the stream at
// its line instead of coming back in pieces; a line of exactly the limit
// (its line end not counted, as the message counts) is read.
TEST(Tokenstream, LineBeyondTheLimitIsRefusedAtItsLine) {
  vxtest::TempDir dir("tokenstream");
  std::string const path = dir.write("huge.txt", "a b\n" + std::string(kTextLineMax, 'x') + "\r\n" +
                                                     std::string(kTextLineMax + 1, 'y') + "\nc\n");
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  struct_tks* s = tksCreate(f);
  std::vector<std::string> got;
  while (char* t = tksGetToken(s)) got.push_back(t);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1], "b");
  EXPECT_EQ(got[2], std::string(kTextLineMax, 'x'));
  EXPECT_EQ(s->lineno, 3);
  EXPECT_STREQ(s->refusal ? s->refusal : "", "is longer than 67108864 bytes; it is not read");
  tksDestroy(s);
  std::fclose(f);
}

TEST(Tokenstream, TwoStreamsKeepTheirOwnPlace) {
  Stream a("blank_line.txt"), b("crlf.txt");
  EXPECT_STREQ(tksGetToken(a.s), "first");
  EXPECT_STREQ(tksGetToken(b.s), "SimplexGrid");
  char other[] = "x y";
  strtok(other, " ");  // someone else's tokenizing in between
  EXPECT_STREQ(tksGetToken(a.s), "line");
  EXPECT_STREQ(tksGetToken(b.s), "2.0");
}

TEST(TokenstreamDeathTest, NullFileStops) {
  EXPECT_DEATH((dbg_to_stderr(), tksCreate(nullptr)),
               "modules/base/stdsys/tokenstream\\.cpp\\([0-9]+\\): assertion for ' file ' failed\n"
               ".*abort called");
}

}  // namespace
