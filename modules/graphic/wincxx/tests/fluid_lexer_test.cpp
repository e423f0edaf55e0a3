// The design-file lexer: words, brace blocks, comments, escapes and line
// counting, one row per input.
#include "fluid_helpers.h"

namespace {

// Writes each row's input to a temporary file, opens it with open_read and calls read_word(0)
// until it returns null, then compares the joined words, the final line count and standard error.
// The reader has no object of its own: open_read, read_word, lineno and close_read share state in
// the wfluid namespace, so a test must open, read and close in that order. A separate test at the
// end covers the brace flag 1.
struct LexCase {
  const char* name;
  const char* input;
  const char* words;  // the words read with the brace flag 0, each followed by "|"
  int lineno;         // the line count at the end of input
  const char* err;    // standard error, the file written as "F"
};

void PrintTo(LexCase const& c, std::ostream* os) { *os << c.name; }

class FluidLexer : public testing::TestWithParam<LexCase> {};

TEST_P(FluidLexer, ReadsWords) {
  LexCase const& c = GetParam();
  vxtest::TempDir dir("fluid_lexer");
  std::string path = dir.write("in.fl", c.input);
  ASSERT_EQ(1, wfluid::open_read(path.c_str()));
  std::string words;
  testing::internal::CaptureStderr();
  while (const char* w = wfluid::read_word(0))
    words += std::string(w) + "|";
  std::string err = replace_all(testing::internal::GetCapturedStderr(), path, "F");
  // Taken before close_read, so the value is the one the reader reached at the end of input.
  EXPECT_EQ(c.lineno, wfluid::lineno);
  EXPECT_EQ(1, wfluid::close_read());
  EXPECT_EQ(c.words, words);
  EXPECT_EQ(c.err, err);
}

// Words at the length limit and past it.
const std::string at_limit(wfluid::max_word_length, 'x');
const std::string block_at_limit = "{" + at_limit + "} y";
const std::string block_at_limit_words = at_limit + "|y|";
const std::string block_over_limit = "{" + at_limit + "\\x\n} y";
const std::string plain_over_limit = at_limit + at_limit + " y";

// The strings above must be defined first, as the rows keep only their c_str(). An example of the
// escape rules: \x4141 takes three hex digits, 0x414, keeps the low byte 0x14 and leaves the last
// 1 as text.
const LexCase lex_cases[] = {
    {"blanks_and_newlines", "a  b\n\tc\n", "a|b|c|", 3, ""},
    {"comment_lines", "# x { y\n  a # c }\n b", "a|b|", 3, ""},
    {"word_ends_at_hash", "ab#c d\ne", "ab|e|", 2, ""},
    {"word_ends_at_braces", "ab{c}d}", "ab|c|d|}|", 1, ""},
    {"nested_block", "{x {y} z}", "x {y} z|", 1, ""},
    {"block_keeps_newlines", "{a\nb}", "a\nb|", 2, ""},
    {"comment_in_block", "{a # c }\nb}", "a b|", 2, ""},
    {"escape_in_block", "{a\\nb}", "a\nb|", 1, ""},
    {"backslash_newline_in_block", "{a\\\nb}", "ab|", 2, ""},
    {"escaped_brace_does_not_nest", "{a\\}b} c", "a}b|c|", 1, ""},
    {"empty_block", "{} x", "|x|", 1, ""},
    {"control_escapes", "\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v|", 1, ""},
    {"hex_escape", "\\x4a\\x4Bz", "JKz|", 1, ""},
    {"hex_three_digits_low_byte", "\\x4141", "\x14" "1|", 1, ""},
    {"hex_stops_at_non_digit", "\\x4g", "\x04g|", 1, ""},
    {"octal_escape", "\\101\\1018", "AA8|", 1, ""},
    {"octal_stops_at_8", "\\18", "\x01" "8|", 1, ""},
    {"other_escapes", "\\\\\\\"\\{\\#", "\\\"{#|", 1, ""},
    {"backslash_newline_ends_word", "ab\\\ncd", "ab|cd|", 2, ""},
    {"end_inside_block", "x {abc\n{d}", "x|abc\n{d}|", 2, "F:2: Missing '}'\n"},
    {"only_comments", "# one\n\n  # two\n", "", 4, ""},
    {"block_at_limit", block_at_limit.c_str(), block_at_limit_words.c_str(), 1, ""},
    {"block_over_limit", block_over_limit.c_str(), "|y|", 2, "F:1: Word longer than 65536 bytes\n"},
    {"plain_word_over_limit", plain_over_limit.c_str(), "|y|", 1, "F:1: Word longer than 65536 bytes\n"},
};
INSTANTIATE_TEST_SUITE_P(Rows, FluidLexer, testing::ValuesIn(lex_cases),
                         [](auto const& i) { return std::string(i.param.name); });

// The flag counts per call: with 1 a brace is a word of its own, with 0 the following {b} is read
// whole as "b".
TEST(FluidLexerBrace, BraceFlagReturnsOpeningBrace) {
  vxtest::TempDir dir("fluid_lexer");
  std::string path = dir.write("in.fl", "{ a } {b}");
  ASSERT_EQ(1, wfluid::open_read(path.c_str()));
  EXPECT_STREQ("{", wfluid::read_word(1));
  EXPECT_STREQ("a", wfluid::read_word(1));
  EXPECT_STREQ("}", wfluid::read_word(1));
  EXPECT_STREQ("b", wfluid::read_word(0));
  EXPECT_EQ(nullptr, wfluid::read_word(0));
  EXPECT_EQ(1, wfluid::close_read());
}

}  // namespace
