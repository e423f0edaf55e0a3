// The bisection driver: preparation once per grid, the thresholds in cell
// and node mode, the coarsening gates and the refusals, as a table of
// cases on a labelled triangle grid and a tetrahedral grid.
#include <gtest/gtest.h>

#include <string>

#include "grid/bisection.h"
#include "grid/bisection_3d.h"
#include "grid/tests/bisection_check.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

template <class F>
std::string output_of(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

// Two triangles on the unit square sharing their base 1-3.
Ptr<Grid> square() {
  return gCreate(da2({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), ia2({{2, 3, 1}, {4, 1, 3}}, 3), ia1({1, 1}),
                 ia2({{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 2), ia1({1, 1, 1, 1}));
}

Ptr<Grid> one_tet() {
  return closed_grid(da2({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}}, 3), {{1, 2, 3, 4}}, {1}, 250);
}

Ptr<DArray1> indicator(std::vector<double> const& v) {
  Ptr<DArray1> a = da1Create((int)v.size());
  for (size_t k = 0; k < v.size(); ++k) (*a)((int)k + 1) = v[k];
  return a;
}

}  // namespace

struct DriverCase {
  const char* name;
  int dim;                  // 2: the square, refined once to 4 cells first; 3: one tetrahedron
  std::vector<double> ind;  // per node of the grid handed to gBisection
  bool refine, coarsen;
  double coarsen_factor, refine_factor;
  int flag;
  double share1, share2, growth1, growth2;
  bool same;  // the input grid object comes back
  int cells;  // cells of the result
};
void PrintTo(DriverCase const& c, std::ostream* os) { *os << c.name; }

class BisectionDriver : public testing::TestWithParam<DriverCase> {};

TEST_P(BisectionDriver, Case) {
  DriverCase const& c = GetParam();
  Ptr<Grid> g = c.dim == 2 ? square() : one_tet();
  Ptr<Grid> r;
  output_of([&] {
    gBisectionPrepare(g);
    if (c.dim == 2) g = gBisection(g, indicator({1, 1, 1, 1}), 1.0, true, false, 0, 0.5, 0, 0, 0, 0, 0);
    r = gBisection(g, indicator(c.ind), 1.0, c.refine, c.coarsen, c.coarsen_factor, c.refine_factor, c.flag,
                   c.share1, c.share2, c.growth1, c.growth2);
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(r.get() == g.get(), c.same);
  EXPECT_EQ(gCellNodes(r)->nrow(), c.cells);
  EXPECT_EQ(conformity(mesh_of(r)), "");
  EXPECT_TRUE(r->get_extension<BisectionExt>().get() == g->get_extension<BisectionExt>().get());
}

// The 2-D grid handed over has 4 cells and 5 nodes (prepared: 2 cells, 4
// nodes); the 3-D one 2 cells and 5 nodes (prepared: 1 cell, 4 nodes).
INSTANTIATE_TEST_SUITE_P(
    Cases, BisectionDriver,
    testing::Values(
        DriverCase{"nothing_enabled_2d", 2, {0, 0, 0, 0, 0}, false, false, 1, 1, 0, 0, 0, 0, 0, true, 4},
        DriverCase{"nothing_enabled_3d", 3, {0, 0, 0, 0, 0}, false, false, 1, 1, 0, 0, 0, 0, 0, true, 2},
        // The fourth value 0.0 exceeds a negative threshold: every triangle.
        DriverCase{"negative_threshold_refines_all", 2, {-5, -5, -5, -5, -5}, true, false, 0, -1, 0, 0, 0, 0, 0,
                   false, 8},
        DriverCase{"node_mode_one_node", 2, {0, 0, 0, 0, 9}, true, false, 0, 1, 1, 0, 0, 0, 0, false, 8},
        DriverCase{"threshold_is_strict", 2, {1, 1, 1, 1, 1}, true, false, 0, 1, 0, 0, 0, 0, 0, true, 4},
        // Gate open: the centre goes again after refining nothing.
        DriverCase{"coarsen_gate_open", 2, {0, 0, 0, 0, 0}, true, true, 0.5, 1, 1, 0, 0, 0, 0, false, 2},
        // Cell mode: N = 4 cells equals 2 prepared cells x growth 2, and the
        // strict gate stays shut; just below 2 it opens.
        DriverCase{"gate_compares_strictly", 2, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 0, 0, 0, 2, 2, true, 4},
        DriverCase{"gate_opens_above_growth", 2, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 0, 0, 0, 1.9, 2, false, 2},
        // Only the second clause holds: the share of the first is too high.
        DriverCase{"gate_second_clause", 2, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 0, 2, 0, 0, 1.5, false, 2},
        // Node mode compares with the prepared nodes: 5 > 4 x 1.2.
        DriverCase{"gate_node_mode", 2, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 1, 0, 0, 1.2, 1.2, false, 2},
        DriverCase{"gate_node_mode_shut", 2, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 1, 0, 0, 1.25, 1.25, true, 4},
        DriverCase{"three_d_never_coarsened", 3, {0, 0, 0, 0, 0}, false, true, 0.5, 1, 0, 0, 0, 0, 0, true, 2},
        DriverCase{"three_d_cell_mode", 3, {0, 0, 0, 9, 0}, true, true, 0.5, 1, 0, 0, 0, 0, 0, false, 4}),
    [](testing::TestParamInfo<DriverCase> const& i) { return std::string(i.param.name); });

TEST(BisectionDriverCells, OneTriangleInBothLists) {
  // Cell mode: a triangle with a value above and one below goes in both
  // lists; refined at node 5 first, the coarsening then finds 5 in a
  // child that is now split again and keeps it.
  Ptr<Grid> g = square(), r;
  std::string out = output_of([&] {
    gBisectionPrepare(g);
    r = gBisection(g, indicator({9, 0.5, 0.5, 0.5}), 1.0, true, true, 0.6, 1.0, 0, 0, 0, 0, 0);
  });
  EXPECT_NE(out.find("gBisection2D()   END"), std::string::npos);
  EXPECT_NE(out.find("gCoarsening2D()  END"), std::string::npos);
  EXPECT_EQ(conformity(mesh_of(r)), "");
}

TEST(BisectionDriverRefusals, UnpreparedGridWrongFlagShortIndicatorOtherDimension) {
  ReportCatcher errors({"grid"});
  Ptr<Grid> g = square();
  EXPECT_FALSE(gBisection(g, indicator({0, 0, 0, 0}), 1, true, false, 0, 1, 0, 0, 0, 0, 0));
  EXPECT_NE(errors.messages.find("missing call of gBisectionPrepare()"), std::string::npos);
  gBisectionPrepare(g);
  errors.messages.clear();
  Ptr<Grid> r;
  std::string out = output_of([&] { r = gBisection(g, indicator({9, 9, 9, 9}), 1, true, false, 0, 1, 2, 0, 0, 0, 0); });
  EXPECT_EQ(out.rfind("Please enter 0 or 1 as flag.\n", 0), 0u);
  EXPECT_EQ(r.get(), g.get());
  EXPECT_NE(errors.messages.find("flag 2"), std::string::npos);
  errors.messages.clear();
  r = gBisection(g, indicator({9, 9, 9}), 1, true, false, 0, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(r.get(), g.get());
  EXPECT_NE(errors.messages.find("the indicator has 3 values for 4 nodes"), std::string::npos);
  errors.messages.clear();
  Ptr<Grid> line = gCreate(da2({{0}, {1}}, 1), ia2({{1, 2}}, 2), ia1({1}), ia2({{1}, {2}}, 1), ia1({1, 1}));
  gBisectionPrepare(line);
  EXPECT_NE(errors.messages.find("space dimension 2 or 3, not 1"), std::string::npos);
  EXPECT_FALSE(line->get_extension<BisectionExt>());
}

TEST(BisectionDriverPrepare, OnceAndTetrahedraBisectedUniformly) {
  Ptr<Grid> g = one_tet();
  output_of([&] { gBisectionPrepare(g); });
  Ptr<BisectionExt> e = g->get_extension<BisectionExt>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ncells_prepared, 1);
  EXPECT_EQ(e->nnodes_prepared, 4);
  EXPECT_EQ(gCellNodes(g)->nrow(), 2);
  Ptr<Grid> before = g;
  std::string out = output_of([&] { gBisectionPrepare(g); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(g.get(), before.get());
  // A second preparation of a triangle grid does not label again.
  Ptr<Grid> t = square();
  gBisectionPrepare(t);
  (*gCellNodes(t))(1, 1) = 3, (*gCellNodes(t))(1, 2) = 1, (*gCellNodes(t))(1, 3) = 2;
  gBisectionPrepare(t);
  EXPECT_EQ(rows_of(gCellNodes(t))[0], (std::vector<int>{3, 1, 2}));
}
