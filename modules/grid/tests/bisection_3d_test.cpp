// Tetrahedral bisection: one cell, equal edges, the closure across a shared
// face, empty and invalid lists, node mode, the label extension and its
// copy, cells that cannot be bisected, and a seeded run on a box checked by
// an independent count of faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid/bisection.h"
#include "grid/bisection_3d.h"
#include "grid/gridfaces.h"
#include "grid/tests/bisection_check.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

template <class F>
std::string output_of(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

Ptr<Grid> tet_grid(std::vector<std::vector<double>> const& x, Rows const& cells, std::vector<int> regions = {}) {
  if (regions.empty()) regions.assign(cells.size(), 1);
  return closed_grid(da2(x, 3), cells, regions, 250);
}

Ptr<Grid> one_tet() { return tet_grid({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}}, {{1, 2, 3, 4}}); }

// Two tetrahedra on the face (1,2,3); 1-2 is the longest edge of both.
Ptr<Grid> two_tets() {
  return tet_grid({{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 0.5, 1}, {2, 0.5, -1}}, {{1, 2, 3, 4}, {1, 2, 3, 5}});
}

Rows labels_of(Ptr<Grid> const& g) { return rows_of(g->get_extension<Bisection3dExt>()->labels); }

}  // namespace

TEST(Bisection3D, OneTetrahedronTwoChildrenSixFaces) {
  Ptr<Grid> g = one_tet(), in = g;
  std::string out = output_of([&] { gBisection3D(g, ia1({1}), 0); });
  EXPECT_EQ(out,
            ">>> ---------- gBisection3D() BEGIN -      1 Cells      4 Nodes ---------\n"
            "<<< ---------- gBisection3D()  END  -      2 Cells      5 Nodes ---------\n");
  Mesh m = mesh_of(g);
  EXPECT_EQ(m.cells.size(), 2u);
  EXPECT_EQ(m.x.size(), 5u);
  EXPECT_EQ(m.faces.size(), 6u);
  // The longest edge 2-3 is halved.
  EXPECT_EQ(m.x[4], (std::vector<double>{1.5, 1, 0}));
  EXPECT_EQ(conformity(m), "");
  expect_same_measures(region_measures(mesh_of(in)), region_measures(m));
  expect_same_measures(boundary_measures(mesh_of(in)), boundary_measures(m));
  // The input grid keeps its rows.
  EXPECT_EQ(mesh_of(in).cells, (Rows{{1, 2, 3, 4}}));
}

TEST(Bisection3D, EqualEdgesTakeTheEdgeOfTheLowestNodesAndTypeOne) {
  // A regular tetrahedron whose row does not start with its lowest nodes:
  // equal lengths go by node numbers, so the refinement edge is 1-2 and
  // the face labels name 1-3 and 2-3, whatever the order of the row. The
  // row becomes (1, 2, 4, 3), the positive order: labels (3, 5), planar.
  // Both children of the table's rows (P,S,R,M) and (S,Q,R,M) are of the
  // other hand and come out as (P,S,M,R) and (S,Q,M,R), marked alike.
  Ptr<Grid> g = tet_grid({{0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}, {{3, 4, 2, 1}});
  int const p = 1, q = 2;
  output_of([&] { gBisection3D(g, ia1({1}), 0); });
  EXPECT_EQ(labels_of(g), (Rows{{3, 5, 1}, {3, 5, 1}}));
  Mesh m = mesh_of(g);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(m.x[4][(size_t)k], 0.5 * (m.x[(size_t)p - 1][(size_t)k] + m.x[(size_t)q - 1][(size_t)k]));
  EXPECT_EQ(m.cells, (Rows{{3, 2, 5, 4}, {1, 3, 5, 4}}));
  EXPECT_EQ(m.cells[1][0], p);
  EXPECT_EQ(m.cells[0][1], q);
  EXPECT_EQ(negative_cells(m), 0);
  EXPECT_EQ(conformity(m), "");
}

TEST(Bisection3D, ClosureBisectsTheNeighbourAtTheSameMidpoint) {
  Ptr<Grid> g = two_tets();
  output_of([&] { gBisection3D(g, ia1({1}), 0); });
  Mesh m = mesh_of(g);
  EXPECT_EQ(m.cells.size(), 4u);
  EXPECT_EQ(m.x.size(), 6u);
  EXPECT_EQ(conformity(m), "");
}

TEST(Bisection3D, EmptyListAndInvalidFlagKeepTheGrid) {
  for (int flag : {0, 7}) {
    Ptr<Grid> g = two_tets(), in = g;
    std::string out = output_of([&] { gBisection3D(g, flag == 0 ? ia1({}) : ia1({1}), flag); });
    EXPECT_NE(out.find("BEGIN -      2 Cells      5 Nodes"), std::string::npos);
    EXPECT_NE(out.find("END  -      2 Cells      5 Nodes"), std::string::npos);
    EXPECT_EQ(mesh_of(g).cells, mesh_of(in).cells);
    EXPECT_EQ(mesh_of(g).faces, mesh_of(in).faces);
    EXPECT_EQ(labels_of(g), (Rows{{0, 0, 0}, {0, 0, 0}})) << flag;
  }
}

TEST(Bisection3D, NodeModeBisectsEveryCellAtTheNode) {
  BoxCells b = box_cells(1);
  Ptr<Grid> g = closed_grid(b.coord, b.cells, b.regions, 250);
  std::string out = output_of([&] { gBisection3D(g, ia1({1}), 1); });
  EXPECT_EQ(out.find("wrong label"), std::string::npos);
  Mesh m = mesh_of(g);
  EXPECT_EQ(conformity(m), "");
  for (auto const& c : m.cells) EXPECT_NE(c.size(), 0u);
  // All six cells hold the corner node 1 and are refined.
  EXPECT_GE(m.cells.size(), 12u);
}

TEST(Bisection3D, LabelExtensionTravelsAndItsCopyDoesNot) {
  Ptr<Grid> g = one_tet(), other = one_tet();
  gBisection3DExtension(g, other);
  EXPECT_FALSE(other->get_extension<Bisection3dExt>());
  output_of([&] { gBisection3D(g, ia1({1}), 0); });
  Ptr<Bisection3dExt> e = g->get_extension<Bisection3dExt>();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->usable);
  gBisection3DExtension(g, other);
  Ptr<Bisection3dExt> copy = other->get_extension<Bisection3dExt>();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->usable);
  Rows const before = rows_of(copy->labels);
  output_of([&] { gBisection3D(g, ia1({1, 2}), 0); });
  EXPECT_EQ(rows_of(copy->labels), before);
  output_of([&] { gBisection3D(other, ia1({1}), 0); });
  EXPECT_FALSE(other->get_extension<Bisection3dExt>());
}

TEST(Bisection3D, CellWithoutTypeStaysWholeAndAStuckClosureReturnsTheInput) {
  // A cell whose face off the refinement edge has no extent gets no type.
  Ptr<Grid> flat = tet_grid({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 2, 3, 4}}), in = flat;
  std::string out = output_of([&] { gBisection3D(flat, ia1({1}), 0); });
  EXPECT_NE(out.find("WARNING: bisecTet: no type for tetrahedron 1"), std::string::npos);
  EXPECT_EQ(mesh_of(flat).x.size(), 4u);
  EXPECT_EQ(mesh_of(flat).cells.size(), 1u);
  // Such a cell next to a bisected edge can never be closed.
  Ptr<Grid> g = tet_grid({{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}, {3, 0, 0}, {3, 0, 0}},
                         {{1, 2, 3, 4}, {2, 3, 5, 6}});
  in = g;
  ReportCatcher errors({"grid"});
  output_of([&] { gBisection3D(g, ia1({1}), 0); });
  EXPECT_EQ(g.get(), in.get());
  EXPECT_NE(errors.messages.find("hanging node that no bisection removes"), std::string::npos);
  EXPECT_EQ(mesh_of(g).cells, (Rows{{1, 2, 3, 4}, {2, 3, 5, 6}}));
}

TEST(Bisection3D, InputGridKeepsItsEdgesAndOtherGridsAreRefused) {
  Ptr<Grid> g = two_tets(), in = g;
  gPrepareEdges(in);
  Rows const en = rows_of(gEdgeNodes(in)), ce = rows_of(gCellEdges(in));
  output_of([&] { gBisection3D(g, ia1({1, 2}), 0); });
  EXPECT_NE(g.get(), in.get());
  EXPECT_EQ(rows_of(gEdgeNodes(in)), en);
  EXPECT_EQ(rows_of(gCellEdges(in)), ce);
  EXPECT_EQ(mesh_of(in).cells, (Rows{{1, 2, 3, 4}, {1, 2, 3, 5}}));
  ReportCatcher errors({"grid"});
  Ptr<Grid> tri = gCreate(da2({{0, 0}, {1, 0}, {0, 1}}, 2), ia2({{1, 2, 3}}, 3), ia1({1}),
                          ia2({{1, 2}, {2, 3}, {3, 1}}, 2), ia1({1, 1, 1})), before = tri;
  gBisection3D(tri, ia1({1}), 0);
  EXPECT_EQ(tri.get(), before.get());
  EXPECT_NE(errors.messages.find("gBisection3D: a grid of tetrahedra in space is needed"), std::string::npos);
}

TEST(Bisection3D, HelpersOrderRowsAndFindEdges) {
  Ptr<IArray2> cells = ia2({{1, 2, 3, 4}}, 4);
  sortCellNodesRow(cells, 1, 3, 1);
  EXPECT_EQ(rows_of(cells), (Rows{{3, 1, 2, 4}}));
  sortCellNodesRow(cells, 1, 4, 2);
  EXPECT_EQ(rows_of(cells), (Rows{{4, 2, 1, 3}}));
  Ptr<IArray2> node_edges = ia2({{1, 2, 0}, {1, 3, 0}, {2, 3, 0}}, 3);
  EXPECT_EQ(edgeOf(1, 2, node_edges), 1);
  EXPECT_EQ(edgeOf(2, 3, node_edges), 3);
  std::string out = output_of([&] { EXPECT_EQ(edgeOf(1, 1, ia2({{1, 0}, {0, 0}}, 2)), 1); });
  out = output_of([&] { EXPECT_EQ(edgeOf(1, 2, ia2({{1, 0}, {2, 0}}, 2)), 0); });
  EXPECT_EQ(out, "WARNING: edgeOf: there is no Edge between Points 1 and 2\n");
  out = output_of([&] { PrintCoordOfTriangle(ia2({{1, 2, 3, 4}}, 4), gCoord(one_tet()), 1); });
  std::string const head = "\nEckpunkte von Tetraeder   1:\n   1     2     3     4\nKoordinaten von P1";
  EXPECT_EQ(out.substr(0, head.size()), head);
  EXPECT_NE(out.find("Koordinaten von P4 von Tetraeder   1:\n0.000000  0.000000  1.000000\n\n\n"),
            std::string::npos);
}

// ---- seeded run on a box ------------------------------------------------------

namespace {

// A 3 x 3 x 2 box of unit cubes, six tetrahedra each, regions by x;
// prepared, then refined four rounds near the corner (0,0,0).
Ptr<Grid> box_run(bool check) {
  int const nx = 3, ny = 3, nz = 2;
  std::vector<std::vector<double>> x;
  auto id = [&](int i, int j, int l) { return (l * (ny + 1) + j) * (nx + 1) + i + 1; };
  for (int l = 0; l <= nz; ++l)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) x.push_back({(double)i, (double)j, (double)l});
  Rows cells;
  std::vector<int> regions;
  int const paths[6][2] = {{1, 2}, {1, 4}, {2, 1}, {2, 4}, {4, 1}, {4, 2}};
  for (int l = 0; l < nz; ++l)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        for (auto const& p : paths) {
          int const corner[4] = {0, p[0], p[0] | p[1], 7};
          std::vector<int> c;
          for (int v : corner) c.push_back(id(i + (v & 1), j + ((v >> 1) & 1), l + ((v >> 2) & 1)));
          cells.push_back(c);
          regions.push_back(i < 1 ? 1 : 2);
        }
  Ptr<Grid> g = tet_grid(x, cells, regions);
  Mesh const m0 = mesh_of(g);
  auto const vol = region_measures(m0), area = boundary_measures(m0);
  gBisectionPrepare(g);
  Ptr<BisectionExt> ext = g->get_extension<BisectionExt>();
  auto verify = [&](Ptr<Grid> const& h) {
    if (!check) return;
    Mesh m = mesh_of(h);
    ASSERT_EQ(conformity(m), "");
    EXPECT_EQ(negative_cells(m), 0);
    expect_same_measures(vol, region_measures(m));
    expect_same_measures(area, boundary_measures(m));
    EXPECT_GE((int)m.cells.size(), ext->ncells_prepared);
    ASSERT_TRUE(h->get_extension<BisectionExt>().get() == ext.get());
    EXPECT_EQ(ext->ncells_prepared, (int)m0.cells.size());
    EXPECT_EQ(ext->nnodes_prepared, (int)m0.x.size());
  };
  verify(g);
  if (check) {
    EXPECT_GE(gCellNodes(g)->nrow(), 2 * (int)m0.cells.size());
  }
  for (int round = 0; round < 4; ++round) {
    Ptr<DArray1> ind = da1Create(g->coord->nrow());
    for (int i = 1; i <= g->coord->nrow(); ++i) {
      double r2 = 0;
      for (int k = 1; k <= 3; ++k) r2 += (*g->coord)(i, k) * (*g->coord)(i, k);
      (*ind)(i) = 1.0 / (1.0 + r2);
    }
    g = gBisection(g, ind, 1.0, true, true, 0.1, 0.6, round % 2, 0, 0, 0, 0);
    verify(g);
  }
  return g;
}

}  // namespace

TEST(Bisection3DProperty, BoxRefinedNearACornerStaysConforming) {
  Ptr<Grid> g;
  output_of([&] { g = box_run(true); });
  EXPECT_GT(gCellNodes(g)->nrow(), 216);
}

TEST(Bisection3DProperty, RerunsAreIdentical) {
  Ptr<Grid> a, b;
  output_of([&] {
    a = box_run(false);
    b = box_run(false);
  });
  Mesh ma = mesh_of(a), mb = mesh_of(b);
  EXPECT_EQ(ma.cells, mb.cells);
  EXPECT_EQ(ma.faces, mb.faces);
  EXPECT_EQ(ma.x, mb.x);
  EXPECT_EQ(ma.cregions, mb.cregions);
}

// ---- moving indicators ----------------------------------------------------------

namespace {

// Refinement where a ball grows about a point, or where a plane front
// sweeps the box, in node or cell mode. The boxes are 1 x 1.2 x 0.86, so
// that many edges of different cells have equal lengths.
struct MovingCase {
  char const* name;
  int flag;
  bool front;
};

void PrintTo(MovingCase const& c, std::ostream* os) { *os << c.name; }

double const kBox[3] = {1.0, 1.2, 0.86};

double moving(MovingCase const& c, std::vector<double> const& x, int round, int k) {
  double const u = x[0] / (k * kBox[0]), v = x[1] / (k * kBox[1]), w = x[2] / (k * kBox[2]);
  if (c.front) return std::fabs(u + 0.5 * v + 0.25 * w - 0.2 - 0.22 * round) < 0.12 ? 1 : 0;
  return std::hypot(u - 0.24, v - 0.78, w - 0.4) < 0.1 + 0.08 * round ? 1 : 0;
}

class Bisection3DMoving : public testing::TestWithParam<MovingCase> {};

}  // namespace

TEST_P(Bisection3DMoving, BoxesOfSixTetrahedraStayConformingRoundByRound) {
  MovingCase const c = GetParam();
  int const k = 3;
  BoxCells const b = box_cells(k);
  for (int i = 1; i <= b.coord->nrow(); ++i)
    for (int j = 1; j <= 3; ++j) (*b.coord)(i, j) *= kBox[j - 1];
  Ptr<Grid> g = closed_grid(b.coord, b.cells, b.regions, 250);
  int const n0 = gCellNodes(g)->nrow();
  output_of([&] { g = refine_rounds(g, c.flag, 6, [&](std::vector<double> const& x, int r) { return moving(c, x, r, k); }); });
  EXPECT_GT(gCellNodes(g)->nrow(), 4 * n0);
}

INSTANTIATE_TEST_SUITE_P(Rows, Bisection3DMoving,
                         testing::Values(MovingCase{"ball_nodes", 1, false}, MovingCase{"ball_cells", 0, false},
                                         MovingCase{"front_nodes", 1, true}, MovingCase{"front_cells", 0, true}),
                         [](testing::TestParamInfo<MovingCase> const& i) { return std::string(i.param.name); });

// ---- orientation ------------------------------------------------------------------

namespace {

// One or two tetrahedra given in either hand, refined everywhere round after
// round: the cells come out positively oriented and their signed volumes add
// up to the volume of the input.
struct HandCase {
  char const* name;
  std::vector<std::vector<double>> x;
  Rows cells;
};

void PrintTo(HandCase const& c, std::ostream* os) { *os << c.name; }

class Bisection3DHand : public testing::TestWithParam<HandCase> {};

}  // namespace

TEST_P(Bisection3DHand, EveryRoundKeepsTheSignedVolume) {
  HandCase const c = GetParam();
  Ptr<Grid> g = tet_grid(c.x, c.cells);
  double volume = 0;
  for (auto const& cell : mesh_of(g).cells) volume += std::fabs(cell_measure(mesh_of(g), cell));
  output_of([&] { gBisectionPrepare(g); });
  for (int round = 0; round < 5; ++round) {
    Mesh const m = mesh_of(g);
    EXPECT_EQ(negative_cells(m), 0) << "round " << round;
    EXPECT_NEAR(signed_measure(m), volume, 1e-14) << "round " << round;
    EXPECT_EQ(conformity(m), "") << "round " << round;
    Ptr<DArray1> ind = da1Create((int)m.x.size());
    for (int i = 1; i <= ind->nall(); ++i) (*ind)(i) = 1;
    output_of([&] { g = gBisection(g, ind, 1, true, false, 0, 0.5, round % 2, 0, 0, 0, 0); });
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Bisection3DHand,
    testing::Values(HandCase{"unit_corner", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 2, 3, 4}}},
                    HandCase{"unit_corner_other_hand", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 3, 2, 4}}},
                    HandCase{"regular", {{0, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}}, {{3, 4, 2, 1}}},
                    HandCase{"two_on_a_face", {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 0.5, 1}, {2, 0.5, -1}},
                             {{1, 2, 3, 4}, {1, 3, 2, 5}}}),
    [](testing::TestParamInfo<HandCase> const& i) { return std::string(i.param.name); });
