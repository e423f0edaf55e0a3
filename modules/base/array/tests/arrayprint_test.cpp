// The block printout and the plain text dumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "array/arraylib.h"
#include "array/arrayprint.h"
#include "array/arrayview.h"
#include "debugcapture.h"
#include "tempdir.h"

namespace {

std::string const rule = "# " + std::string(58, '-');

Ptr<TArray2<double>> numbered(int rows, int cols) {
  Ptr<TArray2<double>> a = da2Create(rows, cols);
  for (int k = 1; k <= rows * cols; ++k) a->v[k] = k;
  return a;
}

TEST(ArrayPrint, WholeMatrixByRows) {
  DebugCapture out;
  numbered(2, 3)->print_rows(1, 2);
  EXPECT_EQ(out.masked(), rule + "\n#   D  \n#   aclass= ...\n" + rule + "\n" +
                              "[     1,     1 ] +1.000000e+00  +2.000000e+00  +3.000000e+00\n" +
                              "[     2,     1 ] +4.000000e+00  +5.000000e+00  +6.000000e+00\n" + rule +
                              "\n");
  EXPECT_NE(out.text().find("#   n= 6  size="), std::string::npos);
}

// The rule of a block is as wide as its widest value line: a count per line
// beyond what a line of the block holds does not widen it.
TEST(ArrayPrint, BlocksBreakAtRowEnds) {
  struct {
    int rows, perline, i1, i2, j1, j2;
    char const* lines;  // the value lines, labels and values
    size_t hyphens;     // in each rule
  } const cases[] = {
      {2, 2, 1, 2, 1, 3,
       "[     1,     1 ] +1.000000e+00  +2.000000e+00\n[     1,     3 ] +3.000000e+00  \n"
       "[     2,     1 ] +4.000000e+00  +5.000000e+00\n[     2,     3 ] +6.000000e+00  \n",
       44},
      {4, 3, 1, 4, 2, 2,
       "[     1,     2 ] +2.000000e+00  +5.000000e+00  +8.000000e+00\n[     4,     2 ] +1.100000e+01  \n", 58},
      {2, 3, 2, 1, 1, 3, "", 28},   // first row after the last
      {2, 3, -5, 9, 4, 9, "", 28},  // inner range outside the array: nothing read
      {2, 0, 2, 2, 2, 3, "[     2,     2 ] +5.000000e+00\n[     2,     3 ] +6.000000e+00\n", 14},
      {2, 1000000, 1, 2, 1, 3,
       "[     1,     1 ] +1.000000e+00  +2.000000e+00  +3.000000e+00  \n"
       "[     2,     1 ] +4.000000e+00  +5.000000e+00  +6.000000e+00  \n",
       58},
      {4, 2147483647, 1, 4, 2, 2,
       "[     1,     2 ] +2.000000e+00  +5.000000e+00  +8.000000e+00  +1.100000e+01  \n", 74},
  };
  for (auto const& c : cases) {
    DebugCapture out;
    da2PrintBlock(numbered(c.rows, 3), "x", c.perline, c.i1, c.i2, c.j1, c.j2);
    std::string const m = out.masked();
    std::string values;
    size_t const second_rule = m.find("\n# -", m.find("aclass"));
    size_t const body = m.find('\n', second_rule + 1) + 1;
    size_t const end = m.rfind("# -");
    values = m.substr(body, end - body);
    if (!values.empty() && values[0] == '\n') values.erase(0, 1);
    EXPECT_EQ(values, c.lines) << c.perline << " " << c.i1 << ".." << c.i2 << " " << c.j1 << ".." << c.j2;
    EXPECT_NE(m.find("#   D x \n"), std::string::npos);
    EXPECT_EQ(m.substr(end), "# " + std::string(c.hyphens, '-') + "\n") << c.perline;
  }
}

TEST(ArrayPrint, ExtremeValuesPerLine) {
  // The lowest int leaves the rules bare and puts every value on its own
  // line; the highest puts both values on one line under rules as wide.
  struct {
    int perline;
    char const* printed;
  } const cases[] = {
      {-2147483647 - 1,
       "# \n#   I v \n#   aclass= ...\n# \n[     1 ]           1\n[     2 ]           2\n# \n"},
      {2147483647,
       "# --------------------------------\n#   I v \n#   aclass= ...\n# --------------------------------\n"
       "[     1 ]           1            2  \n# --------------------------------\n"},
  };
  Ptr<TArray1<int>> a = ia1Create(2);
  (*a)(1) = 1, (*a)(2) = 2;
  for (auto const& c : cases) {
    DebugCapture out;
    ia1PrintBlock(a, "v", c.perline, 1, 2);
    EXPECT_EQ(out.masked(), c.printed) << c.perline;
  }
}

TEST(ArrayPrint, RawMarkerReplacesLabels) {
  aSet_print_test_raw(true);
  DebugCapture out;
  Ptr<TArray1<int>> a = ia1Create(2);
  (*a)(1) = 5, (*a)(2) = -6;
  ia1PrintBlock(a, "n", 1, 1, 2);
  aSet_print_test_raw(false);
  EXPECT_NE(out.text().find("\nVANDOK-TEST-RAW:           5"), std::string::npos);
  EXPECT_NE(out.text().find("\nVANDOK-TEST-RAW:          -6"), std::string::npos);
  EXPECT_EQ(out.text().find("[ "), std::string::npos);
}

TEST(ArrayPrint, ComplexValues) {
  DebugCapture out;
  Ptr<TArray1<double_complex>> z = za1Create(1);
  (*z)(1) = double_complex(1, -2);
  z->print_rows(1, 1);
  EXPECT_NE(out.text().find("[     1 ] (+1.000000e+00,-2.000000e+00)\n"), std::string::npos);
}

// The text fields of a format are printed as they stand; only the index and
// element formats are printf formats.
TEST(ArrayPrint, TextFieldsAreNotFormats) {
  Ptr<TArray1<int>> a = ia1Create(2);
  (*a)(1) = 1, (*a)(2) = 2;
  Ptr<ArrayFormat> F(new ArrayFormatI(a->v));
  std::snprintf(F->comment, sizeof F->comment, "100%%%% ");
  std::snprintf(F->rule, sizeof F->rule, "%%%%");
  std::snprintf(F->index_open, sizeof F->index_open, "%%%%[");
  std::snprintf(F->index_close, sizeof F->index_close, "]%%%% ");
  std::snprintf(F->data_sep, sizeof F->data_sep, "%%%%");
  int const first[2] = {0, 1}, last[2] = {0, 2};
  DebugCapture out;
  print_block_<int>(&*a, F, "p", 2, first, last);
  std::string const t = out.text();
  EXPECT_EQ(t.rfind("100%% %%%%", 0), 0u) << t;
  EXPECT_NE(t.find("\n%%[    1]%%           1%%          2\n"), std::string::npos) << t;
}

TEST(ArrayDump, TextDumps) {
  TempDir dir;
  std::string const path = dir.file("dump.txt");
  FILE* f = fopen(path.c_str(), "w");
  Ptr<TArray1<double>> d = da1Create(2);
  (*d)(1) = 1.5, (*d)(2) = -2;
  double pos = da1ADump(d, f);
  EXPECT_EQ(pos, 47);
  pos = ia2ADump(ia2Create(2, 0), f);
  EXPECT_EQ(pos, 49);
  EXPECT_EQ(ia2ADump(ia2Create(0, 3), f), 49);
  Ptr<TArray2<int>> m = ia2Create(2, 2);
  for (int k = 1; k <= 4; ++k) m->v[k] = k;
  ia2ADump(m, f);
  // A column view dumps its own elements, through its strides.
  da1ADump(da2Col(numbered(2, 2), 2), f);
  fclose(f);
  EXPECT_EQ(read_file(path),
            "1.5000000000000000e+00\n-2.0000000000000000e+00\n\n\n 1 2\n 3 4\n"
            "2.0000000000000000e+00\n4.0000000000000000e+00\n");
}

}  // namespace
