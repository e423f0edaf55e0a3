// Array blocks in data files: exact bytes of the writers and reading them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "array/arrayldf.h"
#include "array/arrayview.h"
#include "ldfmini.h"
#include "tempdir.h"

namespace {

// Gives each test its own directory and file. path is initialised from dir, so dir has to be
// declared first.
class ArrayLdf : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file("blocks.ldf");
  // Mode "w" empties the file, so one test can write several files in turn under the same path.
  // The caller closes it.
  FILE* open() { return fopen(path.c_str(), "w"); }
  void write(std::string const& text) {
    FILE* f = open();
    // Writes by length, since the text of a binary block may contain NUL bytes.
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
};

TEST_F(ArrayLdf, TextBlocksAreExact) {
  Ptr<TArray2<int>> a = ia2Create(2, 2);
  // Filled through v in storage order from 1; v[0] is the guard.
  for (int k = 1; k <= 4; ++k) a->v[k] = k;
  Ptr<TArray1<double>> x = da1Create(1);
  (*x)(1) = 0.5;
  FILE* f = open();
  EXPECT_TRUE(ia2ADumpLDF(a, f, "a"));
  EXPECT_TRUE(da1ADumpLDF(x, f, "x"));
  EXPECT_TRUE(ia1ADumpLDF(ia1Create(0), f, "e"));
  fclose(f);
  // A matrix row takes one line, a vector one line per element, and an empty array still writes
  // both delimiters.
  EXPECT_EQ(read_file(path),
            "a=ia2Create(2,2)\nData{a}\n$\n 1 2\n 3 4\n$\n"
            "x=da1Create(1)\nData{x}\n$\n5.0000000000000000e-01\n$\n"
            "e=ia1Create(0)\nData{e}\n$\n$\n");
}

TEST_F(ArrayLdf, XdrBlocksAreExact) {
  Ptr<TArray2<double>> p = da2Create(1, 1);
  (*p)(1, 1) = 1.0;
  Ptr<TArray1<int>> q = ia1Create(1);
  (*q)(1) = -2;
  FILE* f = open();
  EXPECT_TRUE(da2XDumpLDF(p, f, "p"));
  EXPECT_TRUE(ia1XDumpLDF(q, f, "q"));
  fclose(f);
  // The binary pieces are given with their lengths because a plain literal would end at its first
  // NUL. XDR is big-endian: 1.0 starts with 3f f0 and -2 is ff ff ff fe. The closing delimiter
  // follows the run directly, without a line break.
  std::string const want = std::string("p=da2Create(1,1)\nData{p, encoding='xdr'}\n$\n") +
                           std::string("\x3f\xf0\0\0\0\0\0\0", 8) + "$\n" +
                           "q=ia1Create(1)\nData{q,encoding='xdr'}\n$\n" +
                           std::string("\xff\xff\xff\xfe", 4) + "$\n";
  EXPECT_EQ(read_file(path), want);
}

TEST_F(ArrayLdf, RoundTripEveryForm) {
  // Every double comes back with all its bits, the extremes of the type
  // included (a text block writes 17 significant digits).
  double const inf = std::numeric_limits<double>::infinity();
  // Includes the neighbours of the largest and smallest normal numbers, a subnormal, negative zero
  // and the infinities, where a lost digit or a lost sign shows.
  double const extremes[] = {DBL_MAX, std::nextafter(DBL_MAX, 0.0), -DBL_MAX, DBL_MIN,
                             std::nextafter(DBL_MIN, 1.0), std::nextafter(DBL_MIN, 0.0),
                             std::numeric_limits<double>::denorm_min(), -0.0, 1.0 / 3, 0.1, 2.0 / 3 * 1e-300,
                             9007199254740993.0, 1.5e-300, inf, -inf};
  int const nx = sizeof extremes / sizeof extremes[0];
  Ptr<TArray2<double>> d2 = da2Create(nx, 2);
  Ptr<TArray1<double>> d1 = da1Create(nx);
  Ptr<TArray2<int>> i2 = ia2Create(2, 3);
  Ptr<TArray1<int>> i1 = ia1Create(3);
  for (int k = 1; k <= 6; ++k) i2->v[k] = -k * 1000;
  // The second column holds the negated values in reverse order, so a mix-up of rows and columns
  // changes the result.
  for (int k = 1; k <= nx; ++k) {
    d1->v[k] = extremes[k - 1];
    (*d2)(k, 1) = extremes[k - 1], (*d2)(k, 2) = -extremes[nx - k];
  }
  for (int k = 1; k <= 3; ++k) i1->v[k] = k - 2;
  FILE* f = open();
  // A comment line ahead of the first block must not disturb reading.
  fputs("# arrays\n", f);
  da2ADumpLDF(d2, f, "d2t");
  da2XDumpLDF(d2, f, "d2x");
  da1ADumpLDF(d1, f, "d1t");
  da1XDumpLDF(d1, f, "d1x");
  ia2ADumpLDF(i2, f, "i2t");
  ia2XDumpLDF(i2, f, "i2x");
  ia1ADumpLDF(i1, f, "i1t");
  ia1XDumpLDF(i1, f, "i1x");
  fclose(f);
  LdfMini r;
  ASSERT_TRUE(r.read(path));
  // Each line handler result is 0 when all its values were stored.
  EXPECT_TRUE(std::all_of(r.handler_results.begin(), r.handler_results.end(), [](int x) { return x == 0; }));
  struct {
    char const* name;
    Ptr<Vector> want;
  } const cases[] = {{"d2t", Ptr<Vector>(d2)}, {"d2x", Ptr<Vector>(d2)}, {"d1t", Ptr<Vector>(d1)},
                     {"d1x", Ptr<Vector>(d1)}, {"i2t", Ptr<Vector>(i2)}, {"i2x", Ptr<Vector>(i2)},
                     {"i1t", Ptr<Vector>(i1)}, {"i1x", Ptr<Vector>(i1)}};
  for (auto const& c : cases) {
    Ptr<Vector> got = r.arrays[c.name];
    ASSERT_TRUE(got) << c.name;
    EXPECT_STREQ(got->vtype, c.want->vtype);
    ASSERT_EQ(got->vdim(), c.want->vdim()) << c.name;
    // Walks v from 1 to vdim, which covers vectors and matrices alike. Only one of the two casts
    // below succeeds, the one for the array's element type.
    for (int k = 1; k <= got->vdim(); ++k) {
      if (auto a = ptr_dynamic_cast<TArray<double>>(got)) {
        double const want = ptr_dynamic_cast<TArray<double>>(c.want)->v[k];
        // Compares bits because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&a->v[k], &want, sizeof want), 0) << c.name << k << ": " << a->v[k] << " for " << want;
      }
      if (auto a = ptr_dynamic_cast<TArray<int>>(got)) {
        EXPECT_EQ(a->v[k], ptr_dynamic_cast<TArray<int>>(c.want)->v[k]) << c.name << k;
      }
    }
  }
}

TEST_F(ArrayLdf, GrowingBlocks) {
  // Extents of 0 let x and m grow with their lines, while t has a fixed length. The blank line in
  // x and the comment in t take no element.
  write("x=da1Create(0)\nData{x}\n$\n4\n\n5\n6\n$\n"
        "m=ia2Create(0,0)\nData{m}\n$\n1 2\n3 4\n5 6 7\n$\n"
        "t=ia1Create(3)\nData{t}\n$\n# comment\n7\n010\n-3\n$\n");
  LdfMini r;
  ASSERT_TRUE(r.read(path));
  auto x = ptr_dynamic_cast<TArray1<double>>(r.arrays["x"]);
  ASSERT_EQ(x->nall(), 3);
  EXPECT_EQ((*x)(1), 4);
  EXPECT_EQ((*x)(3), 6);
  // A wider later line widens the matrix; earlier rows keep their values.
  auto m = ptr_dynamic_cast<TArray2<int>>(r.arrays["m"]);
  ASSERT_EQ(m->nrow(), 3);
  ASSERT_EQ(m->ncol(), 3);
  // The third line has 3 values, so column 3 is added and filled with 0 in the two rows already
  // read.
  int const want[3][3] = {{1, 2, 0}, {3, 4, 0}, {5, 6, 7}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ((*m)(i, j), want[i - 1][j - 1]) << i << "," << j;
  auto t = ptr_dynamic_cast<TArray1<int>>(r.arrays["t"]);
  EXPECT_EQ((*t)(1), 7);
  EXPECT_EQ((*t)(2), 10);  // zero padding is decimal
  EXPECT_EQ((*t)(3), -3);
}

// A token that is not wholly a decimal number of the element's kind is
// refused at its line and column, its element and the rest of its row 0;
// the block's other lines are read.
struct BadToken {
  char const* name;
  char const* text;  // a block of array a
  int line;          // the refused line's result
  // 1 when a value is missing or not readable, 2 when there are more values than elements to take
  // them.
  int result;
  // Looked for as a part of the reported text, not as the whole of it.
  char const* message;
  std::vector<double> values;  // a's elements after the read
};

// GoogleTest finds this by argument type and shows the case's name in failure messages instead of
// the bytes of the struct.
void PrintTo(BadToken const& c, std::ostream* os) { *os << c.name; }

// The row 1 2x 3 ends as 1, 0, 0: the 3 is a good number but comes after the refused token.
// Messages name a column for matrices only. In a growing array the refused line still adds its
// row, so 1 followed by abc gives 1, 0.
BadToken const bad_tokens[] = {
    {"word_in_a_real_matrix", "a=da2Create(2,2)\nData{a}\n$\n1 2\nabc 4\n$\n", 2, 1,
     "data block of DArray2, row 2: 'abc' is not a number (column 1)", {1, 2, 0, 0}},
    {"suffix_on_a_real", "a=da2Create(2,2)\nData{a}\n$\n1 2.5e0x\n3 4\n$\n", 1, 1,
     "data block of DArray2, row 1: '2.5e0x' is not a number (column 2)", {1, 0, 3, 4}},
    {"suffix_on_an_integer", "a=ia2Create(1,3)\nData{a}\n$\n1 2x 3\n$\n", 1, 1,
     "data block of IArray2, row 1: '2x' is not an integer (column 2)", {1, 0, 0}},
    {"fraction_for_an_integer", "a=ia1Create(2)\nData{a}\n$\n7.9\n8\n$\n", 1, 1,
     "data block of IArray1, row 1: '7.9' is not an integer", {0, 8}},
    {"fraction_in_a_growing_matrix", "a=ia2Create(0,0)\nData{a}\n$\n1 2\n3 2.7\n$\n", 2, 1,
     "data block of IArray2, row 2: '2.7' is not an integer (column 2)", {1, 2, 3, 0}},
    {"word_in_a_growing_vector", "a=da1Create(0)\nData{a}\n$\n1\nabc\n$\n", 2, 1,
     "data block of DArray1, row 2: 'abc' is not a number", {1, 0}},
    {"integer_past_int", "a=ia1Create(1)\nData{a}\n$\n99999999999\n$\n", 1, 1,
     "data block of IArray1, row 1: '99999999999' is out of range", {0}},
    {"hexadecimal", "a=ia1Create(1)\nData{a}\n$\n0x10\n$\n", 1, 1,
     "data block of IArray1, row 1: '0x10' is not an integer", {0}},
    // The block's delimiters split a decimal comma: one value too many.
    {"decimal_comma_in_a_vector", "a=da1Create(2)\nData{a}\n$\n1,5\n2\n$\n", 1, 2,
     "data block of DArray1, row 1: more values than one on a line of a vector", {1, 2}},
    {"decimal_comma_in_a_matrix", "a=da2Create(1,2)\nData{a}\n$\n1,5 2\n$\n", 1, 2,
     "data block of DArray2, row 1: more values than the array has columns", {1, 5}},
};

// Combines the file fixture with the table of cases, so each case gets a fresh directory.
class BadTokenTest : public ArrayLdf, public ::testing::WithParamInterface<BadToken> {};

TEST_P(BadTokenTest, IsRefusedAtItsLineAndColumn) {
  BadToken const& c = GetParam();
  write(c.text);
  ArrayErrorCapture cap;
  LdfMini r;
  ASSERT_TRUE(r.read(path));
  // Stops here if fewer lines were handled, since the next line indexes the results; line counts
  // from 1.
  ASSERT_GE((int)r.handler_results.size(), c.line);
  EXPECT_EQ(r.handler_results[c.line - 1], c.result);
  EXPECT_NE(cap.text().find(c.message), std::string::npos) << cap.text();
  // Both element types are collected as doubles so that one list of expected values serves for
  // both; an int fits a double exactly.
  std::vector<double> got;
  if (auto d = ptr_dynamic_cast<TArray<double>>(r.arrays["a"]))
    for (int k = 1; k <= d->vdim(); ++k) got.push_back(d->v[k]);
  if (auto i = ptr_dynamic_cast<TArray<int>>(r.arrays["a"]))
    for (int k = 1; k <= i->vdim(); ++k) got.push_back(i->v[k]);
  EXPECT_EQ(got, c.values);
}

// The case name becomes part of the test name, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, BadTokenTest, ::testing::ValuesIn(bad_tokens),
                         [](::testing::TestParamInfo<BadToken> const& i) { return std::string(i.param.name); });

TEST_F(ArrayLdf, ShortLineInGrowingMatrixIsReportedAndFilledWithZeros) {
  write("m=da2Create(0,0)\nData{m}\n$\n1 2 3\n4\n5 6 7\n$\n");
  ArrayErrorCapture cap;
  LdfMini r;
  ASSERT_TRUE(r.read(path));
  EXPECT_TRUE(cap.failed());
  // Only the short second line gives 1; the third is read as usual.
  EXPECT_EQ(r.handler_results, (std::vector<int>{0, 1, 0}));
  auto m = ptr_dynamic_cast<TArray2<double>>(r.arrays["m"]);
  ASSERT_EQ(m->nrow(), 3);
  // The first line sets the width to 3, so the single value 4 is followed by two zeros.
  double const want[3][3] = {{1, 2, 3}, {4, 0, 0}, {5, 6, 7}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ((*m)(i, j), want[i - 1][j - 1]) << i << "," << j;
}

TEST_F(ArrayLdf, BlocksThatDoNotFitAreReported) {
  using namespace std::string_literals;  // the XDR run holds NUL bytes
  // result: 1 for a missing value, 2 for one without an element to go to.
  struct {
    char const* what;
    std::string text;
    int result;
  } const cases[] = {
      {"more lines than rows", "a=ia1Create(1)\nData{a}\n$\n1\n2\n$\n", 2},
      {"fewer values than columns", "a=da2Create(1,3)\nData{a}\n$\n1 2\n$\n", 1},
      {"more values than columns", "a=da2Create(1,2)\nData{a}\n$\n1 2 3\n$\n", 2},
      {"run shorter than the array", "a=ia1Create(3)\nData{a,encoding='xdr'}\n$\n\0\0\0\1$\n"s, 1},
  };
  for (auto const& c : cases) {
    write(c.text);
    ArrayErrorCapture cap;
    LdfMini r;
    r.read(path);
    EXPECT_TRUE(cap.failed()) << c.what;
    // Requires that some line gave the result, without fixing which one.
    EXPECT_NE(std::count(r.handler_results.begin(), r.handler_results.end(), c.result), 0) << c.what;
  }
  // A V block of an attached array that would have to grow drops the line, reported.
  double buf[1];
  Ptr<TArray1<double>> att = da1Attach(1, buf, 1);
  // The map is replaced by one of length 0, so the very first line would need the array to grow,
  // and attached memory cannot.
  att->acs = maMake(1, 1, TArray1<double>::zero_extents());
  char const* tok[] = {"1"};
  ArrayErrorCapture cap;
  EXPECT_EQ(tamLineHandlerV(att.get(), 1, 1, tok), 1);
  EXPECT_TRUE(cap.failed());
}

TEST_F(ArrayLdf, NamesMustBeLuaVariables) {
  // The name stands in front of = in the file and is read as Lua, so anything but a plain variable
  // name would change the statement. end has the right letters but is a Lua keyword.
  char const* const bad[] = {"", "1a", "a b", "x)os.exit()--", "end", "a.b", "a-b"};
  char const* const good[] = {"a", "_x1", "Grid_coords"};
  Ptr<TArray1<double>> a = da1Create(1);
  (*a)(1) = 1;
  for (char const* n : bad) {
    FILE* f = open();
    ArrayErrorCapture cap;
    EXPECT_FALSE(da1ADumpLDF(a, f, n)) << n;
    EXPECT_FALSE(da1XDumpLDF(a, f, n)) << n;
    fclose(f);
    EXPECT_TRUE(cap.failed());
    // The name is checked before the first byte goes out, so a refused block leaves the file empty
    // rather than half written.
    EXPECT_EQ(read_file(path), "") << n;
  }
  for (char const* n : good) EXPECT_TRUE(array_lua_name_ok(n)) << n;
}

TEST_F(ArrayLdf, XdrBlockOfStridedViewWritesNothing) {
  Ptr<TArray2<double>> m = da2Create(2, 2);
  FILE* f = open();
  ArrayErrorCapture cap;
  // The column's elements are 2 apart, not one contiguous run, and the XDR writer refuses it
  // before writing even the header line.
  EXPECT_FALSE(da1XDumpLDF(da2Col(m, 1), f, "c"));
  fclose(f);
  EXPECT_TRUE(cap.failed());
  EXPECT_EQ(read_file(path), "");
}

}  // namespace
