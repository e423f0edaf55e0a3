// The whole-token decimal reader: tokens read as the number they write, or
// refused with their cause.
#include "stdsys/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A token, read as an int and as a double: the value each gives, or the
// refusal (empty: read).
struct Token {
  char const* name;
  char const* token;
  char const* as_int;     // the refusal as an integer; null: read as int_value
  int int_value;
  char const* as_double;  // the refusal as a number; null: read, strtod's value
};

void PrintTo(Token const& c, std::ostream* os) { *os << c.name; }

Token const tokens[] = {
    {"integer", "42", nullptr, 42, nullptr},
    {"negative", "-7", nullptr, -7, nullptr},
    {"plus", "+3", nullptr, 3, nullptr},
    {"zero_padded_is_decimal", "010", nullptr, 10, nullptr},
    {"largest_int", "2147483647", nullptr, 2147483647, nullptr},
    {"fraction", "2.7", "'2.7' is not an integer", 0, nullptr},
    {"point_zero", "1.0", "'1.0' is not an integer", 0, nullptr},
    {"exponent", "1e3", "'1e3' is not an integer", 0, nullptr},
    {"word", "abc", "'abc' is not an integer", 0, "'abc' is not a number"},
    {"suffix", "1.5x", "'1.5x' is not an integer", 0, "'1.5x' is not a number"},
    {"integer_suffix", "2x", "'2x' is not an integer", 0, "'2x' is not a number"},
    {"decimal_comma", "1,5", "'1,5' is not an integer", 0, "'1,5' is not a number"},
    {"hexadecimal", "0x1", "'0x1' is not an integer", 0, "'0x1' is not a number"},
    {"two_signs", "+-1", "'+-1' is not an integer", 0, "'+-1' is not a number"},
    {"sign_alone", "-", "'-' is not an integer", 0, "'-' is not a number"},
    {"empty", "", "'' is not an integer", 0, "'' is not a number"},
    {"past_int", "99999999999", "'99999999999' is out of range", 0, nullptr},
    {"past_double", "1e999", "'1e999' is not an integer", 0, "'1e999' is out of range"},
    {"binary", "\x01\x7f", "'\\x01\\x7f' is not an integer", 0, "'\\x01\\x7f' is not a number"},
    {"subnormal", "4.9e-320", "'4.9e-320' is not an integer", 0, nullptr},
    {"digits_of_a_double", "0.10000000000000001", "'0.10000000000000001' is not an integer", 0, nullptr},
};

class DecimalTest : public ::testing::TestWithParam<Token> {};

TEST_P(DecimalTest, ReadsTheWholeTokenOrRefusesIt) {
  Token const& c = GetParam();
  int i = -99;
  std::errc const ei = decimal_read(c.token, i);
  if (c.as_int) {
    EXPECT_EQ(decimal_refusal(c.token, ei, true), c.as_int);
    EXPECT_EQ(i, -99) << "unchanged by a refusal";
  } else {
    EXPECT_EQ(ei, std::errc());
    EXPECT_EQ(i, c.int_value);
  }
  double x = -99;
  std::errc const ex = decimal_read(c.token, x);
  if (c.as_double) {
    EXPECT_EQ(decimal_refusal(c.token, ex, false), c.as_double);
    EXPECT_EQ(x, -99);
  } else {
    EXPECT_EQ(ex, std::errc());
    EXPECT_EQ(x, std::strtod(c.token, nullptr));  // the C library's reading of a good token
  }
}

INSTANTIATE_TEST_SUITE_P(Tokens, DecimalTest, ::testing::ValuesIn(tokens),
                         [](::testing::TestParamInfo<Token> const& i) { return std::string(i.param.name); });

TEST(DecimalTest, NoTokenIsRefused) {
  int i = 5;
  EXPECT_EQ(decimal_read(nullptr, i), std::errc::invalid_argument);
  EXPECT_EQ(i, 5);
}

}  // namespace
