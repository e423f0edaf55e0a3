// Array blocks read back: the arrays' own dump writers write text and XDR
// blocks, the reader with mldf reads them, and every element comes back
// bit for bit. Incomplete blocks are errors that name the file.
#include <cstring>
#include <fstream>
#include <sstream>

#include "array/arrayldf.h"
#include "ldf_fixture.h"
#include "vxtest/tempdir.h"
#include "vxtest/paths.h"

using ldftest::LdfState;

namespace {

std::string slurp(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Values that "%.15e" writes exactly, and some that only XDR keeps.
double dvalue(int i, int j, bool full) {
  double const plain[] = {0.5, -0.25, 0.1, 1e-300, -7.0, 123456.75};
  return full ? (i + 1.0) / (3.0 * j) : plain[(i * 3 + j) % 6] * i;
}

Ptr<TArray2<double>> make_d2(bool full, int cols = 3) {
  Ptr<TArray2<double>> a = da2Create(2, cols);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= cols; ++j) (*a)(i, j) = dvalue(i, j, full);
  return a;
}
Ptr<TArray1<double>> make_d1(bool full) {
  Ptr<TArray1<double>> a = da1Create(4);
  for (int i = 1; i <= 4; ++i) (*a)(i) = dvalue(i, 2, full);
  return a;
}
Ptr<TArray2<int>> make_i2() {
  Ptr<TArray2<int>> a = ia2Create(3, 2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) (*a)(i, j) = 100 * i - j;
  return a;
}
Ptr<TArray1<int>> make_i1() {
  Ptr<TArray1<int>> a = ia1Create(2);
  (*a)(1) = -2147483647;
  (*a)(2) = 42;
  return a;
}

// Writes the four arrays as d2, d1, i2, i1 with the given writers; full:
// doubles that need all 17 digits (only XDR keeps them); cols: the width of
// d2, whose text rows are one line each.
void write_arrays(std::string const& path, bool xdr, bool full, int cols = 3) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  if (xdr) {
    EXPECT_TRUE(da2XDumpLDF(make_d2(full, cols), f, "d2"));
    EXPECT_TRUE(da1XDumpLDF(make_d1(full), f, "d1"));
    EXPECT_TRUE(ia2XDumpLDF(make_i2(), f, "i2"));
    EXPECT_TRUE(ia1XDumpLDF(make_i1(), f, "i1"));
  } else {
    EXPECT_TRUE(da2ADumpLDF(make_d2(full, cols), f, "d2"));
    EXPECT_TRUE(da1ADumpLDF(make_d1(full), f, "d1"));
    EXPECT_TRUE(ia2ADumpLDF(make_i2(), f, "i2"));
    EXPECT_TRUE(ia1ADumpLDF(make_i1(), f, "i1"));
  }
  fclose(f);
}

template <class A>
A* global_array(lua_State* L, char const* name, char const* type) {
  lua_getglobal(L, name);
  void* p = nullptr;
  _swigext_touserdata(L, -1, &p, PtrOfT(type).c_str());
  lua_pop(L, 1);
  return p ? static_cast<Ptr<A>*>(p)->get() : nullptr;
}

template <class A>
void expect_same(A* got, Ptr<A> const& want, char const* name) {
  ASSERT_TRUE(got) << name;
  ASSERT_EQ(got->nrow(), want->nrow()) << name;
  ASSERT_EQ(got->ncol(), want->ncol()) << name;
  for (int i = 1; i <= want->nrow(); ++i)
    for (int j = 1; j <= want->ncol(); ++j) {
      auto a = want->acs.dim == 1 ? (*got)(i) : (*got)(i, j);
      auto b = want->acs.dim == 1 ? (*want)(i) : (*want)(i, j);
      EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << name << "(" << i << "," << j << ")";
    }
}

struct ArrayCase {
  char const* name;
  bool xdr;
  int cols;
};
void PrintTo(ArrayCase const& c, std::ostream* os) { *os << c.name; }

class ArrayBlocks : public LdfState, public ::testing::WithParamInterface<ArrayCase> {};

TEST_P(ArrayBlocks, ReadBackBitForBit) {
  vxtest::TempDir dir("ldf_arrays");
  std::string const path = dir.path() + "/arrays.ldf";
  bool const xdr = GetParam().xdr;
  int const cols = GetParam().cols;
  write_arrays(path, xdr, xdr, cols);
  ASSERT_EQ(ldf_dofile(L, path.c_str(), 0), 0);
  expect_same(global_array<TArray2<double>>(L, "d2", "TArray2<double>"), make_d2(xdr, cols), "d2");
  expect_same(global_array<TArray1<double>>(L, "d1", "TArray1<double>"), make_d1(xdr), "d1");
  expect_same(global_array<TArray2<int>>(L, "i2", "TArray2<int>"), make_i2(), "i2");
  expect_same(global_array<TArray1<int>>(L, "i1", "TArray1<int>"), make_i1(), "i1");
}

// A row of 10,000 values is a text line of some 220,000 characters; rows
// of no values are blank lines in text and nothing in XDR.
INSTANTIATE_TEST_SUITE_P(Forms, ArrayBlocks,
                         ::testing::Values(ArrayCase{"text", false, 3}, ArrayCase{"xdr", true, 3},
                                           ArrayCase{"wide_text", false, 10000},
                                           ArrayCase{"wide_xdr", true, 10000},
                                           ArrayCase{"no_columns_text", false, 0},
                                           ArrayCase{"no_columns_xdr", true, 0}));

// The checked-in files are what the writers write, followed by a chunk
// that prints the arrays: bin/ldf prints the same for both forms.
TEST(ArrayFixtures, AreTheWritersOutput) {
  vxtest::TempDir dir("ldf_fixtures");
  for (bool xdr : {false, true}) {
    std::string const path = dir.path() + "/w.ldf";
    write_arrays(path, xdr, false);
    std::string const written = slurp(path);
    std::string const fixture =
        slurp(vxtest::path("LDF_FIXTURES") + (xdr ? "/array_xdr.ldf" : "/array_text.ldf"));
    EXPECT_EQ(fixture.substr(0, written.size()), written) << (xdr ? "xdr" : "text");
  }
}

// A text block that does not fill its array exactly fails the read with a
// report naming the file; the script after it does not run, and no element
// keeps what it held before the block (each chunk first fills its array
// with 99): what a block does not give is 0. A user data that is no array
// of the handler's class leaves the array as it was. The cause comes first,
// with the file and the line it was found on.
struct BadBlockCase {
  char const* name;
  std::string text;
  char const* report;
  char const* elements;  // of the 2 x 3 array a, row by row
  char const* cause;     // after "<file>: line "
};
void PrintTo(BadBlockCase const& c, std::ostream* os) { *os << c.name; }

class BadBlocks : public LdfState, public ::testing::WithParamInterface<BadBlockCase> {};

TEST_P(BadBlocks, FailTheReadAndLeaveNoOldElement) {
  BadBlockCase const& c = GetParam();
  vxtest::TempDir dir("ldf_bad_block");
  std::string const path = dir.write(std::string(c.name) + ".ldf",
                                     std::string("a=da2Create(2,3)\n"
                                                 "for i = 1, 2 do for j = 1, 3 do mbase.da2Set(a, i, j, 99) end end\n") +
                                         c.text + "$\nreached = true\n");
  testing::internal::CaptureStdout();
  EXPECT_NE(ldf_dofile(L, path.c_str(), 0), 0);
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(path + ": the data block ending at line " + c.report), std::string::npos) << out;
  size_t const cause = out.find(path + ": line " + c.cause);
  EXPECT_LT(cause, out.find(path + ": the data block ending")) << out;
  lua_getglobal(L, "reached");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  TArray2<double>* a = global_array<TArray2<double>>(L, "a", "TArray2<double>");
  ASSERT_TRUE(a);
  std::string got;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) got += (got.empty() ? "" : " ") + std::to_string((int)(*a)(i, j));
  EXPECT_EQ(got, c.elements);
  lua_settop(L, 0);
}

BadBlockCase const bad_block_cases[] = {
    {"missing_row", "Data{a}\n$\n 1 2 3\n", "6 is incomplete.", "1 2 3 0 0 0", "6: data block of DArray2: 1 of 2 rows"},
    {"short_row", "Data{a}\n$\n1 2\n3 4 5\n", "7 is incomplete.", "1 2 0 3 4 5", "5: data block of DArray2, row 1: fewer values than the array has columns"},
    {"extra_row", "Data{a}\n$\n1 2 3\n4 5 6\n7 8 9\n", "8 has more rows or values than its array.",
     "1 2 3 4 5 6", "7: data block of DArray2, row 3: more lines than the array has rows"},
    {"extra_value", "Data{a}\n$\n1 2 3 4\n5 6 7\n", "7 has more rows or values than its array.",
     "1 2 3 5 6 7", "5: data block of DArray2, row 1: more values than the array has columns"},
    // The larger of the two: a row too many outweighs a short one.
    {"short_and_extra_row", "Data{a}\n$\n1 2\n3 4 5\n6 7 8\n",
     "8 has more rows or values than its array.", "1 2 0 3 4 5", "7: data block of DArray2, row 3: more lines than the array has rows"},
    {"foreign_userdata",
     "_ldf_linehandler = arrayldf_linehandler(a)\n_ldf_userdata = io.stdout\n$\n1 2 3\n4 5 6\n",
     "8 is incomplete.", "99 99 99 99 99 99", "6: data block: the user data is no PtrDArray2"},
    // A zero byte ends the read at its line, the block closed as cut short.
    {"zero_byte_in_a_row", std::string("Data{a}\n$\n1 2 3\n4\0 5 6\n", 23), "6 is incomplete.", "1 2 3 0 0 0",
     "6: the line holds a zero byte; a text file holds none"},
    // Lone returns end lines; line ends are no part of the last value,
    // whatever the delimiters.
    {"lone_returns", "Data{a}\r$\r1 2 3\r4 5 6\r7 8 9\r", "8 has more rows or values than its array.",
     "1 2 3 4 5 6", "7: data block of DArray2, row 3: more lines than the array has rows"},
    {"comma_delimiter", "_ldf_delimiter = ','\nData{a}\n$\n1,2,3\r\n4,5,6\n7,8,9\n",
     "9 has more rows or values than its array.", "1 2 3 4 5 6",
     "8: data block of DArray2, row 3: more lines than the array has rows"},
};

INSTANTIATE_TEST_SUITE_P(Rows, BadBlocks, ::testing::ValuesIn(bad_block_cases));

TEST_F(LdfState, CutXdrBlockFailsTheReadNamingTheFile) {
  vxtest::TempDir dir("ldf_cut");
  std::string const path = dir.path() + "/cut.ldf";
  write_arrays(path, true, true);
  std::string const whole = slurp(path);
  // Cut inside the first (d2) block's XDR run.
  size_t const run = whole.find("$\n") + 2;
  std::ofstream(path, std::ios::binary) << whole.substr(0, run + 20);
  testing::internal::CaptureStdout();
  EXPECT_NE(ldf_dofile(L, path.c_str(), 0), 0);
  std::string const out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("cut.ldf: the binary block after '$' at line  3 could not be read."),
            std::string::npos) << out;
  lua_settop(L, 0);
}

}  // namespace
