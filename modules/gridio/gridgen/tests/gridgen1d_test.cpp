// The one-dimensional generator and the interval builders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gridgen/gridgen1d/gridgen1d.h"
#include "stdsys/tests/dbgcapture.h"
#include "reports.h"

namespace {

// A 1-D record: points, facet points, optional regions (position, number,
// largest length).
struct Line {
  // Position of point i + 1 is x[i]. The order is free: kThree lists its right end first, so the
  // generator has to sort.
  std::vector<double> x;
  // Numbers into x counted from 1, not from 0.
  std::vector<int> facets;
  // rx, rn and rv run in parallel: record() takes the count from rx and reads the other two at the
  // same index, so neither may be shorter than rx.
  std::vector<double> rx;
  std::vector<int> rn;
  std::vector<double> rv;
};

// Copies the 0-based vectors into the record's 1-based arrays. Each facet gets facet region 1,
// whatever the line holds.
Ptr<GridGenIO> record(Line const& l) {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create((int)l.x.size(), 1);
  for (size_t i = 0; i < l.x.size(); ++i) (*gg->points)(i + 1, 1) = l.x[i];
  gg->facets = ia2Create((int)l.facets.size(), 1);
  gg->facetregions = ia1Create((int)l.facets.size());
  for (size_t i = 0; i < l.facets.size(); ++i) {
    (*gg->facets)(i + 1, 1) = l.facets[i];
    (*gg->facetregions)(i + 1) = 1;
  }
  // Without region points the three region arrays stay null instead of having length 0. The rows
  // that take this path expect region 1 in every cell.
  if (!l.rx.empty()) {
    gg->regionpoints = da2Create((int)l.rx.size(), 1);
    gg->regionnumbers = ia1Create((int)l.rx.size());
    gg->regionvolumes = da1Create((int)l.rx.size());
    for (size_t i = 0; i < l.rx.size(); ++i) {
      (*gg->regionpoints)(i + 1, 1) = l.rx[i];
      (*gg->regionnumbers)(i + 1) = l.rn[i];
      (*gg->regionvolumes)(i + 1) = l.rv[i];
    }
  }
  return gg;
}

std::vector<double> points_of(GridGenIO const& gg) {
  std::vector<double> v;
  for (int i = 1; i <= gg.points->nrow(); ++i) v.push_back((*gg.points)(i, 1));
  return v;
}

// Flattens the cell table to two point numbers per cell, so {2, 3, 3, 1} means the cells (2,3) and
// (3,1).
std::vector<int> cells_of(GridGenIO const& gg) {
  std::vector<int> v;
  for (int i = 1; i <= gg.cells->nrow(); ++i) {
    v.push_back((*gg.cells)(i, 1));
    v.push_back((*gg.cells)(i, 2));
  }
  return v;
}

std::vector<int> regions_of(GridGenIO const& gg) {
  std::vector<int> v;
  for (int i = 1; i <= gg.cellregions->nall(); ++i) v.push_back((*gg.cellregions)(i));
  return v;
}

struct GenRow {
  const char* name;
  Line in;
  // Global step passed to gridgen1d; 0 sets no global bound, though a region's own length may
  // still divide cells.
  double h;
  std::vector<double> points;  // empty: the input's own array
  std::vector<int> cells;
  std::vector<int> regions;
};

// Lets the test framework print a failing row by its name instead of by its bytes.
void PrintTo(GenRow const& r, std::ostream* os) { *os << r.name; }

class Gridgen1dRows : public ::testing::TestWithParam<GenRow> {};

TEST_P(Gridgen1dRows, PointsCellsAndRegions) {
  GenRow const& r = GetParam();
  Ptr<GridGenIO> in = record(r.in);
  Ptr<GridGenIO> out = gridgen1d(in, r.h);
  ASSERT_TRUE(out);
  // Compares the pointers, not the values: with no cell divided the result shares the input's
  // point array, so a write through one record shows in the other.
  if (r.points.empty()) {
    EXPECT_EQ(out->points.p, in->points.p);
  } else {
    std::vector<double> got = points_of(*out);
    ASSERT_EQ(got.size(), r.points.size());
    // New points come from divisions such as 1/6 that have no exact binary form, hence a tolerance
    // here, while the numbers below must match exactly.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], r.points[i], 1e-14) << i;
  }
  // The order counts too: cells run from left to right by position and each names its left point
  // first, while added points are numbered after the given ones.
  EXPECT_EQ(cells_of(*out), r.cells);
  EXPECT_EQ(regions_of(*out), r.regions);
  EXPECT_EQ(out->facets.p, in->facets.p);
  EXPECT_EQ(out->facetregions.p, in->facetregions.p);
  EXPECT_FALSE(out->regionpoints);
}

// Sorted by position the points are 2, 3, 1, which gives the cells (2,3) and (3,1).
Line const kThree{{1.0, 0.0, 0.5}, {2, 1}, {}, {}, {}};
// The region point 0.3 lies in the second cell, and only the end points are facets, so its number
// 5 spreads to all four cells. The length 1e300 is too large to divide anything.
Line const kFive{{0, 0.25, 0.5, 0.75, 1}, {1, 5}, {0.3}, {5}, {1e300}};
// Point 3 at 0.5 is a facet as well, so region 5 stops there and the two cells to its right keep
// region 1.
Line const kFiveSplit{{0, 0.25, 0.5, 0.75, 1}, {1, 5, 3}, {0.3}, {5}, {1e300}};

// In the quarter step row 0.5 / 0.25 = 2 gives three parts, so each of the two cells gains two
// points, 4 and 5 on the left, 6 and 7 on the right. In the fifths row 0.5 / 0.125 = 4 gives five
// parts of 0.1. The rows with a region point on a point make every point a facet, so the number
// stays in one cell and shows which one was picked.
INSTANTIATE_TEST_SUITE_P(
    Rows, Gridgen1dRows,
    ::testing::Values(
        GenRow{"SortedWithoutStep", kThree, 0, {}, {2, 3, 3, 1}, {1, 1}},
        // A length that is an exact multiple m of the step gives m+1 parts.
        GenRow{"QuarterStepGivesThirds", kThree, 0.25,
               {1.0, 0.0, 0.5, 1.0 / 6, 1.0 / 3, 2.0 / 3, 5.0 / 6},
               {2, 4, 3, 6, 4, 5, 5, 3, 6, 7, 7, 1}, {1, 1, 1, 1, 1, 1}},
        GenRow{"RegionPointFillsTheRun", kFive, 0, {}, {1, 2, 2, 3, 3, 4, 4, 5}, {5, 5, 5, 5}},
        GenRow{"InterfacePointStopsTheRun", kFiveSplit, 0, {}, {1, 2, 2, 3, 3, 4, 4, 5},
               {5, 5, 1, 1}},
        GenRow{"RegionPointOnAPointTakesTheLeftCell",
               Line{{0, 1, 2}, {1, 2, 3}, {1}, {7}, {1e300}}, 0, {}, {1, 2, 2, 3}, {7, 1}},
        GenRow{"RegionPointAtTheStartTakesTheFirstCell",
               Line{{0, 1, 2}, {1, 2, 3}, {0}, {7}, {1e300}}, 0, {}, {1, 2, 2, 3}, {7, 1}},
        GenRow{"RegionLengthDividesIntoFifths", Line{{0, 0.5}, {1, 2}, {0.2}, {2}, {0.125}}, 0,
               {0, 0.5, 0.1, 0.2, 0.3, 0.4}, {1, 3, 3, 4, 4, 5, 5, 6, 6, 2}, {2, 2, 2, 2, 2}}));

TEST(Gridgen1d, SwitchStringSkipsItsFirstCharacter) {
  Ptr<GridGenIO> in = record(kThree);
  // Seven points are the three given ones plus two in each of the two cells.
  EXPECT_EQ(gridgen1d(in, "a0.25")->points->nrow(), 7);
  EXPECT_EQ(gridgen1d(in, "x0.25")->points->nrow(), 7);
  EXPECT_EQ(gridgen1d(in, "a")->points.p, in->points.p);  // h = 0
  EXPECT_EQ(gg1D(in, 0.25)->cells->nrow(), 6);
}

// Bounds that cannot divide: not positive divides nothing, too small to
// count is refused without a record.
TEST(Gridgen1d, BoundsThatCannotDivide) {
  // Both the step and the region's length are 0 here; the single cell stays whole but still takes
  // region number 3.
  Ptr<GridGenIO> zero = gridgen1d(record(Line{{0, 1}, {1, 2}, {0.5}, {3}, {0}}), 0.0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->cells->nrow(), 1);
  EXPECT_EQ(regions_of(*zero), std::vector<int>{3});
  Reports rep("gridio");
  // Each cell of length 0.5 would need about 5e299 parts, far beyond what an int can count.
  EXPECT_FALSE(gridgen1d(record(kThree), 1e-300));
  EXPECT_NE(rep.with("gridgen1d: the cell length bound gives too many cells"), "");
}

// A point given twice would make a cell of length 0: the record is refused
// naming both points, wherever they stand in the list.
TEST(Gridgen1d, RepeatedPointsAreRefusedByNumber) {
  struct Repeat {
    std::vector<double> x;
    char const* text;
  };
  // The messages give numbers from the input list, the lower one first. In the second row points 2
  // and 4 are not neighbours in the list and meet only once sorted.
  for (Repeat const& r : {Repeat{{0, 1, 1, 2}, "gridgen1d: points 2 and 3 coincide at 1"},
                          Repeat{{2, 0.5, 0, 0.5}, "gridgen1d: points 2 and 4 coincide at 0.5"},
                          Repeat{{-3, 7, -3}, "gridgen1d: points 1 and 3 coincide at -3"}}) {
    Reports rep("gridio");
    // The facets 1 and 2 exist in every row, so the repeated point is the only reason for a
    // refusal.
    EXPECT_FALSE(gridgen1d(record(Line{r.x, {1, 2}, {}, {}, {}}), 0.0)) << r.text;
    EXPECT_NE(rep.with(r.text), "") << r.text;
  }
}

// Coordinates that are no number and facets naming points that do not
// exist are refused, naming them, before anything is sorted.
TEST(Gridgen1d, InputRefusedBeforeTheSort) {
  struct Bad {
    Line line;
    char const* text;
  };
  double const nan = std::nan(""), inf = HUGE_VAL;
  // Each row has a single defect, so the text found can come only from the check it is meant for.
  // All lines have three points, hence the range 1..3.
  for (Bad const& b : {Bad{{{0, nan, 1}, {1, 3}, {}, {}, {}}, "point 2 has a coordinate that is not a finite number"},
                       Bad{{{0, 1, -inf}, {1, 2}, {}, {}, {}}, "point 3 has a coordinate that is not a finite number"},
                       Bad{{{0, 0.5, 1}, {1, 9}, {}, {}, {}}, "facets row 2 names point 9, outside 1..3"},
                       Bad{{{0, 0.5, 1}, {0, 3}, {}, {}, {}}, "facets row 1 names point 0, outside 1..3"},
                       Bad{{{0, 0.5, 1}, {-5, 3}, {}, {}, {}}, "facets row 1 names point -5, outside 1..3"},
                       Bad{{{0, 0.5, 1}, {1, 3}, {nan}, {2}, {0.1}},
                           "region point 1 has a coordinate that is not a finite number"}}) {
    Reports rep("gridio");
    EXPECT_FALSE(gridgen1d(record(b.line), 0.0)) << b.text;
    EXPECT_NE(rep.with(b.text), "") << b.text;
  }
}

TEST(Gridgen1d, ChannelShowsTheWorkingData) {
  DbgCapture cap;
  dbgSet("ggen1d", 1);
  gridgen1d(record(kThree), 0.25);
  // Switched off again so that the channel does not stay on for tests that run later in the same
  // program.
  dbgSet("ggen1d", 0);
  std::string out = cap.take();
  EXPECT_NE(out.find("1 0\n"), std::string::npos) << out;
  // Cell 1 with its two point numbers and their positions, in sorted order.
  EXPECT_NE(out.find("1 [2 3] [0 0.5]\n"), std::string::npos) << out;
  // Two added points in each of the two cells.
  EXPECT_NE(out.find("nref_all=4\n"), std::string::npos) << out;
}

struct CheckRow {
  const char* name;
  // Line of the check within the generator's source, which is part of the printed text: moving a
  // check there means changing the number here.
  int line;
  // The checked expression exactly as the generator's source spells it, since it is matched as
  // text.
  const char* text;
  // Damages a valid record in one place. A plain function pointer suffices because the lambdas
  // below capture nothing.
  void (*spoil)(GridGenIO&);
};

void PrintTo(CheckRow const& r, std::ostream* os) { *os << r.name; }

class Gridgen1dChecks : public ::testing::TestWithParam<CheckRow> {};

// A refused record: the two check lines, a non-fatal report, no record.
TEST_P(Gridgen1dChecks, TwoLinesAndAnEmptyRecord) {
  CheckRow const& r = GetParam();
  Ptr<GridGenIO> in = record(kFive);
  // The record is built anew for each row, so the damage does not carry over to the next.
  r.spoil(*in);
  DbgCapture cap;
  Reports rep("gridio");
  EXPECT_FALSE(gridgen1d(in, 0.0));
  std::string where = "modules/gridio/gridgen/gridgen1d/gridgen1d(" + std::to_string(r.line) + ")";
  std::string out = cap.take();
  // Both lines are searched as one string, so they must follow each other directly and in this
  // order.
  EXPECT_NE(out.find(where + ": assertion for ' " + r.text + " ' failed\n" + where +
                     ": abort called\n"),
            std::string::npos)
      << out;
  EXPECT_NE(rep.with(r.text), "");
}

// The rows start from kFive because it has a region, without which the region checks would have
// nothing to test. Its points span 0 to 1, so region points at -1 and 2 fall just one bound each.
INSTANTIATE_TEST_SUITE_P(
    Rows, Gridgen1dChecks,
    ::testing::Values(
        CheckRow{"NoPoints", 47, "in->points", [](GridGenIO& g) { g.points = Ptr<TArray2<double>>(); }},
        CheckRow{"TwoColumns", 48, "da2NCol(in->points)==1",
                 [](GridGenIO& g) { g.points = da2Create(2, 2); }},
        CheckRow{"NoFacets", 49, "in->facets", [](GridGenIO& g) { g.facets = Ptr<TArray2<int>>(); }},
        CheckRow{"NoFacetRegions", 50, "in->facetregions",
                 [](GridGenIO& g) { g.facetregions = Ptr<TArray1<int>>(); }},
        CheckRow{"NoRegionVolumes", 57, "in->regionvolumes",
                 [](GridGenIO& g) { g.regionvolumes = Ptr<TArray1<double>>(); }},
        CheckRow{"RegionZero", 143, "iregion>0", [](GridGenIO& g) { (*g.regionnumbers)(1) = 0; }},
        CheckRow{"RegionPointLeft", 144, "xr>=DA2S(in->points,pointindex[1],1)",
                 [](GridGenIO& g) { (*g.regionpoints)(1, 1) = -1; }},
        CheckRow{"RegionPointRight", 145, "xr<=DA2S(in->points,pointindex[npoints],1)",
                 [](GridGenIO& g) { (*g.regionpoints)(1, 1) = 2; }}));

// Three steps make four points and three cells, with the first and last point as facets.
TEST(GgCreate1D, RunningSumOfSteps) {
  Ptr<GridGenIO> gg = ggCreate1D(0, 3, 0.5);
  EXPECT_EQ(points_of(*gg), (std::vector<double>{0, 0.5, 1, 1.5}));
  EXPECT_EQ(cells_of(*gg), (std::vector<int>{1, 2, 2, 3, 3, 4}));
  EXPECT_EQ(regions_of(*gg), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ((*gg->facets)(1, 1), 1);
  EXPECT_EQ((*gg->facets)(2, 1), 4);
  EXPECT_EQ((*gg->facetregions)(1), 1);
  EXPECT_EQ((*gg->facetregions)(2), 1);
  Ptr<TArray1<double>> steps = da1Create(2);
  (*steps)(1) = 0.1, (*steps)(2) = 0.2;
  Ptr<GridGenIO> uneven = ggCreate1D(1, steps);
  // Compared exactly, so the expected values add in the same order as a running sum; 1 + (0.1 +
  // 0.2) may differ in the last bit.
  EXPECT_EQ(points_of(*uneven), (std::vector<double>{1, 1 + 0.1, 1 + 0.1 + 0.2}));
  Ptr<GridGenIO> none = ggCreate1D(2, 0, 1.0);
  EXPECT_EQ(points_of(*none), (std::vector<double>{2}));
  // With no steps the only point is both ends, so the second facet names point 1 too.
  EXPECT_EQ((*none->facets)(2, 1), 1);
}

}  // namespace
