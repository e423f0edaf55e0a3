// Triangle bisection and coarsening: the worked examples with their exact
// rows and output lines, the labelling, the closure cases, the coarsening
// cases, and a seeded adaptive run checked by an independent side count.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "grid/bisection.h"
#include "grid/bisection_2d.h"
#include "grid/tests/bisection_check.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

Ptr<Grid> tri_grid(std::vector<std::vector<double>> const& x, Rows const& cells, Rows const& faces,
                   std::vector<int> cregions = {}, std::vector<int> fregions = {}) {
  if (cregions.empty()) cregions.assign(cells.size(), 1);
  if (fregions.empty()) fregions.assign(faces.size(), 1);
  return gCreate(da2(x, 2), ia2(cells, 3), ia1(cregions), ia2(faces, 2), ia1(fregions));
}

// The labelled triangle (1,2,3): node 1 faces the longest side 2-3.
Ptr<Grid> one_triangle() {
  return tri_grid({{0, 1}, {-1, 0}, {1, 0}}, {{1, 2, 3}}, {{1, 2}, {2, 3}, {3, 1}});
}

// The unit square cut along 1-3; both cells have 1-3 as their base.
Ptr<Grid> square() {
  return tri_grid({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 3, 1}, {4, 1, 3}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
}

template <class F>
std::string output_of(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

std::vector<std::vector<double>> coords(Ptr<Grid> const& g) { return mesh_of(g).x; }

}  // namespace

TEST(Bisection2D, CounterFormWorkedExampleTwoLevels) {
  Ptr<Grid> g = one_triangle();
  Ptr<IArray1> bisec = ia1({2});
  Ptr<Grid> r;
  std::string out = output_of([&] { r = gBisection2D(g, bisec); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(rows_of(gCellNodes(r)), (Rows{{5, 4, 1}, {6, 4, 3}, {5, 2, 4}, {6, 1, 4}}));
  EXPECT_EQ(mesh_of(r).faces, (Rows{{2, 5}, {3, 4}, {1, 6}, {4, 2}, {5, 1}, {6, 3}}));
  EXPECT_EQ(values(bisec), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(coords(r)[3], (std::vector<double>{0, 0}));
  EXPECT_EQ(coords(r)[4], (std::vector<double>{-0.5, 0.5}));
  EXPECT_EQ(coords(r)[5], (std::vector<double>{0.5, 0.5}));
  // The input keeps its rows.
  EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{1, 2, 3}}));
}

TEST(Bisection2D, ListFormFirstLevelAndBannerLines) {
  Ptr<Grid> g = one_triangle();
  Ptr<Grid> r;
  std::string out = output_of([&] { r = gBisection2D(g, ia1({1}), 0); });
  EXPECT_EQ(out,
            ">>> ----------- gBisection2D()  BEGIN      1 Cells      3 Nodes---------\n"
            "<<< ----------- gBisection2D()   END       2 Cells      4 Nodes---------\n");
  EXPECT_EQ(rows_of(gCellNodes(r)), (Rows{{4, 1, 2}, {4, 3, 1}}));
  EXPECT_EQ(mesh_of(r).faces, (Rows{{1, 2}, {3, 4}, {3, 1}, {4, 2}}));
}

TEST(Bisection2D, LabellingFromBothOrders) {
  for (Rows cells : {Rows{{1, 2, 3}}, Rows{{1, 3, 2}}}) {
    Ptr<Grid> g = tri_grid({{0, 0}, {2, 0}, {1, 5}}, cells, {{1, 2}, {2, 3}, {3, 1}});
    labelTriangulation2D(g);
    EXPECT_EQ(rows_of(gCellNodes(g)), (Rows{{2, 3, 1}})) << "from " << cells[0][1] << cells[0][2];
  }
}

// A cell list, the rows and the node count after one level on the square.
struct ListCase {
  const char* name;
  std::vector<int> list;
  int flag;
  Rows cells;
  int nodes;
};
void PrintTo(ListCase const& c, std::ostream* os) { *os << c.name; }

class Bisection2DList : public testing::TestWithParam<ListCase> {};

TEST_P(Bisection2DList, RowsAndNodes) {
  ListCase const& c = GetParam();
  Ptr<Grid> r;
  output_of([&] { r = gBisection2D(square(), ia1(c.list), c.flag); });
  EXPECT_EQ(rows_of(gCellNodes(r)), c.cells);
  EXPECT_EQ(r->coord->nrow(), c.nodes);
  EXPECT_EQ(conformity(mesh_of(r)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bisection2DList,
    testing::Values(
        // Both cells share their base: one new node, four cells.
        ListCase{"shared_base_one_listed", {1}, 0, {{5, 2, 3}, {5, 4, 1}, {5, 1, 2}, {5, 3, 4}}, 5},
        ListCase{"cell_listed_twice", {1, 1}, 0, {{5, 2, 3}, {5, 4, 1}, {5, 1, 2}, {5, 3, 4}}, 5},
        ListCase{"node_mode", {2}, 1, {{5, 2, 3}, {5, 4, 1}, {5, 1, 2}, {5, 3, 4}}, 5},
        ListCase{"empty_list", {}, 0, {{2, 3, 1}, {4, 1, 3}}, 4}),
    [](testing::TestParamInfo<ListCase> const& i) { return std::string(i.param.name); });

TEST(Bisection2D, WalkCrossesIntoNeighbourWhoseBaseDiffers) {
  // Cell 2 has 1-3 as its left side and 3-4 as its base: listing cell 1
  // marks 1-3, the walk goes on to mark 3-4, and cell 2 is divided twice.
  Ptr<Grid> g = tri_grid({{0, 0}, {2, 0}, {2, 2}, {0, 3}}, {{2, 3, 1}, {1, 3, 4}},
                         {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  Ptr<Grid> r;
  output_of([&] { r = gBisection2D(g, ia1({1}), 0); });
  EXPECT_EQ(r->coord->nrow(), 6);
  EXPECT_EQ(gCellNodes(r)->nrow(), 5);
  Mesh m = mesh_of(r);
  EXPECT_EQ(conformity(m), "");
  expect_same_measures(region_measures(mesh_of(g)), region_measures(m));
}

TEST(Bisection2D, ConformityOnlyChildrenCarryMinusOne) {
  Ptr<Grid> g = square();
  Ptr<IArray1> bisec = ia1({1, 0});
  Ptr<Grid> r = gBisection2D(g, bisec);
  EXPECT_EQ(values(bisec), (std::vector<int>{0, -1, 0, -1}));
  EXPECT_EQ(gCellNodes(r)->nrow(), 4);
}

TEST(Bisection2D, RefusalsReturnTheInputGrid) {
  Ptr<Grid> g = square();
  Ptr<IArray1> bisec = ia1({1});
  Ptr<Grid> r;
  std::string out = output_of([&] { r = gBisection2D(g, bisec); });
  EXPECT_EQ(out, "bisec must be as log as CellNodes. Maybe you want to take a look at gBisection2D(g_in,bisec,flag) as well.\n");
  EXPECT_EQ(r.get(), g.get());
  EXPECT_EQ(values(bisec), (std::vector<int>{1}));
  out = output_of([&] { r = gBisection2D(g, ia1({1}), 2); });
  EXPECT_NE(out.find("BEGIN"), std::string::npos);
  EXPECT_NE(out.find("Please enter 0 or 1 as flag.\n"), std::string::npos);
  EXPECT_EQ(out.find("END"), std::string::npos);
  EXPECT_EQ(r.get(), g.get());
}

TEST(Bisection2D, TetrahedralGridsAreRefused) {
  ReportCatcher errors({"grid"});
  Ptr<Grid> t = closed_grid(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3), {{1, 2, 3, 4}}, {1}, 250);
  Ptr<IArray1> bisec = ia1({1});
  EXPECT_EQ(gBisection2D(t, bisec, 0).get(), t.get());
  EXPECT_EQ(gBisection2D(t, bisec).get(), t.get());
  EXPECT_EQ(gCoarsening2D(t, bisec, 0, 0).get(), t.get());
  EXPECT_NE(errors.messages.find("gBisection2D: a grid of triangles in the plane is needed"), std::string::npos);
  EXPECT_NE(errors.messages.find("gCoarsening2D: a grid of triangles in the plane is needed"), std::string::npos);
}

TEST(Bisection2D, BoundaryFaceStoredEitherWaySplitsTheSame) {
  // Face 2-3 stored as (3,2): still the halves (n3, m) and (m, n2).
  Ptr<Grid> g = tri_grid({{0, 1}, {-1, 0}, {1, 0}}, {{1, 2, 3}}, {{1, 2}, {3, 2}, {3, 1}}, {}, {1, 7, 1});
  Ptr<Grid> r;
  output_of([&] { r = gBisection2D(g, ia1({1}), 0); });
  Mesh m = mesh_of(r);
  EXPECT_EQ(m.faces, (Rows{{1, 2}, {3, 4}, {3, 1}, {4, 2}}));
  EXPECT_EQ(m.fregions, (std::vector<int>{1, 7, 1, 7}));
}

// ---- coarsening ---------------------------------------------------------

namespace {

// The first level of the worked example.
Ptr<Grid> first_level() {
  return tri_grid({{0, 1}, {-1, 0}, {1, 0}, {0, 0}}, {{4, 1, 2}, {4, 3, 1}}, {{1, 2}, {3, 4}, {3, 1}, {4, 2}});
}

}  // namespace

TEST(Coarsening, WorkedExampleMergesTheSiblings) {
  Ptr<Grid> r;
  std::string out = output_of([&] { r = gCoarsening2D(first_level(), ia1({4}), 1, 1); });
  EXPECT_EQ(out,
            "<<< ----------- gCoarsening2D() BEGIN      2 Cells      4 Nodes---------\n"
            "<<< ----------- gCoarsening2D()  END       1 Cells      3 Nodes---------\n");
  EXPECT_EQ(rows_of(gCellNodes(r)), (Rows{{1, 2, 3}}));
  EXPECT_EQ(mesh_of(r).faces, (Rows{{1, 2}, {3, 2}, {3, 1}}));
  EXPECT_EQ(r->coord->nrow(), 3);
}

TEST(Coarsening, CoarseCellsAreNeverExamined) {
  Ptr<Grid> g = first_level(), r;
  output_of([&] { r = gCoarsening2D(g, ia1({4}), 1, 2); });
  Mesh a = mesh_of(g), b = mesh_of(r);
  EXPECT_EQ(b.cells, a.cells);
  EXPECT_EQ(b.faces, a.faces);
  EXPECT_EQ(b.x, a.x);
}

TEST(Coarsening, InteriorNodeOfValenceFourMergesTwoPairs) {
  Ptr<Grid> fine, r;
  output_of([&] {
    fine = gBisection2D(square(), ia1({1}), 0);
    r = gCoarsening2D(fine, ia1({3, 4}), 0, 2);
  });
  EXPECT_EQ(rows_of(gCellNodes(r)), (Rows{{2, 3, 1}, {4, 1, 3}}));
  EXPECT_EQ(mesh_of(r).faces, mesh_of(square()).faces);
}

TEST(Coarsening, OlderNodeGoesAndTheNewestTakesItsNumber) {
  // Two separate triangles: the second is refined first (node 7), then the
  // first (node 8); removing node 7 gives its number to node 8.
  Ptr<Grid> g = tri_grid({{0, 1}, {-1, 0}, {1, 0}, {10, 1}, {9, 0}, {11, 0}}, {{1, 2, 3}, {4, 5, 6}},
                         {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}});
  Ptr<Grid> g1, g2, r;
  output_of([&] {
    g1 = gBisection2D(g, ia1({2}), 0);
    g2 = gBisection2D(g1, ia1({1}), 0);
    r = gCoarsening2D(g2, ia1({7}), 1, 2);
  });
  EXPECT_EQ(rows_of(gCellNodes(g2)), (Rows{{8, 1, 2}, {7, 4, 5}, {7, 6, 4}, {8, 3, 1}}));
  EXPECT_EQ(rows_of(gCellNodes(r)), (Rows{{7, 1, 2}, {4, 5, 6}, {7, 3, 1}}));
  EXPECT_EQ(coords(r)[6], (std::vector<double>{0, 0}));
  EXPECT_EQ(r->coord->nrow(), 7);
  EXPECT_EQ(conformity(mesh_of(r)), "");
  // The merged halves keep the first half's row; the last face fills the
  // deleted row and is renumbered with its node.
  EXPECT_EQ(mesh_of(r).faces, (Rows{{1, 2}, {3, 7}, {3, 1}, {4, 5}, {6, 5}, {6, 4}, {7, 2}}));
}

// A grid that a merge cannot take back, and why.
struct StuckCase {
  const char* name;
  Rows cells;
  Rows faces;
};
void PrintTo(StuckCase const& c, std::ostream* os) { *os << c.name; }

class CoarseningStuck : public testing::TestWithParam<StuckCase> {};

TEST_P(CoarseningStuck, NodeStaysAndNothingIsHalfMerged) {
  StuckCase const& c = GetParam();
  Ptr<Grid> g = tri_grid({{0, 1}, {-1, 0}, {1, 0}, {0, 0}, {-0.5, 0.5}}, c.cells, c.faces), r;
  std::string out = output_of([&] { r = gCoarsening2D(g, ia1({4}), 1, 0); });
  EXPECT_EQ(out.find("Fehler"), std::string::npos);
  EXPECT_EQ(mesh_of(r).cells, c.cells);
  EXPECT_EQ(mesh_of(r).faces, c.faces);
  EXPECT_EQ(r->coord->nrow(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoarseningStuck,
    testing::Values(
        // Node 4 lies on one boundary face only.
        StuckCase{"one_boundary_face", {{4, 1, 2}, {4, 3, 1}}, {{1, 2}, {3, 4}, {3, 1}}},
        // The lower cell's left side lies on the boundary: no cell across.
        StuckCase{"no_cell_across_left_side", {{4, 3, 1}, {4, 1, 2}}, {{1, 2}, {3, 4}, {3, 1}, {4, 2}}},
        // A child of node 4 was bisected again: node 4 has valence 3.
        StuckCase{"valence_three", {{5, 4, 1}, {4, 3, 1}, {5, 2, 4}}, {{2, 5}, {3, 4}, {3, 1}, {4, 2}, {5, 1}}}),
    [](testing::TestParamInfo<StuckCase> const& i) { return std::string(i.param.name); });

TEST(Coarsening, RemoveOldNodesFillsHolesFromTheEnd) {
  Ptr<DArray2> x = da2({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 2);
  Ptr<IArray2> cells = ia2({{1, 5, 3}}, 3), faces = ia2({{5, 3}}, 2);
  removeOldNodes(x, cells, faces);
  EXPECT_EQ(rows_of(cells), (Rows{{1, 2, 3}}));
  EXPECT_EQ(rows_of(faces), (Rows{{2, 3}}));
  EXPECT_EQ(x->nrow(), 3);
  EXPECT_EQ((*x)(2, 1), 4.0);
}

TEST(Coarsening, NodeToCoarsenCountsListedCellsWithThatFirstNode) {
  Ptr<IArray2> cells = ia2({{4, 1, 2}, {4, 3, 1}, {1, 2, 3}}, 3);
  EXPECT_EQ(NodeToCoarsen(cells, 4, 2, ia1({1, 2, 3})), 1);
  EXPECT_EQ(NodeToCoarsen(cells, 4, 2, ia1({1, 3})), 0);
  EXPECT_EQ(NodeToCoarsen(cells, 4, 0, ia1({1, 2})), 0);
}

// ---- seeded adaptive run ---------------------------------------------------

namespace {

// An L of unit squares ([0,2]^2 without [1,2]^2) at spacing 1/4, each square
// cut in two; cells left of x = 1 are region 1, the others 2; boundary
// faces on y = 0 are region 1, the others 2; with `interface`, the line
// x = 1 between the regions (below y = 1) carries faces of region 5 too.
Ptr<Grid> l_shape(bool interface = false) {
  int const n = 8;
  std::vector<std::vector<double>> x;
  std::map<std::pair<int, int>, int> id;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      if (i <= n / 2 || j <= n / 2) {
        x.push_back({i * 0.25, j * 0.25});
        id[{i, j}] = (int)x.size();
      }
  Rows cells;
  std::vector<int> reg;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (i >= n / 2 && j >= n / 2) continue;
      int const a = id[{i, j}], b = id[{i + 1, j}], c = id[{i + 1, j + 1}], d = id[{i, j + 1}];
      cells.push_back({a, b, c});
      cells.push_back({a, c, d});
      reg.push_back(i < n / 2 ? 1 : 2);
      reg.push_back(i < n / 2 ? 1 : 2);
    }
  Rows faces;
  std::vector<int> freg;
  for (auto const& s : face_count(cells))
    if (s.second == 1) {
      faces.push_back(s.first);
      bool const bottom = x[(size_t)s.first[0] - 1][1] == 0 && x[(size_t)s.first[1] - 1][1] == 0;
      freg.push_back(bottom ? 1 : 2);
    }
  for (int j = 0; interface && j < n / 2; ++j) {
    faces.push_back({id[{n / 2, j}], id[{n / 2, j + 1}]});
    freg.push_back(5);
  }
  return tri_grid(x, cells, faces, reg, freg);
}

// Six refinements under a bump that moves along the L, then coarsening
// until nothing changes; every grid is checked. Returns the last grid and
// the finest one.
Ptr<Grid> adaptive_run(bool check, Ptr<Grid>* finest = nullptr, bool interface = false) {
  Ptr<Grid> g = l_shape(interface);
  gBisectionPrepare(g);
  Ptr<BisectionExt> ext = g->get_extension<BisectionExt>();
  Mesh const m0 = mesh_of(g);
  auto const areas = region_measures(m0), lengths = boundary_measures(m0);
  auto verify = [&](Ptr<Grid> const& h) {
    if (!check) return;
    Mesh m = mesh_of(h);
    ASSERT_EQ(conformity(m, interface), "");
    EXPECT_EQ(negative_cells(m), 0);
    expect_same_measures(areas, region_measures(m));
    expect_same_measures(lengths, boundary_measures(m));
    EXPECT_GE((int)m.cells.size(), ext->ncells_prepared);
    Ptr<BisectionExt> e = h->get_extension<BisectionExt>();
    ASSERT_TRUE(e.get() == ext.get());
    EXPECT_EQ(e->nnodes_prepared, (int)m0.x.size());
    EXPECT_EQ(e->ncells_prepared, (int)m0.cells.size());
  };
  for (int round = 0; round < 6; ++round) {
    double const cx = 0.2 + 0.3 * round, cy = round < 3 ? 1.6 - 0.4 * round : 0.3;
    Ptr<DArray1> ind = da1Create(g->coord->nrow());
    for (int i = 1; i <= g->coord->nrow(); ++i) {
      double const dx = (*g->coord)(i, 1) - cx, dy = (*g->coord)(i, 2) - cy;
      (*ind)(i) = std::exp(-(dx * dx + dy * dy) / 0.08);
    }
    g = gBisection(g, ind, 1.0, true, false, 0.0, 0.3, round % 2, 0, 0, 0, 0);
    verify(g);
  }
  if (finest) *finest = g;
  for (int k = 0; k < 50; ++k) {
    int const before = gCellNodes(g)->nrow();
    Ptr<DArray1> zero = da1Create(g->coord->nrow());
    zero->set0();
    g = gBisection(g, zero, 1.0, false, true, 0.5, 2.0, k % 2, 0.0, 0.0, 0.0, 0.0);
    verify(g);
    if (gCellNodes(g)->nrow() == before) break;
  }
  return g;
}

}  // namespace

TEST(Bisection2DProperty, MovingBumpRefinesThenCoarseningTakesItBack) {
  Ptr<Grid> g;
  std::string out = output_of([&] { g = adaptive_run(true); });
  Mesh m = mesh_of(g), m0 = mesh_of(l_shape());
  EXPECT_EQ(m.cells.size(), m0.cells.size());
  EXPECT_EQ(m.x.size(), m0.x.size());
}

// The same along an interface: the faces between the regions are split
// with their cells and merged back with them, so coarsening returns the
// prepared grid's cells, nodes and faces there as everywhere else.
TEST(Bisection2DProperty, CoarseningTakesBackRefinementAlongAnInterface) {
  Ptr<Grid> g, fine;
  output_of([&] { g = adaptive_run(true, &fine, true); });
  Ptr<Grid> g0 = l_shape(true);
  output_of([&] { gBisectionPrepare(g0); });
  Mesh m = mesh_of(g), m0 = mesh_of(g0), mf = mesh_of(fine);
  EXPECT_GT(mf.faces.size(), m0.faces.size());
  EXPECT_EQ(m.cells.size(), m0.cells.size());
  EXPECT_EQ(m.x.size(), m0.x.size());
  EXPECT_EQ(m.faces.size(), m0.faces.size());
  std::set<std::vector<double>> x(m.x.begin(), m.x.end()), x0(m0.x.begin(), m0.x.end());
  EXPECT_EQ(x, x0);
}

TEST(Bisection2DProperty, RerunsAreIdentical) {
  Ptr<Grid> a, b, fa, fb;
  output_of([&] {
    a = adaptive_run(false, &fa);
    b = adaptive_run(false, &fb);
  });
  EXPECT_GT(gCellNodes(fa)->nrow(), 2 * gCellNodes(a)->nrow());
  for (auto const& p : {std::make_pair(a, b), std::make_pair(fa, fb)}) {
    Mesh ma = mesh_of(p.first), mb = mesh_of(p.second);
    EXPECT_EQ(ma.cells, mb.cells);
    EXPECT_EQ(ma.faces, mb.faces);
    EXPECT_EQ(ma.x, mb.x);
    EXPECT_EQ(ma.cregions, mb.cregions);
    EXPECT_EQ(ma.fregions, mb.fregions);
  }
}
