// Grid geometry: orientation of tetrahedra, scaling, cell sizes per region,
// boundary normals with the region next to each boundary zone, midpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "grid/gridgeom.h"
#include "grid/tests/gridfixtures.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

// Array rows and columns count from 1, while the returned vector counts from 0, so column k ends
// up at index k - 1.
std::vector<double> row(Ptr<DArray2> const& a, int i) {
  std::vector<double> r;
  for (int k = 1; k <= a->ncol(); ++k) r.push_back((*a)(i, k));
  return r;
}

// Row n of coord (counting from 1) is node n. The single cell lists such node numbers, and after
// is the node order expected once the orientation has been corrected.
struct OrientCase {
  char const* name;
  std::vector<std::vector<double>> coord;
  std::vector<int> cell, after;
};
void PrintTo(OrientCase const& c, std::ostream* os) { *os << c.name; }
class GeometryOrientation : public ::testing::TestWithParam<OrientCase> {};

TEST_P(GeometryOrientation, TurnsCellsOfTheOtherHand) {
  OrientCase const& c = GetParam();
  // The width of a coordinate row is the space dimension. One test body therefore serves triangles
  // and tetrahedra, because zoned takes w + 1 nodes for a cell and w for a boundary face.
  int const w = (int)c.coord[0].size();
  Ptr<Grid> g = zoned(da2(c.coord, w), {c.cell}, {1, 2}, {1}, {}, {1, 1}, {1});
  // The correction works on the grid in place, so the cell table is read back from g itself.
  gCorrectOrientation(g);
  EXPECT_EQ(rows_of(g->adj[gCell][gNode]), (Rows{c.after}));
}

// In Negative the edges from node 1 to nodes 3, 2, 4 have determinant -1. Exchanging the last two
// nodes gives 1, 3, 4, 2 with determinant +1. Flat cells have determinant 0 and keep their order.
OrientCase const orient_cases[] = {
    {"Positive", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    {"Negative", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 3, 2, 4}, {1, 3, 4, 2}},
    {"Coplanar", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {1, 3, 2, 4}, {1, 3, 2, 4}},
    {"PlaneClockwise", {{0, 0}, {1, 0}, {0, 1}}, {1, 3, 2}, {1, 2, 3}},
    {"PlaneCounterClockwise", {{0, 0}, {1, 0}, {0, 1}}, {2, 3, 1}, {2, 3, 1}},
    {"PlaneOnALine", {{0, 0}, {1, 0}, {2, 0}}, {1, 3, 2}, {1, 3, 2}},
};
INSTANTIATE_TEST_SUITE_P(GeometryOrientation, GeometryOrientation, ::testing::ValuesIn(orient_cases),
                         [](auto const& i) { return std::string(i.param.name); });

// The NaN coordinate makes the determinant NaN, and comparisons with NaN are false. The cell thus
// fails d>=0 and is reported, yet its nodes stay in the given order.
TEST(GeometryOrientationReport, NoNumberIsReported) {
  Ptr<Grid> g = zoned(da2({{0, 0, 0}, {1, 0, 0}, {0, NAN, 0}, {0, 0, 1}}, 3), {{1, 2, 3, 4}}, {1, 2}, {1}, {},
                      {1, 1}, {1});
  DbgCapture cap;
  gCorrectOrientation(g);
  EXPECT_NE(cap.out.find("gCorrectOrientation: d>=0 fails for cell 1"), std::string::npos) << cap.out;
  EXPECT_EQ(rows_of(g->adj[gCell][gNode]), (Rows{{1, 2, 3, 4}}));
}

// hmin and hmax are listed by region number starting at region 1, not by zone.
struct SizeCase {
  char const* name;
  std::vector<std::vector<double>> coord;
  Rows cells;
  std::vector<int> zone_cells, zone_regions;
  std::vector<double> hmin, hmax;
};
void PrintTo(SizeCase const& c, std::ostream* os) { *os << c.name; }
class GeometrySizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GeometrySizes, ShortestAndLongestEdgePerRegion) {
  SizeCase const& c = GetParam();
  int const w = (int)c.coord[0].size();
  Ptr<Grid> g = zoned(da2(c.coord, w), c.cells, c.zone_cells, c.zone_regions, {}, {1, 1}, {1});
  // Exact comparison works here because the lengths are whole numbers or the same square root that
  // the table computes.
  EXPECT_EQ(dvalues(gHMin(g)), c.hmin);
  EXPECT_EQ(dvalues(gHMax(g)), c.hmax);
}

// In Segments the first cell has length 2 and region 2, the second length 5 and region 1, hence
// {5, 2}. In RegionsWithoutCells only region 3 has a cell, so regions 1 and 2 show 1e30 as minimum
// and 0 as maximum.
SizeCase const size_cases[] = {
    {"RightTriangle", {{0, 0}, {3, 0}, {0, 4}}, {{1, 2, 3}}, {1, 2}, {1}, {3}, {5}},
    {"Tetrahedron", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {{1, 2, 3, 4}}, {1, 2}, {1}, {1}, {std::sqrt(5.0)}},
    {"Segments", {{0}, {2}, {7}}, {{1, 2}, {2, 3}}, {1, 2, 3}, {2, 1}, {5, 2}, {5, 2}},
    {"RegionsWithoutCells", {{0, 0}, {3, 0}, {0, 4}}, {{1, 2, 3}}, {1, 2}, {3}, {1e30, 1e30, 3}, {0, 0, 5}},
    // cells of region 0 lie outside every region and count in none
    {"RegionZeroLeftOut", {{0}, {2}, {7}}, {{1, 2}, {2, 3}}, {1, 2, 3}, {0, 1}, {5}, {5}},
};
INSTANTIATE_TEST_SUITE_P(GeometrySizes, GeometrySizes, ::testing::ValuesIn(size_cases),
                         [](auto const& i) { return std::string(i.param.name); });

TEST(GeometryNormals, SegmentsPointAway) {
  // Nodes 0, 1, 2 on a line; boundary "faces" are the end nodes and the
  // middle node, an interior boundary in zone 2 between regions 1 and 2.
  Ptr<Grid> g = zoned(da2({{0}, {1}, {2}}, 1), {{1, 2}, {2, 3}}, {1, 2, 3}, {1, 2}, {{1}, {3}, {2}}, {1, 3, 4},
                      {1, 2});
  gPrepareBFNormals(g);
  EXPECT_EQ(row(g->bfnormals, 1), (std::vector<double>{-1}));
  EXPECT_EQ(row(g->bfnormals, 2), (std::vector<double>{1}));
  EXPECT_EQ(row(g->bfnormals, 3), (std::vector<double>{1}));  // away from cell 1, the lower
  // Zone 1 holds faces 1 and 2, which border regions 1 and 2, and the last one decides. Zone 2
  // holds only the middle node, whose lower cell is in region 1.
  EXPECT_EQ(values(g->bzcregions), (std::vector<int>{2, 1}));  // zone 1 ends with node 3's cell
}

TEST(GeometryNormals, PlaneAndSpaceUnitOutward) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  gPrepareBFNormals(g);
  EXPECT_EQ(row(g->bfnormals, 1), (std::vector<double>{0, -1}));
  EXPECT_EQ(row(g->bfnormals, 2), (std::vector<double>{1, 0}));
  EXPECT_EQ(row(g->bfnormals, 3), (std::vector<double>{0, 1}));
  EXPECT_EQ(row(g->bfnormals, 4), (std::vector<double>{-1, 0}));
  // The legs have length 2, so a normal that was not scaled to length 1 would show up. Region 7 in
  // a grid with one zone tells region numbers from zone numbers.
  Ptr<Grid> t = zoned(da2({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, 3), {{1, 2, 3, 4}}, {1, 2}, {7},
                      {{1, 2, 3}, {2, 3, 4}}, {1, 3}, {1});
  gPrepareBFNormals(t);
  EXPECT_EQ(row(t->bfnormals, 1), (std::vector<double>{0, 0, -1}));
  double const s = 1 / std::sqrt(3.0);
  // Face 2 lies in the plane x + y + z = 2, so its outward unit normal has three equal components
  // of 1/sqrt(3). Rounding calls for a tolerance.
  std::vector<double> const n = row(t->bfnormals, 2);
  for (double x : n) EXPECT_NEAR(x, s, 1e-15);
  EXPECT_EQ(values(t->bzcregions), (std::vector<int>{7}));
}

// A face on no cell keeps a zero normal and is reported; a boundary zone
// without faces names region 0.
TEST(GeometryNormals, FaceOnNoCellAndEmptyZone) {
  // The starts {1, 2, 2, 3} put face 1 in zone 1, nothing in zone 2 and face 2 in zone 3. Node 4
  // belongs to no cell, so zone 3 also ends with region 0 although it has a face.
  Ptr<Grid> g = zoned(da2({{0, 0}, {1, 0}, {0, 1}, {5, 5}}, 2), {{1, 2, 3}}, {1, 2}, {3},
                      {{1, 2}, {3, 4}}, {1, 2, 2, 3}, {1, 2, 3});
  DbgCapture cap;
  gPrepareBFNormals(g);
  EXPECT_NE(cap.out.find("gPrepareBFNormals: boundary face 2 lies on no cell"), std::string::npos) << cap.out;
  EXPECT_EQ(row(g->bfnormals, 1), (std::vector<double>{0, -1}));
  EXPECT_EQ(row(g->bfnormals, 2), (std::vector<double>{0, 0}));
  EXPECT_EQ(values(g->bzcregions), (std::vector<int>{3, 0, 0}));
}

TEST(GeometryScale, CoordinatesAndBoxButNotNormals) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  // The normals must exist before scaling, so that the last check can show that a factor of 2
  // leaves their length at 1.
  gPrepareBFNormals(g);
  gCoordScale(g, 2);
  EXPECT_EQ(row(g->coord, 4), (std::vector<double>{2, 2}));
  EXPECT_EQ(g->coord_max[1], 2.0);
  EXPECT_EQ(g->coord_max[2], 2.0);
  EXPECT_EQ(g->coord_min[1], 0.0);
  EXPECT_EQ(row(g->bfnormals, 2), (std::vector<double>{1, 0}));
}

TEST(GeometryMidpoint, MeanOfTheFirstNodes) {
  Ptr<Grid> g = two_triangles({1, 3}, {1});
  // Results go to x[1] onwards. The -7 in x[0] is a marker that must survive the call.
  double x[3] = {-7, 0, 0};
  // Cell 2 has nodes 2, 4, 3 at (1,0), (1,1), (0,1), so both means are 2/3. The later call
  // averages only nodes 2 and 4 in x alone, which gives 1.
  midpoint(2, g->adj[gCell][gNode], g->coord, 3, 2, x);
  EXPECT_EQ(x[0], -7.0);
  EXPECT_DOUBLE_EQ(x[1], 2.0 / 3);
  EXPECT_DOUBLE_EQ(x[2], 2.0 / 3);
  midpoint(2, g->adj[gCell][gNode], g->coord, 2, 1, x);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
}

}  // namespace
