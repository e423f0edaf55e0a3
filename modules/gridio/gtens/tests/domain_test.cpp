// Tensor-product domains: numbering, the splits, the boundary faces in
// order, the regions from masks, descending lists and the refused lists.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <set>

#include "grid/gridgeom.h"
#include "grid/gridzones.h"
#include "grid/tests/gridfixtures.h"
#include "gtens/domain.h"

namespace {

// The arrays count from 1 and the vectors from 0, hence the shift by one. An empty vector gives an
// array without entries, which the refusal cases use.
Ptr<DArray1> dlist(std::vector<double> const& v) {
  Ptr<DArray1> a = da1Create((int)v.size());
  for (size_t k = 0; k < v.size(); ++k) (*a)((int)k + 1) = v[k];
  return a;
}

// One inner vector per node, in numbering order: node n is found at index n - 1.
std::vector<std::vector<double>> coords(Ptr<Grid> const& g) {
  std::vector<std::vector<double>> v;
  for (int i = 1; i <= g->coord->nrow(); ++i) {
    std::vector<double> p;
    for (int j = 1; j <= g->coord->ncol(); ++j) p.push_back((*g->coord)(i, j));
    v.push_back(p);
  }
  return v;
}

// The step is (1 - 0) / 4 = 0.25, which binary floating point holds exactly, so the running sum
// can be compared without a tolerance.
TEST(CoordList, RunsEvenlyFromFirstToLast) {
  EXPECT_EQ(dvalues(createCoordList(5, 0, 1)), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
  EXPECT_EQ(dvalues(createCoordList(1, 3, 4)), (std::vector<double>{3}));
  EXPECT_EQ(dvalues(createCoordList(0, 3, 4)), (std::vector<double>{}));
}

// The plane example: x = {0, 1, 2}, y = {0, 1}, and the same lists descending.
struct PlaneCase {
  // Names the case in the test's title and in failure messages.
  char const* name;
  std::vector<double> x, y;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(PlaneCase const& c, std::ostream* os) { *os << c.name; }

class PlaneDomain : public ::testing::TestWithParam<PlaneCase> {};

// With two y values node (i, j) has number (i - 1) * 2 + j. The first rectangle has A = 1, B = 2,
// C = 4, D = 3, which gives the triangles {1, 4, 2} and {1, 3, 4}. Both parameter cases must meet
// the same numbers, because descending lists are reversed before nodes are numbered.
TEST_P(PlaneDomain, NumbersNodesCellsAndEdges) {
  Ptr<Domain2d> d = createDomain2d(dlist(GetParam().x), dlist(GetParam().y));
  ASSERT_TRUE(d);
  Ptr<Grid> g = d->getGrid();
  EXPECT_EQ(coords(g), (std::vector<std::vector<double>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
  EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{1, 4, 2}, {1, 3, 4}, {3, 6, 4}, {3, 5, 6}}));
  // The edges come side by side: x minimum, x maximum, y minimum, y maximum, each along its
  // ascending coordinate.
  EXPECT_EQ(rows_of(gBFaceNodes(g)), (Rows{{1, 2}, {5, 6}, {1, 3}, {3, 5}, {2, 4}, {4, 6}}));
  EXPECT_EQ(values(gCellRegions(g)), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(values(gBFaceRegions(g)), (std::vector<int>(6, 1)));
  EXPECT_EQ(d->getXmin(), 0);
  EXPECT_EQ(d->getXmax(), 2);
  EXPECT_EQ(d->getYmin(), 0);
  EXPECT_EQ(d->getYmax(), 1);
  EXPECT_EQ(dvalues(d->getMinPoint()), (std::vector<double>{0, 0}));
  EXPECT_EQ(dvalues(d->getMaxPoint()), (std::vector<double>{2, 1}));
  // The right rectangle lies in the mask; node 1 is more than its
  // tolerance 0.5 below x = 1, so the left one does not.
  d->addMask(Ptr<Mask>(new RecMask(2, 1, 2, 0, 1)));
  // The masks are read anew in each getGrid call, so the mask added after the first grid shows in
  // this one.
  EXPECT_EQ(values(gCellRegions(d->getGrid())), (std::vector<int>{1, 1, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Lists, PlaneDomain,
                         ::testing::Values(PlaneCase{"ascending", {0, 1, 2}, {0, 1}},
                                           PlaneCase{"descending", {2, 1, 0}, {1, 0}}),
                         [](::testing::TestParamInfo<PlaneCase> const& i) { return std::string(i.param.name); });

// Uneven lists in either direction: every triangle runs counter-clockwise
// and the areas fill the rectangle.
TEST(Domain2d, TrianglesRunCounterClockwise) {
  for (bool down : {false, true}) {
    std::vector<double> x{0, 0.5, 2, 3.25}, y{-1, 0, 0.125, 4};
    if (down) std::reverse(x.begin(), x.end()), std::reverse(y.begin(), y.end());
    Ptr<Grid> g = createDomain2d(dlist(x), dlist(y))->getGrid();
    std::vector<std::vector<double>> const p = coords(g);
    double sum = 0;
    for (auto const& c : rows_of(gCellNodes(g))) {
      // Component k of the vector from the triangle's first corner to its corner a. Node numbers
      // start at 1, hence the - 1 on the indices into p.
      auto d = [&](int a, int k) { return p[(size_t)c[(size_t)a] - 1][(size_t)k] - p[(size_t)c[0] - 1][(size_t)k]; };
      // Half the cross product of the two sides, positive when the corners run counter-clockwise.
      // The first triangle A, C, B of the ascending lists has sides (0.5, 1) and (0, 1), so its
      // area is 0.25.
      double const area = 0.5 * (d(1, 0) * d(2, 1) - d(1, 1) * d(2, 0));
      EXPECT_GT(area, 0) << "descending " << down;
      sum += area;
    }
    // x runs from 0 to 3.25 and y from -1 to 4. With every area positive, a sum equal to the
    // rectangle leaves no room for a missing triangle to be hidden by a reversed one.
    EXPECT_DOUBLE_EQ(sum, 3.25 * 5);
  }
}

// Six times the signed volume: exact for the integer corners of the cases.
double volume6(std::vector<std::vector<double>> const& x, std::vector<int> const& c) {
  // Row r is the edge from the cell's first corner to its corner r + 1. The determinant of the
  // three edges changes its sign when two corners are swapped, so it checks the orientation along
  // with the size.
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) a[r][k] = x[(size_t)c[(size_t)r + 1] - 1][(size_t)k] - x[(size_t)c[0] - 1][(size_t)k];
  double const det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  return det;
}

// Every boundary triangle is a face of exactly one tetrahedron, and every
// such face is a boundary triangle (brute force over the cells).
void expect_closed_boundary(Ptr<Grid> const& g) {
  Rows const cells = rows_of(gCellNodes(g));
  std::set<std::vector<int>> outer;
  for (auto const& f : face_count(cells))
    if (f.second == 1) outer.insert(f.first);
  std::set<std::vector<int>> bf;
  for (std::vector<int> f : rows_of(gBFaceNodes(g))) {
    // Sorted corners make a face independent of its orientation, so it can be compared with the
    // entries of outer. The sort works on a copy of the row.
    std::sort(f.begin(), f.end());
    EXPECT_TRUE(bf.insert(f).second) << "boundary face twice";
  }
  // Comparing the sets catches both a boundary face that is missing and one that lies between two
  // cells.
  EXPECT_EQ(bf, outer);
}

// With two values per list node (i, j, k) has number (i - 1) * 4 + (j - 1) * 2 + k, so the corner
// at the lower limits is node 1 and the opposite one node 8.
TEST(Domain3d, OneHexahedronInSixTetrahedra) {
  Ptr<Domain3d> d = createDomain3d(dlist({0, 2}), dlist({0, 3}), dlist({0, 5}));
  Ptr<Grid> g = d->getGrid();
  ASSERT_EQ(g->coord->nrow(), 8);
  EXPECT_EQ(coords(g)[1], (std::vector<double>{0, 0, 5}));  // z runs fastest
  EXPECT_EQ(coords(g)[2], (std::vector<double>{0, 3, 0}));
  EXPECT_EQ(coords(g)[4], (std::vector<double>{2, 0, 0}));
  Rows const cells = rows_of(gCellNodes(g));
  ASSERT_EQ(cells.size(), 6u);
  // The corners 111, 001, 011 and 000 of the first tetrahedron, as numbers. Their order matters,
  // since it fixes the sign of the volume.
  EXPECT_EQ(cells[0], (std::vector<int>{8, 2, 4, 1}));
  double sum = 0;
  for (auto const& c : cells) {
    // Nodes 1 and 8 are the ends of the main diagonal, which all six tetrahedra share.
    EXPECT_NE(std::find(c.begin(), c.end(), 1), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), 8), c.end());
    // The box measures 2 * 3 * 5 = 30 and each tetrahedron takes a sixth of it, so six times its
    // volume is 30 again. A negative value would mean reversed corners.
    EXPECT_EQ(volume6(coords(g), c), 30);
    sum += volume6(coords(g), c);
  }
  EXPECT_EQ(sum, 6 * 2 * 3 * 5);
  EXPECT_EQ(gBFaceNodes(g)->nrow(), 12);
  expect_closed_boundary(g);
  EXPECT_EQ(d->getZmin(), 0);
  EXPECT_EQ(d->getZmax(), 5);
}

TEST(Domain3d, LargerBoxHasClosedBoundaryAndFilledVolume) {
  Ptr<Domain3d> d = createDomain3d(dlist({0, 1, 3}), dlist({0, 2, 3, 4}), dlist({1, 2, 4}));
  Ptr<Grid> g = d->getGrid();
  EXPECT_EQ(g->coord->nrow(), 3 * 4 * 3);
  // The lists have 2, 3 and 2 intervals, so 12 hexahedra give 72 tetrahedra.
  EXPECT_EQ(gCellNodes(g)->nrow(), 6 * 2 * 3 * 2);
  // Each pair of opposite sides has two triangles per rectangle on both sides, hence the factor 4:
  // 4 * (6 + 6 + 4) = 64 faces.
  EXPECT_EQ(gBFaceNodes(g)->nrow(), 4 * (2 * 3 + 3 * 2 + 2 * 2));
  double sum = 0;
  for (auto const& c : rows_of(gCellNodes(g))) sum += volume6(coords(g), c);
  EXPECT_EQ(sum, 6 * 3 * 4 * 3);
  expect_closed_boundary(g);
}

// Two overlapping masks: the search order decides the cells in the overlap
// and nothing else.
TEST(Domain3d, SearchOrderDecidesOnlyTheOverlap) {
  // The x nodes 0 to 4 have tolerance 0.5 and make four hexahedra. The first mask holds the
  // hexahedra 0-1 and 1-2, the second 1-2 and 2-3. Only 1-2 lies in both, and 3-4 lies in neither
  // and gets region 1.
  Ptr<DArray1> x = createCoordList(5, 0, 4), y = createCoordList(2, 0, 1), z = createCoordList(2, 0, 1);
  Ptr<Domain3d> d = createDomain3d(x, y, z);
  d->addMask(Ptr<Mask>(new RecMask(2, 0, 2, 0, 1, 0, 1)));
  d->addMask(Ptr<Mask>(new RecMask(3, 1, 3, 0, 1, 0, 1)));
  std::vector<int> const first = values(gCellRegions(d->getGrid(MaskList::SELECT_FIRST)));
  std::vector<int> const last = values(gCellRegions(d->getGrid(MaskList::SELECT_LAST)));
  std::vector<int> expect_first, expect_last;
  // Six equal entries per hexahedron, because its tetrahedra share the region found for its
  // diagonal.
  for (int r : {2, 2, 3, 1}) expect_first.insert(expect_first.end(), 6, r);
  for (int r : {2, 3, 3, 1}) expect_last.insert(expect_last.end(), 6, r);
  EXPECT_EQ(first, expect_first);
  EXPECT_EQ(last, expect_last);
}

TEST(Domain1d, SegmentsAndEndsTakeTheirRegions) {
  Ptr<Domain1d> d = createDomain1d(dlist({0, 1, 2, 3}));
  d->addMask(Ptr<Mask>(new RecMask(2, 1, 3)));
  Ptr<Grid> g = d->getGrid();
  EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{1, 2}, {2, 3}, {3, 4}}));
  // Both ends of a segment must lie in the mask. Node 0 is below the widened limit 1 - 0.5, so the
  // first segment keeps region 1.
  EXPECT_EQ(values(gCellRegions(g)), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(rows_of(gBFaceNodes(g)), (Rows{{1}, {4}}));
  // The end points are tested alone, each with its own tolerance: x = 0 fails, x = 3 lies on the
  // mask's upper limit and passes.
  EXPECT_EQ(values(gBFaceRegions(g)), (std::vector<int>{1, 2}));
  EXPECT_EQ(d->getXmin(), 0);
  EXPECT_EQ(d->getXmax(), 3);
}

// A mask of region 0 marks cells outside every region: they keep region 0
// and lie in zones like every other cell, a leading run included; they
// count in no region's sizes or items, and the quick partitioning groups
// them first.
TEST(DomainRegionZero, CellsKeepRegionZeroInZonesOfTheirOwn) {
  Ptr<Domain1d> d1 = createDomain1d(dlist({0, 1, 2, 3}));
  d1->addMask(Ptr<Mask>(new RecMask(0, 0, 1)));
  Ptr<Domain2d> d2 = createDomain2d(dlist({0, 1, 2, 3}), dlist({0, 1}));
  d2->addMask(Ptr<Mask>(new RecMask(0, 0, 1, 0, 1)));
  // The middle rectangle lies in neither mask and gets region 1, so the plane has regions 0, 1 and
  // 2 side by side.
  d2->addMask(Ptr<Mask>(new RecMask(2, 2, 3, 0, 1)));
  Ptr<Domain3d> d3 = createDomain3d(dlist({0, 1, 2}), dlist({0, 1}), dlist({0, 1}));
  d3->addMask(Ptr<Mask>(new RecMask(3, 1, 2, 0, 1, 0, 1)));
  d3->addMask(Ptr<Mask>(new RecMask(0, 0, 1, 0, 1, 0, 1)));
  struct Row {
    char const* name;
    Ptr<Grid> g;
    std::vector<int> regions;
    int rnodes;  // the nodes of the region items: cells of region 0 give none
  };
  // After the insertion six_zero holds twelve entries: six of region 0 for the first hexahedron,
  // then six of region 3 for the second.
  std::vector<int> six_zero(6, 0), six_three(6, 3);
  six_zero.insert(six_zero.end(), six_three.begin(), six_three.end());
  Row const rows[] = {{"line", d1->getGrid(), {0, 1, 1}, 3},
                      {"plane", d2->getGrid(MaskList::SELECT_FIRST, 3), {0, 0, 1, 1, 2, 2}, 8},
                      {"box", d3->getGrid(MaskList::SELECT_FIRST, 4), six_zero, 8}};
  for (Row const& r : rows) {
    Ptr<Grid> g = r.g;
    int const n = (int)r.regions.size();
    EXPECT_EQ(values(gCellRegions(g)), r.regions) << r.name;
    // The first zone starts at cell 1 and the last entry is one past the last cell, so the zones
    // leave out neither a leading nor a trailing run.
    EXPECT_EQ((*g->zone_cells)(1), 1) << r.name;
    EXPECT_EQ((*g->zone_cells)(g->zone_cells->nall()), n + 1) << r.name;
    EXPECT_EQ(gRegionNElements(g, gCell, 0), (int)std::count(r.regions.begin(), r.regions.end(), 0)) << r.name;
    // The highest region number, not the number of different regions: the box has only regions 0
    // and 3, yet top is 3.
    int const top = *std::max_element(r.regions.begin(), r.regions.end());
    EXPECT_EQ(g->nregion[gCell], top) << r.name;
    std::vector<double> const h = dvalues(gHMin(g));
    ASSERT_EQ((int)h.size(), top) << r.name;
    // Only the last value is compared, since regions below top can be without cells, as 1 and 2
    // are in the box. The shortest edge is 1 in all three grids.
    EXPECT_EQ(h.back(), 1) << r.name;
    gPrepareRNodes(g);
    // A node on the border of two regions counts in both. In the plane regions 1 and 2 have four
    // nodes each, which makes 8, while the two nodes that belong to region 0 alone are left out.
    EXPECT_EQ(g->nelem[gRNode], r.rnodes) << r.name;
    std::vector<int> sorted = r.regions;
    std::sort(sorted.begin(), sorted.end());
    Ptr<Grid> q = gPartitionQD(g, 2);
    EXPECT_EQ(values(gCellRegions(q)), sorted) << r.name;
    EXPECT_EQ(values(gBFaceRegions(q)).size(), values(gBFaceRegions(g)).size()) << r.name;
  }
}

TEST(Domain2d, ZonesHoldAtMostTheZoneSize) {
  Ptr<Domain2d> d = createDomain2d(createCoordList(21, 0, 1), createCoordList(11, 0, 1));
  Ptr<Grid> g = d->getGrid();
  std::vector<int> const z = values(g->zone_cells);
  // 20 * 10 rectangles of two triangles are 400 cells, and the last entry is one past them.
  ASSERT_EQ(z.back(), 401);
  for (size_t k = 1; k < z.size(); ++k) EXPECT_LE(z[k] - z[k - 1], 256);
  std::vector<int> const z100 = values(d->getGrid(MaskList::SELECT_FIRST, 100)->zone_cells);
  // Four zones of 100 cells need five bounds, so the zones must be filled completely here.
  EXPECT_EQ(z100.size(), 5u);
}

struct ListRefusal {
  char const* name;
  // A function, so that the domain is built inside the running test, while its output is captured,
  // and not when the table is initialised.
  std::function<bool()> make;
  char const* message;
};

void PrintTo(ListRefusal const& c, std::ostream* os) { *os << c.name; }

// The number in a message is the position of the refused list, from 1. In z_against_x the first
// two lists both descend, so only the third is at fault. The infinite list does ascend, so the
// order alone would not refuse it.
ListRefusal const list_refusals[] = {
    {"single_value", [] { return (bool)createDomain1d(dlist({1})); }, "coordinate list 1 has fewer than two values"},
    {"empty_y", [] { return (bool)createDomain2d(dlist({0, 1}), dlist({})); },
     "coordinate list 2 has fewer than two values"},
    {"y_against_x", [] { return (bool)createDomain2d(dlist({0, 1}), dlist({1, 0})); },
     "coordinate list 2 runs against the first"},
    {"z_against_x", [] { return (bool)createDomain3d(dlist({1, 0}), dlist({1, 0}), dlist({0, 1})); },
     "coordinate list 3 runs against the first"},
    {"turning_back", [] { return (bool)createDomain2d(dlist({0, 1, 0.5, 2}), dlist({0, 1})); },
     "coordinate list 1 is not strictly monotonic or not finite"},
    {"repeated_value", [] { return (bool)createDomain2d(dlist({0, 1}), dlist({0, 1, 1, 2})); },
     "coordinate list 2 is not strictly monotonic or not finite"},
    {"descending_then_up", [] { return (bool)createDomain1d(dlist({3, 2, 2.5})); },
     "coordinate list 1 is not strictly monotonic or not finite"},
    {"not_a_number", [] { return (bool)createDomain3d(dlist({0, 1}), dlist({0, 1}), dlist({0, std::nan(""), 2})); },
     "coordinate list 3 is not strictly monotonic or not finite"},
    {"infinite", [] { return (bool)createDomain1d(dlist({0, 1, HUGE_VAL})); },
     "coordinate list 1 is not strictly monotonic or not finite"},
};

class DomainRefusal : public ::testing::TestWithParam<ListRefusal> {};

TEST_P(DomainRefusal, BuildsNoDomain) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool const made = GetParam().make();
  // Capturing ends before the expectations, so their own failure text still reaches the console.
  // The two streams are joined because the test does not depend on which one carries the message.
  std::string const out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_FALSE(made);
  EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, DomainRefusal, ::testing::ValuesIn(list_refusals),
                         [](::testing::TestParamInfo<ListRefusal> const& i) { return std::string(i.param.name); });

}  // namespace
