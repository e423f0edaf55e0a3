// The simple 2-D and 3-D generators: the record and the switch string each
// hands to the front end (through the recording driver seam), their context
// labels and their refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frontend_recorder.h"
#include "gridgen/simplegen2d.h"
#include "gridgen/simplegen3d.h"
#include "reports.h"

namespace {

// Copies the table row after row, so (i, k) lands at index (i - 1) * ncol + k - 1. The arrays
// count from 1 and the vectors from 0. With three columns, point 2 starts at index 3.
std::vector<double> flat(Ptr<TArray2<double>> const& a) {
  std::vector<double> v;
  for (int i = 1; i <= a->nrow(); ++i)
    for (int k = 1; k <= a->ncol(); ++k) v.push_back((*a)(i, k));
  return v;
}

std::vector<int> flat(Ptr<TArray2<int>> const& a) {
  std::vector<int> v;
  for (int i = 1; i <= a->nrow(); ++i)
    for (int k = 1; k <= a->ncol(); ++k) v.push_back((*a)(i, k));
  return v;
}

// A one-dimensional array keeps its own order, so entry i ends up at index i - 1.
std::vector<int> flat(Ptr<TArray1<int>> const& a) {
  std::vector<int> v;
  for (int i = 1; i <= a->nall(); ++i) v.push_back((*a)(i));
  return v;
}

// The size check comes first because the loop indexes `want` by the length of `got`. ASSERT_EQ
// leaves only this helper, so the calling test goes on after a mismatch. The tolerance is absolute
// and suits the coordinates and centroids here, which are no larger than 2.
void expect_near(std::vector<double> const& got, std::vector<double> const& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-15) << i;
}

// The volume bound expected when a row asks for no limit: a count of 0, or level 0 of
// gGenerateTetrahedron3.
double const inf = std::numeric_limits<double>::infinity();
// Four corners as x, y, z triples: the origin and the unit points on the axes. The volume is 1/6,
// from which the expected bounds are derived.
double const kTet[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

// One generator call and what the driver must receive from it. `flags` must match exactly, while
// `label` need only occur within the context. An empty `facets` is skipped like empty `points`,
// but `facetregions` and `regionpoint` are compared in each row and must be filled in.
struct RecordRow {
  const char* name;
  std::function<void()> run;
  const char* flags;
  const char* label;
  std::vector<double> points;  // empty: not compared
  std::vector<int> facets;
  std::vector<int> facetregions;
  std::vector<double> regionpoint;
  double bound;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name as the parameter.
// The rows are instantiated without a name generator, so the tests themselves carry only an index.
void PrintTo(RecordRow const& r, std::ostream* os) { *os << r.name; }

class SimpleRecords : public ::testing::TestWithParam<RecordRow> {};

TEST_P(SimpleRecords, RecordSwitchesAndLabel) {
  RecordRow const& r = GetParam();
  // The recorder must exist before the generator runs, since the record is read back from its
  // calls. The grid returned by the call is dropped.
  RecordingDrivers rec;
  r.run();
  // An assertion rather than an expectation, so that a mismatch ends the test before calls[0] is
  // used.
  ASSERT_EQ(rec.only_flags(), r.flags);
  Ptr<GridGenIO> in = rec.calls[0].in;
  EXPECT_NE(rec.calls[0].context.find(r.label), std::string::npos) << rec.calls[0].context;
  if (!r.points.empty()) expect_near(flat(in->points), r.points);
  if (!r.facets.empty()) { EXPECT_EQ(flat(in->facets), r.facets); }
  EXPECT_EQ(flat(in->facetregions), r.facetregions);
  expect_near(flat(in->regionpoints), r.regionpoint);
  EXPECT_EQ(flat(in->regionnumbers), std::vector<int>{1});
  ASSERT_EQ(in->regionvolumes->nall(), 1);
  // The difference of two infinities is NaN, so an unlimited bound is tested with isinf instead of
  // a tolerance.
  if (std::isinf(r.bound)) {
    EXPECT_TRUE(std::isinf((*in->regionvolumes)(1)));
  } else {
    EXPECT_NEAR((*in->regionvolumes)(1), r.bound, 1e-15);
  }
  // The record describes a boundary to be filled, so it must not carry cells of an existing mesh.
  EXPECT_FALSE(in->cells);
  EXPECT_FALSE(in->cellregions);
}

// Each row is one face, walked as three edges of three points. The six edges own points 1-3, 4-6
// and so on up to 16-18, and each edge serves two faces. A face that walks an edge the other way
// lists it backwards, as 12, 11, 10 does. Edges do not share their end points, so each corner
// occurs three times among the 18 points.
std::vector<int> tet2_facets() {
  // Row 2 of the worked n = 3 example: 1, 2, 3, 12, 11, 10, 13, 14, 15.
  return {1, 2, 3, 4, 5, 6, 7, 8, 9,     1, 2, 3, 12, 11, 10, 13, 14, 15,
          4, 5, 6, 18, 17, 16, 10, 11, 12, 7, 8, 9, 15, 14, 13, 16, 17, 18};
}

// Bounds are the size divided by a count: the 2 by 1 rectangle with 10 nodes gives 0.2, and the
// triangle of area 0.5 with 3 points per edge gives 0.5 / 6, where 6 is 3 * 4 / 2. The rectangle's
// points start at the lower corner whatever the argument order, while its label repeats the
// arguments as passed. The clockwise triangle keeps its point order and still gets a positive
// bound. Region points are centroids.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimpleRecords,
    ::testing::Values(
        RecordRow{"RectCornersSorted", [] { gGenerateRect(2, 1, 0, 0, 10); }, "paAqQ",
                  "gGenerateRect(x0=2.000000,y0=1.000000,x1=0.000000,y1=0.000000, desired_nnodes=10)",
                  {0, 0, 2, 0, 2, 1, 0, 1}, {1, 2, 2, 3, 3, 4, 4, 1}, {1, 2, 3, 4}, {1, 0.5}, 0.2},
        RecordRow{"RectCountZero", [] { gGenerateRect(0, 0, 2, 1, 0); }, "paAqQ",
                  "desired_nnodes=0", {0, 0, 2, 0, 2, 1, 0, 1}, {}, {1, 2, 3, 4}, {1, 0.5}, inf},
        RecordRow{"TriangleClockwise", [] { gGenerateTriangle(0, 0, 0, 1, 1, 0, 5); }, "paAqQ",
                  "gGenerateTriangle(x0=0.000000,y0=0.000000,x1=0.000000,y1=1.000000,"
                  "x2=1.000000,y2=0.000000, desired_nnodes=5)",
                  {0, 0, 0, 1, 1, 0}, {1, 2, 2, 3, 3, 1}, {1, 2, 3},
                  {0.3333333333333333, 0.3333333333333333}, 0.1},
        RecordRow{"Triangle2ThreeEdges", [] { gGenerateTriangle2(0, 0, 1, 0, 0, 1, 3); },
                  "paAqQ", "desired_nedges=3",
                  {0, 0, 0.5, 0, 1, 0, 0.5, 0.5, 0, 1, 0, 0.5},
                  {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1}, {1, 2, 3, 4, 5, 6},
                  {0.3333333333333333, 0.3333333333333333}, 0.5 / 6},
        RecordRow{"Triangle2Corners", [] { gGenerateTriangle2(0, 0, 1, 0, 0, 1, 2); }, "paAqQ",
                  "desired_nedges=2", {0, 0, 1, 0, 0, 1}, {1, 2, 2, 3, 3, 1}, {1, 2, 3},
                  {0.3333333333333333, 0.3333333333333333}, 0.5 / 3},
        RecordRow{"Tetrahedron",
                  [] { gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 10); }, "paqQ",
                  "gGenerateTetrahedron(x,y,z, desired_nnodes=10)",
                  {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, 3, 4, 1, 3, 4, 1, 2, 4, 1, 2, 3},
                  {1, 2, 3, 4}, {0.25, 0.25, 0.25}, 1.0 / 60},
        RecordRow{"TetrahedronEdgePoints",
                  [] { gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 3); }, "paqQ",
                  "gGenerateTetrahedron2(x,y,z, desired_nnodes=3)",
                  {0, 1, 0, 0, 0.5, 0.5, 0, 0, 1, 0, 0, 1, 0.5, 0, 0.5, 1, 0, 0,
                   1, 0, 0, 0.5, 0.5, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 1,
                   0, 0, 0, 0, 0.5, 0, 0, 1, 0, 0, 0, 0, 0.5, 0, 0, 1, 0, 0},
                  tet2_facets(), {1, 2, 3, 4}, {0.25, 0.25, 0.25}, (1.0 / 6) / 4},
        RecordRow{"TetrahedronUnsplit",
                  [] { gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0); }, "paqYQ",
                  "gGenerateTetrahedron3(x,y,z, level_max=0)", {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                  {1, 2, 3, 4}, {0.25, 0.25, 0.25}, inf}));

// Each level turns a triangle into four, and each triangle brings its own three points. Level 1
// thus has 4 * 4 = 16 facets and 48 points, level 2 has 64 and 192. The record builder is called
// directly, so no driver is involved.
TEST(SimpleRecords3, OneLevelSplitsEveryFaceInFour) {
  Ptr<GridGenIO> gg = ggTetrahedron3Record(kTet, 1);
  ASSERT_TRUE(gg);
  EXPECT_EQ(gg->points->nrow(), 48);
  EXPECT_EQ(gg->facets->nrow(), 16);
  std::vector<double> xyz = flat(gg->points);
  // The first facet is the middle triangle of face 1.
  expect_near(std::vector<double>(xyz.begin(), xyz.begin() + 9),
              {0.5, 0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0.5});
  // Facet entries are point numbers counted from 1, so the first facet uses the first three
  // points, whose nine coordinates were just compared.
  EXPECT_EQ(flat(gg->facets)[0], 1);
  EXPECT_EQ((*gg->regionvolumes)(1), 1.0 / 6);
  std::vector<int> regions = flat(gg->facetregions);
  // Facets are grouped by face, four to each at this level: f = 0 to 3 belong to region 1, and f =
  // 12 to 15 to region 4.
  for (int f = 0; f < 16; ++f) EXPECT_EQ(regions[f], f / 4 + 1);
  Ptr<GridGenIO> two = ggTetrahedron3Record(kTet, 2);
  EXPECT_EQ(two->facets->nrow(), 64);
  EXPECT_EQ(two->points->nrow(), 192);
  EXPECT_NEAR((*two->regionvolumes)(1), (1.0 / 6) / 12, 1e-15);
}

// A call that must be refused, with a part of the one report it must raise.
struct RefusalRow {
  const char* name;
  std::function<Ptr<Grid>()> run;
  const char* text;
};

void PrintTo(RefusalRow const& r, std::ostream* os) { *os << r.name; }

class SimpleRefusals : public ::testing::TestWithParam<RefusalRow> {};

// A refusal has three signs: a null grid, exactly one report, and no driver call, which shows that
// the arguments are checked before a record is handed on. The count of reports is asserted because
// msgs[0] is read next.
TEST_P(SimpleRefusals, FatalReportAndNoRecord) {
  RecordingDrivers rec;
  IgnoreFatal ignore;
  Reports rep("gridio");
  EXPECT_FALSE(GetParam().run());
  ASSERT_EQ(rep.msgs.size(), 1u);
  EXPECT_NE(rep.msgs[0].find(GetParam().text), std::string::npos) << rep.msgs[0];
  EXPECT_TRUE(rec.calls.empty());
}

// RectFlatBeforeCount breaks two rules at once, and its single report shows that the size is
// checked before the count. The two BeyondRange rows have finite corners whose size overflows: a
// width of 2e308 exceeds the largest double, as does the product 1e300 * 1e300. Triangle2BelowTwo
// sits just under the smallest accepted value, since 2 is accepted among the record rows. The
// number after "param" is the argument's position, counted from 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimpleRefusals,
    ::testing::Values(
        RefusalRow{"RectFlatBeforeCount", [] { return gGenerateRect(1, 0, 1, 1, -5); },
                   "rect_vol<=0, calculated with param 1-4"},
        RefusalRow{"RectBeyondRange", [] { return gGenerateRect(-1e308, -1e308, 1e308, 1e308, 10); },
                   "rect_vol is not a finite number, calculated with param 1-4"},
        RefusalRow{"TriangleBeyondRange", [] { return gGenerateTriangle(0, 0, 1e300, 0, 0, 1e300, 5); },
                   "tri_vol is not a finite number, calculated with param 1-6"},
        RefusalRow{"RectNegativeCount", [] { return gGenerateRect(0, 0, 1, 1, -5); },
                   "desired_nnodes<0 (param 5)"},
        RefusalRow{"TriangleCollinear", [] { return gGenerateTriangle(0, 0, 1, 1, 2, 2, 5); },
                   "tri_vol<=0, calculated with param 1-6"},
        RefusalRow{"TriangleNegativeCount", [] { return gGenerateTriangle(0, 0, 1, 0, 0, 1, -1); },
                   "desired_nnodes<0 (param 7)"},
        RefusalRow{"Triangle2Collinear", [] { return gGenerateTriangle2(0, 0, 1, 1, 2, 2, 3); },
                   "tri_vol<=0, calculated with param 1-6"},
        RefusalRow{"Triangle2BelowTwo", [] { return gGenerateTriangle2(0, 0, 1, 0, 0, 1, 1); },
                   "desired_nedges<2 (param 7)"},
        RefusalRow{"Triangle2Huge", [] { return gGenerateTriangle2(0, 0, 1, 0, 0, 1, INT_MAX); },
                   "desired_nedges too large"},
        RefusalRow{"TetrahedronFlat",
                   [] { return gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 4); },
                   "tet_vol<=0, calculated with param 1-12"},
        RefusalRow{"TetrahedronNegative",
                   [] { return gGenerateTetrahedron(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, -1); },
                   "desired_nnodes<0 (param 13)"},
        RefusalRow{"Tetrahedron2One",
                   [] { return gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1); },
                   "desired_nnodes<2 (param 13)"},
        RefusalRow{"Tetrahedron2Negative",
                   [] { return gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, -3); },
                   "desired_nnodes<2 (param 13)"},
        RefusalRow{"Tetrahedron2Huge",
                   [] { return gGenerateTetrahedron2(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 5000); },
                   "desired_nnodes<0 (param 13)"},
        RefusalRow{"Tetrahedron3Level12",
                   [] { return gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 12); },
                   "level_max too large (param 13)"},
        RefusalRow{"Tetrahedron3Flat",
                   [] { return gGenerateTetrahedron3(0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 1); },
                   "tet_vol<=0, calculated with param 1-12"}));

}  // namespace
