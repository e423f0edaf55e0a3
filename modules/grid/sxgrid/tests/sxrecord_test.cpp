// Loops over a Grid seen through the plain records: rows, zones and
// materials, cached counts, the local tables, face numbering, the box, and
// the factor functions chosen for a loop with the local matrices built from
// them.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/celltype/celltype.h"
#include "grid/sxgrid/tests/sxtest.h"

using namespace sxtest;

namespace {

// Walks over nodes, cells and boundary faces with init_loop and next, mostly through each, and
// checks what the record holds against numbers worked out by hand for two tetrahedra or two
// triangles. init_loop provides the tables that hold for the whole loop, next the data of one
// item, so a test that needs only tables stops after init_loop, while matrices need a call of next
// first. Arrays in the record count from 1, and x is indexed by node, then by coordinate.
TEST(SxLoop, CellsAndBoundaryFacesFollowTheGridRowsAndZones) {
  sxGridStruct* g = sxCreate2(twotet());
  std::vector<std::vector<int>> rows;
  std::vector<int> materials;
  EXPECT_EQ(each(g, sxCells,
                 [&](sxSimplexDataStruct& sx) {
                   rows.push_back(nodes_of(sx));
                   materials.push_back(sx.material);
                   EXPECT_EQ(sx.x[4][3], sx.nodes[4] == 4 || sx.nodes[4] == 5 ? 1.0 : 0.0);
                 }),
            2);
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 2, 3, 4}, {2, 3, 4, 5}}));
  EXPECT_EQ(materials, (std::vector<int>{1, 2}));
  materials.clear();
  EXPECT_EQ(each(g, sxBoundaryFaces, [&](sxSimplexDataStruct& sx) { materials.push_back(sx.material); }), 6);
  EXPECT_EQ(materials, (std::vector<int>{1, 1, 2, 2, 3, 0}));  // one zone per run of a region
  double y = 0;
  EXPECT_EQ(each(g, sxNodes, [&](sxSimplexDataStruct& sx) { y += sx.x[1][2] * sx.nodes[1]; }), 5);
  EXPECT_EQ(y, 3 + 5);
  EXPECT_EQ(sxNumber(g, sxEdges), 0);
  EXPECT_EQ(sxNumber(g, sxCells), 2);
  EXPECT_EQ(sxNumberOfMaterials(g, sxCells), 2);
  EXPECT_EQ(sxDimension(g), 3);
  EXPECT_EQ(sxGrid2GetCoordinateVector(g)[3 * 4 + 3], 1.0);  // z of node 5
  sxDestroy(g);
}

// In face_nodes the first three entries are the face's nodes and the fourth is the node opposite:
// face 2 is (1,3,4), opposite node 2.
TEST(SxLoop, TetrahedronTablesAndFaceNumbering) {
  sxGridStruct* g = sxCreate2(twotet());
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  // The start item and the kind must be set before init_loop, which reads the kind.
  sx.item = 1;
  sx.iterator_type = sxCells;
  g->init_loop(g, &sx);
  EXPECT_EQ(sx.n_edges, 6);
  EXPECT_EQ(sx.n_faces, 4);
  EXPECT_EQ(std::vector<int>(sx.face_nodes[2] + 1, sx.face_nodes[2] + 5), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(sx.edge_nodes[1][1], 3);
  EXPECT_EQ(sx.edge_nodes[1][2], 4);

  sxInitFaces(g);
  // Two cells of four faces share one: 2 * 4 - 1 = 7. Cell c, counted from 0, has its faces at c *
  // 4 + 1 to c * 4 + 4, so entry 4 + 4 is the second cell's face opposite its last node 5, which
  // is (2,3,4).
  EXPECT_EQ(g->number[sxFaces], 7);
  // the shared face (2,3,4) is face 1 of both cells; each boundary face is
  // the cell face with the same nodes
  EXPECT_EQ(g->item_faces[sxCells][1], g->item_faces[sxCells][4 + 4]);
  // A boundary face belongs to one cell only, so each of the six may match once among the eight
  // entries.
  int matched = 0;
  each(g, sxBoundaryFaces, [&](sxSimplexDataStruct& b) {
    sxSetFaces(g, &b);
    for (int c = 0; c < 2; ++c)
      for (int f = 1; f <= 4; ++f) matched += g->item_faces[sxCells][c * 4 + f] == b.faces[1];
  });
  EXPECT_EQ(matched, 6);
  sxDestroy(g);
}

TEST(SxLoop, BoxOfAPlaneGridAndCenter) {
  sxGridStruct* g = sxCreate2(square(2));
  g->box_dirty = 1;
  EXPECT_EQ(sxXMin(g), 2);
  EXPECT_EQ(sxXMax(g), 3);
  // A plane grid has no z, so the range comes back empty, with its minimum above its maximum.
  EXPECT_EQ(sxZMin(g), 1e30);
  EXPECT_EQ(sxZMax(g), -1e30);
  each(g, sxCells, [&](sxSimplexDataStruct& sx) {
    // sxCenter writes from c[1] on; the -5 shows that c[0] is left alone.
    double c[3] = {-5, 0, 0};
    sxCenter(&sx, c);
    EXPECT_EQ(c[0], -5);
    // The corners of cell 1 have x = 2, 3, 2 and those of cell 2 have 3, 3, 2, hence the thirds.
    EXPECT_NEAR(c[1], sx.item == 1 ? 2 + 1.0 / 3 : 2 + 2.0 / 3, 1e-15);
  });
  sxDestroy(g);
}

struct ChoiceCase {
  char const* name;
  bool plane, cylindric;
  sxIteratorType kind;
  sxFVMFunction fvm;
};
void PrintTo(ChoiceCase const& c, std::ostream* os) { *os << c.name; }
class SxFactorChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SxFactorChoice, ByKindDimensionAndCoordinates) {
  ChoiceCase const& c = GetParam();
  sxGridStruct* g = sxCreate2(c.plane ? square() : twotet());
  testing::internal::CaptureStdout();
  // Must come before the loop, whose factor function depends on the coordinates.
  if (c.cylindric) sxSetCoordsys(g, sxCylindric);
  std::string const said = testing::internal::GetCapturedStdout();
  if (c.cylindric) {
    EXPECT_NE(said.find("Assuming cylindric coordinates"), std::string::npos);
  }
  each(g, c.kind, [&](sxSimplexDataStruct& sx) { EXPECT_EQ(sx.fvm_factors, c.fvm); });
  sxDestroy(g);
}

// A triangle gets a different function as the face of a space grid than as the cell of a plane
// one, while nodes keep FVM0Vertex in each case shown.
ChoiceCase const choice_cases[] = {
    {"TetrahedronCells", false, false, sxCells, FVM3Tetrahedron},
    {"TriangleFaces", false, false, sxBoundaryFaces, FVM3Triangle},
    {"Nodes", false, false, sxNodes, FVM0Vertex},
    {"PlaneCells", true, false, sxCells, FVM2Triangle},
    {"PlaneFaces", true, false, sxBoundaryFaces, FVM2Line},
    {"CylindricCells", true, true, sxCells, FVM2TriangleCyl},
    {"CylindricFaces", true, true, sxBoundaryFaces, FVM2LineCyl},
    {"CylindricNodes", true, true, sxNodes, FVM0Vertex},
};
INSTANTIATE_TEST_SUITE_P(SxFactorChoice, SxFactorChoice, ::testing::ValuesIn(choice_cases),
                         [](testing::TestParamInfo<ChoiceCase> const& i) { return std::string(i.param.name); });

TEST(SxFactors, CallbackReplacesTheTriangleFunctionForLaterLoops) {
  sxGridStruct* g = sxCreate2(square());
  sxSetFVMFactorCallback(g, sxCells, FVM2TriangleKorr);
  each(g, sxCells, [&](sxSimplexDataStruct& sx) { EXPECT_EQ(sx.fvm_factors, &FVM2TriangleKorr); });
  // Puts back the function that the PlaneCells case expects, so that the order of the tests does
  // not matter.
  sxSetFVMFactorCallback(g, sxCells, FVM2Triangle);
  sxDestroy(g);
}

TEST(SxFactors, LocalMatricesOfTheFirstTetrahedron) {
  sxGridStruct* g = sxCreate2(twotet());
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = sxCells;
  g->init_loop(g, &sx);
  // Fetches the nodes and coordinates of cell 1, from which the matrices are built.
  ASSERT_TRUE(sx.next(g, &sx));
  double const V = 1.0 / 6;
  sxFEMMatrices(&sx);
  EXPECT_NEAR(sx.volume, V, 1e-15);
  // Linear elements: a mass row adds up to V/10 + 3 * V/20 = V/4. A stiffness row adds up to 0,
  // because a constant function has no gradient.
  for (int i = 1; i <= 4; ++i) {
    double row = 0;
    for (int j = 1; j <= 4; ++j) {
      EXPECT_NEAR(sx.mass_row[i][j], i == j ? V / 10 : V / 20, 1e-15);
      row += sx.stiffness_row[i][j];
    }
    EXPECT_NEAR(row, 0, 1e-15);
  }
  // The gradient at node 1 is (-1,-1,-1), so the entry is 1/6 * 3 = 0.5.
  EXPECT_NEAR(sx.stiffness_row[1][1], 0.5, 1e-15);  // V |grad|^2 at the right corner
  // Overwrites the same row arrays. The mass is now diagonal, each node holding its share of the
  // volume, and the shares add up to V.
  sxFVMMatrices(&sx);
  double shares = 0;
  for (int i = 1; i <= 4; ++i) {
    double row = 0;
    for (int j = 1; j <= 4; ++j) row += sx.stiffness_row[i][j];
    EXPECT_NEAR(row, 0, 1e-15);
    EXPECT_EQ(sx.mass_row[i][i], sx.node_factor[i]);
    shares += sx.node_factor[i];
  }
  EXPECT_NEAR(shares, V, 1e-15);
  EXPECT_NEAR(sx.edge_factor[4], 0.25, 1e-15);  // edge (1,2) of the corner
  EXPECT_NEAR(sx.edge_factor[1], -1.0 / 24, 1e-15);
  sxFEMFactors(&sx);
  // The gradients of nodes 1 and 2 have the product -1, so the matrix entry is -V = -1/6 and the
  // edge factor is its negative.
  EXPECT_NEAR(sx.edge_factor[4], 1.0 / 6, 1e-15);  // sign turned
  EXPECT_NEAR(sx.node_factor[2], V / 4, 1e-15);
  EXPECT_EQ(sx.grad[1][1], -1);
  EXPECT_EQ(sx.grad[2][1], 1);
  sxDestroy(g);
}

TEST(SxLoopDeathTest, EdgeLoopsAreRefused) {
  // The threadsafe style runs the statement in a newly started process, so the failed assertion
  // ends that one and the grid here can still be destroyed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  sxGridStruct* g = sxCreate2(twotet());
  sxSimplexDataStruct sx;
  std::memset(&sx, 0, sizeof sx);
  sx.item = 1;
  sx.iterator_type = sxEdges;
  EXPECT_DEATH(g->init_loop(g, &sx), "iterator_type != sxEdges");
  sxDestroy(g);
}

}  // namespace
