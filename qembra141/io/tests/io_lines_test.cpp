// The line functions 1.4.1 shares with the later versions, on the cases its
// readers meet: comments, words between numbers, separators, blank lines.
#include "qembra/io/inputline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace QEMBRA_NS;

namespace {

struct ScanCase {
  const char* name;
  const char* line;
  char* (*scan)(char*);
  const char* rest;  // what the result points at
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const ScanCase kScans[] = {
    {"NumberAfterComma", "7, 1.5\n", findnextnumber, "1.5\n"},
    {"NumberAfterWord", "7 word 9\n", findnextnumber, "9\n"},
    {"CommentEndsTheLine", "7 # 9\n", findnextnumber, ""},
    {"SemicolonSeparatesFieldsOnly", "a;b\n", findnextfield, "b\n"},
    {"SemicolonIsNoNumberSeparator", "a;b\n", findnextnumber, ""},
};

class IoLines : public testing::TestWithParam<ScanCase> {};

TEST_P(IoLines, Scan) {
  std::string buf = GetParam().line;
  EXPECT_STREQ(GetParam().scan(&buf[0]), GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(IoLines, IoLines, testing::ValuesIn(kScans),
                         [](const testing::TestParamInfo<ScanCase>& i) {
                           return std::string(i.param.name);
                         });

// A scratch file with `text`, read from its start.
FILE* scratch(const char* text) {
  FILE* f = std::tmpfile();
  std::fputs(text, f);
  std::rewind(f);
  return f;
}

TEST(IoLinesFile, NumberLineSkipsCommentsWordsAndBlanks) {
  FILE* f = scratch("# 1 2\n   \nsize: 12 3\nx-0.5\n");
  inputline line;
  EXPECT_STREQ(readnumberline(line, f, "f.node"), "12 3\n");
  EXPECT_STREQ(readnumberline(line, f, "f.node"), "-0.5\n");
  EXPECT_EQ(readnumberline(line, f, nullptr), nullptr);
  testing::internal::CaptureStdout();
  EXPECT_THROW(
      try { readnumberline(line, f, "f.node"); } catch (int code) {
        EXPECT_EQ(code, 1);
        throw;
      },
      int);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  Error:  Unexpected end of file in f.node.\n  The file ends after line 4.\n");
  std::fclose(f);
}

// Leading blanks and tabs are passed over, a newline is not: only a last
// line of nothing but blanks is skipped. The counter counts every read.
TEST(IoLinesFile, ReadLineCountsEveryRead) {
  FILE* f = scratch(" \t\n  a 1\n \t");
  inputline line;
  int count = 0;
  EXPECT_STREQ(readline(line, f, &count), "\n");
  EXPECT_STREQ(readline(line, f, &count), "a 1\n");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(readline(line, f, &count), nullptr);
  EXPECT_EQ(count, 4);
  std::fclose(f);
}

}  // namespace
