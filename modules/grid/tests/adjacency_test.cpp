// Incidences: the worked examples as one table, the assembly and printouts,
// the assertions, and the algebra against brute-force set products on
// seeded random incidences in both forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "array/tests/debugcapture.h"
#include "stdsys/tests/dbgcapture.h"
#include "grid/tests/gridtest.h"

namespace {

// Two triangles (1,2,3) and (2,3,4) as a fixed-form cell-to-node incidence.
Ptr<Adjacency> two_triangles() { return fixed({{1, 2, 3}, {2, 3, 4}}, 4); }

// Entries go in as (row, column) pairs in list order, which is also the order they take in the row
// after its diagonal. n must be at least 1, because adBeginAssembly asserts on zero rows or
// columns.
Ptr<Adjacency> assembled(int n, std::vector<std::pair<int, int>> const& entries) {
  Ptr<Adjacency> a = adCreate(n, n);
  adBeginAssembly(a);
  for (auto e : entries) adSetIJ(a, e.first, e.second);
  adEndAssembly(a);
  return a;
}

// One row of the table: make builds the incidence inside the running test, and the other fields
// are what it must contain.
struct Example {
  char const* name;
  std::function<Ptr<Adjacency>()> make;
  Rows rows;
  int m;
  std::vector<int> ia;  // empty: not checked (fixed form: must have none)
  bool fixed_form;
};
void PrintTo(Example const& e, std::ostream* os) { *os << e.name; }

class AdjacencyExample : public ::testing::TestWithParam<Example> {};

// Both storage forms are checked through the same rows. Fixed form has no ia and a positive row
// length dja; compressed form has dja 0 and a ja holding exactly nja entries, so spare room left
// over from assembly would fail here.
TEST_P(AdjacencyExample, Rows) {
  Example const& e = GetParam();
  Ptr<Adjacency> a = e.make();
  EXPECT_EQ(rows_of(*a), e.rows);
  EXPECT_EQ(a->m, e.m);
  int nja = 0;
  for (auto const& r : e.rows) nja += (int)r.size();
  EXPECT_EQ(a->nja, nja);
  if (e.fixed_form) {
    EXPECT_FALSE(a->ia);
    EXPECT_GT(a->dja, 0);
  } else {
    EXPECT_EQ(a->dja, 0);
    EXPECT_EQ(a->ja->nall(), nja);
    if (!e.ia.empty()) {
      EXPECT_EQ(values(a->ia), e.ia);
    }
  }
}

// Assembly puts the diagonal first in each row, drops repeats and ignores row 0: in assembly_chain
// row 1 becomes 1, 3, 2. Columns beyond m are accepted and leave m as it was. The counting
// products keep columns reached exactly that many times: row {1, 2} meets triangle 1 through both
// nodes and triangle 2 through node 2 alone, giving {1} for count 2 and {2} for count 1. A blowup
// by 2 turns entry (1,2) into rows 1 and 2 with columns 3 and 4.
Example const examples[] = {
    {"assembly_without_entries", [] { return assembled(3, {}); }, {{1}, {2}, {3}}, 3, {1, 2, 3, 4}, false},
    {"assembly_chain", [] { return assembled(3, {{1, 3}, {1, 2}, {1, 3}, {2, 2}, {0, 5}}); },
     {{1, 3, 2}, {2}, {3}}, 3, {1, 4, 5, 6}, false},
    {"assembly_beyond_initial_room",
     [] { return assembled(2, {{1, 2}, {2, 1}, {1, 3}, {1, 4}, {2, 4}, {2, 3}}); },
     {{1, 2, 3, 4}, {2, 1, 4, 3}}, 2, {1, 5, 9}, false},
    {"transpose_triangles", [] { return adTranspose(two_triangles()); }, {{1}, {1, 2}, {1, 2}, {2}}, 2,
     {1, 2, 4, 6, 7}, false},
    {"transpose_compressed_same", [] { return adTranspose(compressed({{1, 2, 3}, {2, 3, 4}}, 4)); },
     {{1}, {1, 2}, {1, 2}, {2}}, 2, {1, 2, 4, 6, 7}, false},
    {"transpose_without_columns", [] { return adTranspose(compressed({{}, {}}, 0)); }, {}, 2, {1}, false},
    {"multiply_node_coupling", [] { return adMultiply(adTranspose(two_triangles()), two_triangles()); },
     {{1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4}, {2, 3, 4}}, 4, {1, 4, 8, 12, 15}, false},
    {"upper_product", [] { return adUMultiply(adTranspose(two_triangles()), two_triangles()); },
     {{2, 3}, {3, 4}, {4}, {}}, 4, {1, 3, 5, 6, 6}, false},
    {"counting_product_2", [] { return adPnMultiply(fixed({{1, 2}, {2, 3}}, 4), adTranspose(two_triangles()), 2); },
     {{1}, {1, 2}}, 2, {1, 2, 4}, false},
    {"counting_product_1", [] { return adPnMultiply(fixed({{1, 2}, {2, 3}}, 4), adTranspose(two_triangles()), 1); },
     {{2}, {}}, 2, {1, 2, 2}, false},
    {"edges", [] { return adCreateEdges(adMultiply(adTranspose(two_triangles()), two_triangles())); },
     {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}}, 4, {}, true},
    {"faces", [] { return adCreateFaces(compressed({{2}, {1}}, 2), 3); }, {{1, 2}, {1}, {1}, {2}, {2}}, 2,
     {1, 3, 4, 5, 6, 7}, false},
    {"blowup_2", [] { return adBlowup(compressed({{1, 2}, {2}}, 2), 2); },
     {{1, 2, 3, 4}, {1, 2, 3, 4}, {3, 4}, {3, 4}}, 4, {1, 5, 9, 11, 13}, false},
    {"fixed_over_cell_nodes", [] { return adCreateFA2(ia2({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 5, 9}}, 3), 10); },
     {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 5, 9}}, 10, {}, true},
    {"fixed_one_per_row", [] { return adCreateFA1(ia1({3, 1, 2, 2, 5}), 5); }, {{3}, {1}, {2}, {2}, {5}}, 5, {},
     true},
};
// The name field becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AdjacencyExample, AdjacencyExample, ::testing::ValuesIn(examples),
                         [](auto const& info) { return std::string(info.param.name); });

// Factor 1 hands back the same object, not a copy, so a change to the result would also change the
// argument. With factor 3 each of the 3 entries becomes a 3 by 3 block, 27 entries in all, and the
// sorted mark carries over.
TEST(AdjacencyShape, BlowupByOneIsTheArgumentAndKeepsSorted) {
  Ptr<Adjacency> p = compressed({{1, 2}, {2}}, 2);
  EXPECT_EQ(adBlowup(p, 1).get(), p.get());
  Ptr<Adjacency> q = compressed({{1, 2, 3}, {2}}, 3);
  EXPECT_EQ(adBlowup(q, 1).get(), q.get());
  adSortRows(p);
  EXPECT_EQ(adBlowup(p, 3)->sorted, 1);
  EXPECT_EQ(adBlowup(p, 3)->nja, 27);
}

TEST(AdjacencyShape, FixedFormSharesTheArray) {
  Ptr<IArray2> cells = ia2({{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}}, 3);
  Ptr<Adjacency> a = adCreateFA2(cells, 10);
  EXPECT_EQ(a->n, 4);
  EXPECT_EQ(a->dja, 3);
  EXPECT_EQ(a->nja, 12);
  // v counts from 1 and runs along the rows, so with three entries per row v[4] is the first entry
  // of row 2. Writing it through the incidence must show up in the caller's array.
  a->ja->v[4] = 9;
  EXPECT_EQ((*cells)(2, 1), 9);
}

// The diagonal index holds, for each row, the position in ja of its diagonal entry. Rows {1, 3,
// 2}, {2}, {3} give 1, 4, 5, and sorting them leaves those positions alone.
TEST(AdjacencyShape, SortAndDiagonalIndex) {
  Ptr<Adjacency> a = assembled(3, {{1, 3}, {1, 2}});
  EXPECT_EQ(values(adCreateDiagonalIndex(a)), (std::vector<int>{1, 4, 5}));
  adSortRows(a);
  EXPECT_EQ(rows_of(*a), (Rows{{1, 2, 3}, {2}, {3}}));
  EXPECT_EQ(a->sorted, 1);
  EXPECT_EQ(values(adCreateDiagonalIndex(a)), (std::vector<int>{1, 4, 5}));
  a->ja->v[1] = 3, a->ja->v[3] = 1;  // sorted already: a second call changes nothing
  adSortRows(a);
  EXPECT_EQ(rows_of(*a)[0], (std::vector<int>{3, 2, 1}));
  // Here sorting does move a diagonal: row 2 goes from {2, 1} to {1, 2}, so its position changes
  // from 3 to 4. An index made before the sort would be stale.
  Ptr<Adjacency> b = assembled(2, {{1, 2}, {2, 1}});
  EXPECT_EQ(values(adCreateDiagonalIndex(b)), (std::vector<int>{1, 3}));
  adSortRows(b);
  EXPECT_EQ(values(adCreateDiagonalIndex(b)), (std::vector<int>{1, 4}));
}

TEST(AdjacencyPrint, PatternAndRows) {
  Ptr<Adjacency> a = compressed({{1, 3}, {2}}, 3);
  {
    DebugCapture cap;
    adPrintPat(a);
    EXPECT_EQ(cap.text(), "-----\n|* *|\n| * |\n-----\n");
  }
  {
    DebugCapture cap;
    adPrintPat(fixed({{1}, {3}}, 3));
    EXPECT_EQ(cap.text(), "-----\n|*  |\n|  *|\n-----\n");
  }
  {
    // Without rows the two borders remain, each m + 2 = 4 dashes wide.
    DebugCapture cap;
    adPrintPat(compressed({}, 2));
    EXPECT_EQ(cap.text(), "----\n----\n");
  }
  std::string const frame(76, '-');
  {
    DebugCapture cap;
    adPrint(fixed({{1, 2}, {2, 3}}, 3));
    std::string t = cap.text();
    // 77 characters are the 76 dashes and their newline. The text between this frame and the size
    // line is left out of the exact comparison.
    EXPECT_EQ(t.substr(0, 77), frame + "\n");
    EXPECT_NE(t.find("\nn=2 m=3 nja=4 dja=2\n   1: 1 2\n   2: 2 3\n" + frame + "\n"), std::string::npos) << t;
  }
  {
    DebugCapture cap;
    adPrint(compressed({}, 0));
    std::string t = cap.text();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 4);
    EXPECT_NE(t.find("ad= "), std::string::npos);
  }
}

// A call that must abort, with the assertion it has to trip.
struct DeathCase {
  char const* name;
  std::function<void()> run;
  // Inserted into a regular expression, so parentheses in the asserted text need escaping.
  char const* expr;
};
void PrintTo(DeathCase const& c, std::ostream* os) { *os << c.name; }
class AdjacencyDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(AdjacencyDeath, Asserts) {
  // In this style the child process starts the test binary afresh and runs just this test, instead
  // of continuing from a fork of the current state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string re = std::string("modules/grid/adjacency\\.cpp\\([0-9]+\\): assertion for ' ") + GetParam().expr +
                   " ' failed\n.*modules/grid/adjacency\\.cpp\\([0-9]+\\): abort called";
  // EXPECT_DEATH matches what the child writes to stderr, so the debug output has to be sent there
  // before the failing call runs.
  EXPECT_DEATH((dbg_to_stderr(), GetParam().run()), re);
}

// The cases break one precondition at a time, so the expression in the message tells which check
// fired. For example, no_rows keeps m at 3 and no_columns keeps n at 3.
DeathCase const death_cases[] = {
    {"no_rows", [] { adBeginAssembly(adCreate(0, 3)); }, "ad->n"},
    {"no_columns", [] { adBeginAssembly(adCreate(3, 0)); }, "ad->m"},
    {"has_ia", [] { Ptr<Adjacency> a = adCreate(2, 2); adCreateIA(a, 3); adBeginAssembly(a); }, "!\\(ad->ia\\)"},
    {"has_ja", [] { Ptr<Adjacency> a = adCreate(2, 2); adCreateJA(a, 3); adBeginAssembly(a); }, "!\\(ad->ja\\)"},
    {"has_entries", [] { Ptr<Adjacency> a = adCreate(2, 2); a->nja = 1; adBeginAssembly(a); }, "ad->nja==0"},
    {"blowup_not_square", [] { adBlowup(compressed({{1, 3}, {2}}, 3), 2); }, "p->n==p->m"},
};
INSTANTIATE_TEST_SUITE_P(AdjacencyDeath, AdjacencyDeath, ::testing::ValuesIn(death_cases),
                         [](auto const& info) { return std::string(info.param.name); });

// ---- brute force -------------------------------------------------------------

Rows random_rows(std::mt19937& rng, int n, int m, int fixed_len) {
  Rows r((size_t)n);
  // Columns are drawn with replacement, so a row may repeat a column, and in compressed form it
  // may be empty. The products and transposes must cope with both.
  std::uniform_int_distribution<int> col(1, m), len(0, 6);
  for (auto& row : r) {
    // A fixed_len of 0 asks for a random length per row.
    int const k = fixed_len > 0 ? fixed_len : len(rng);
    for (int j = 0; j < k; ++j) row.push_back(col(rng));
  }
  return r;
}

// Columns reached from row i, in order of first appearance, with counts.
std::vector<std::pair<int, int>> reach(Rows const& a, Rows const& b, size_t i) {
  // Counts are numbers of paths: a column repeated in a row of b, or a row of b named twice in
  // a[i], counts each time. The linear search keeps the order of first appearance, which
  // adMultiply is held to as well.
  std::vector<std::pair<int, int>> out;
  for (int h : a[i])
    for (int d : b[(size_t)h - 1]) {
      auto it = std::find_if(out.begin(), out.end(), [d](auto const& p) { return p.first == d; });
      if (it == out.end())
        out.push_back({d, 1});
      else
        ++it->second;
    }
  return out;
}

Ptr<Adjacency> in_form(Rows const& r, int m, bool fixed_form) { return fixed_form ? fixed(r, m) : compressed(r, m); }

TEST(IncidenceBruteForce, SeededRandomIncidences) {
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<int> size(1, 40), cols(1, 30), width(1, 4);
  for (int round = 0; round < 200; ++round) {
    // Four successive rounds run through the four pairings of fixed and compressed operands, so
    // 200 rounds give each pairing 50 times.
    bool const fa = round % 2, fb = (round / 2) % 2;
    int const n = size(rng), k = cols(rng), m = cols(rng);
    Rows A = random_rows(rng, n, k, fa ? width(rng) : 0);
    Rows B = random_rows(rng, k, m, fb ? width(rng) : 0);
    Ptr<Adjacency> a = in_form(A, k, fa), b = in_form(B, m, fb);
    SCOPED_TRACE("round " + std::to_string(round));

    // Transposing twice returns each row in ascending order with its repeated columns kept, hence
    // the comparison with a sorted copy instead of with A itself.
    Rows back = rows_of(*adTranspose(adTranspose(a)));
    Rows sorted = A;
    for (auto& r : sorted) std::sort(r.begin(), r.end());
    ASSERT_EQ(back, sorted);

    Rows prod = rows_of(*adMultiply(a, b)), up = rows_of(*adUMultiply(a, b));
    Rows p1 = rows_of(*adPnMultiply(a, b, 1)), p2 = rows_of(*adPnMultiply(a, b, 2));
    for (size_t i = 0; i < A.size(); ++i) {
      std::vector<int> all, upper, once, twice;
      for (auto const& c : reach(A, B, i)) {
        all.push_back(c.first);
        // i counts from 0 and columns from 1, so the diagonal of this row is i + 1 and the test is
        // strictly above it.
        if (c.first > (int)i + 1) upper.push_back(c.first);
        if (c.second == 1) once.push_back(c.first);
        if (c.second == 2) twice.push_back(c.first);
      }
      ASSERT_EQ(prod[i], all);
      ASSERT_EQ(up[i], upper);
      ASSERT_EQ(p1[i], once);
      ASSERT_EQ(p2[i], twice);
    }
  }
}

TEST(IncidenceBruteForce, RowOfManyColumns) {
  // One row reaching 1500 distinct columns, each twice.
  Rows B;
  // The first entries run from 1500 down to 1 and the second ones through 2..1500 and then 1, so
  // each column occurs once in either position. The last row is {1, 1} and supplies both
  // occurrences of column 1.
  for (int c = 1; c <= 1500; ++c) B.push_back({1501 - c, (c % 1500) + 1});
  Rows A(1);
  for (int h = 1; h <= 1500; ++h) A[0].push_back(h);
  Ptr<Adjacency> a = compressed(A, 1500), b = compressed(B, 1500);
  std::vector<int> want;
  for (auto const& c : reach(A, B, 0)) want.push_back(c.first);
  ASSERT_EQ(want.size(), 1500u);
  EXPECT_EQ(rows_of(*adMultiply(a, b))[0], want);
  EXPECT_EQ(rows_of(*adPnMultiply(a, b, 2))[0], want);
  EXPECT_TRUE(rows_of(*adPnMultiply(a, b, 1))[0].empty());
  // The single row has its diagonal at column 1, which the strict upper product leaves out: 1500 -
  // 1 = 1499.
  EXPECT_EQ(adUMultiply(a, b)->nja, 1499);
}

}  // namespace
