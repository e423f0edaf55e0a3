// Renumbering the nodes of one-dimensional grids by their coordinates.
#include <gtest/gtest.h>

#include "gridgen/gridsortcoord.h"
#include "gridgen/tests/gridfiles_fixtures.h"

namespace {

using namespace gftest;

// Builds a one-dimensional grid from coordinates in any order. Node numbers in cells and ends
// count from 1 and refer to positions in x; every cell and every end gets region 1.
Ptr<Grid> line(std::vector<double> const& x, Rows const& cells, Rows const& ends) {
  std::vector<std::vector<double>> rows;
  for (double v : x) rows.push_back({v});
  return gCreate(da2(rows, 1), ia2(cells, 2), ia1(std::vector<int>(cells.size(), 1)), ia2(ends, 1),
                 ia1(std::vector<int>(ends.size(), 1)));
}

TEST(SortCoord, CellsKeepTheOrderOfTheirNodes) {
  // Sorting turns old nodes 2, 3, 1 into new nodes 1, 2, 3, so cell {1, 3} becomes {3, 2}: the
  // numbers change, but neither the cells nor the nodes within them are reordered.
  Ptr<Grid> s = gSortCoord(line({3, 1, 2}, {{1, 3}, {3, 2}}, {{1}, {2}}));
  ASSERT_TRUE(s);
  EXPECT_EQ(reals(s->coord), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(rows_of(gCellNodes(s)), (Rows{{3, 2}, {2, 1}}));
  EXPECT_EQ(rows_of(gBFaceNodes(s)), (Rows{{3}, {1}}));
}

TEST(SortCoord, KeepsRegionsAndRegionArrays) {
  Ptr<Grid> g = line_grid();
  g->regionnumbers = ia1({5});
  Ptr<Grid> s = gSortCoord(g);
  ASSERT_TRUE(s);
  std::vector<double> const x = reals(s->coord);
  EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
  EXPECT_EQ(values(gCellRegions(s)), values(gCellRegions(g)));
  EXPECT_EQ(values(gBFaceRegions(s)), values(gBFaceRegions(g)));
  EXPECT_EQ(rows_of(gCellNodes(s)), (Rows{{1, 2}, {2, 3}, {3, 4}}));
  // Compares pointers, so the result has to share the array itself; an equal copy would fail.
  EXPECT_EQ(s->regionnumbers.get(), g->regionnumbers.get());
}

TEST(SortCoord, SortedGridComesBackEqual) {
  Ptr<Grid> g = line({0, 1, 2}, {{1, 2}, {2, 3}}, {{1}, {3}});
  Ptr<Grid> s = gSortCoord(g);
  ASSERT_TRUE(s);
  // Even an already sorted line yields a new grid object, unlike the plane grid below.
  EXPECT_NE(s.get(), g.get());
  EXPECT_EQ(reals(s->coord), reals(g->coord));
  EXPECT_EQ(rows_of(gCellNodes(s)), rows_of(gCellNodes(g)));
  EXPECT_EQ(rows_of(gBFaceNodes(s)), rows_of(gBFaceNodes(g)));
}

TEST(SortCoord, PlaneGridIsReturnedItself) {
  Ptr<Grid> g = plane_grid();
  EXPECT_EQ(gSortCoord(g).get(), g.get());
}

TEST(SortCoord, EqualCoordinatesBelowTheLargestAreAccepted) {
  // The tie at 1 lies below the largest value 2. Only coordinates are compared, which leaves the
  // order of the two tied nodes open.
  Ptr<Grid> s = gSortCoord(line({2, 1, 1, 0}, {{4, 2}, {3, 1}}, {{4}, {1}}));
  ASSERT_TRUE(s);
  EXPECT_EQ(reals(s->coord), (std::vector<double>{0, 1, 1, 2}));
}

// The two largest closer than 1e-12, or no number: refused, empty result.
struct Refused {
  char const* name;
  std::vector<double> x;
};

// Found by googletest through argument-dependent lookup, so failures show the case name.
void PrintTo(Refused const& c, std::ostream* os) { *os << c.name; }

class SortCoordRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(SortCoordRefusal, GivesAnEmptyGridWithAMessage) {
  Ptr<Grid> g = line(GetParam().x, {{1, 2}, {2, 3}}, {{1}, {3}});
  // Both streams are captured before the call, so the message may arrive on either one.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Ptr<Grid> s = gSortCoord(g);
  std::string const out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s);
  EXPECT_NE(out.find("the two largest coordinates"), std::string::npos) << out;
}

// In closer_than_limit the two largest differ by about 1e-13 and are nodes 1 and 3, so they become
// neighbours only after sorting.
INSTANTIATE_TEST_SUITE_P(Lists, SortCoordRefusal,
                         ::testing::Values(Refused{"equal_largest", {0, 1, 1}},
                                           Refused{"closer_than_limit", {1 + 1e-13, 0, 1}},
                                           Refused{"not_a_number", {0, NAN, 1}}),
                         [](::testing::TestParamInfo<Refused> const& i) { return std::string(i.param.name); });

}  // namespace
