// The older cell-type module: its tables against the newer ones, the
// single-cell factors of the shapes' worked examples, and the relations that
// tie the formulas together (shares summing to the measure, triangle edge
// factors as minus the Voronoi coefficients, the e3/e5 exchange).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "grid/celltype/cellformulas.h"
#include "grid/celltype/celltype.h"

namespace {

// Tables of worked cases drive three parameterised suites, one for each function signature, and
// the plain tests after them compare formulas and tables with one another. Cell turns a case's
// coordinates and node numbers into the arrays the functions read. In the first two suites every
// output starts at -7, so a case can also state that a function leaves an output untouched. Apart
// from the interpolation suite and the test of the printed line, each test calls cellInit() first.
typedef std::vector<double> Reals;

// A cell's coordinates as the 1-based whole array the functions address.
struct Cell {
  // Entry 0 is a pad, so with 1-based node numbers coordinate j of node n sits at d*(n-1)+j; in
  // the plane, node 3 has its x at coord[5].
  Reals coord;
  std::vector<int> nodes;
  Cell(Reals const& c, std::vector<int> const& n) : coord(1, 0.0), nodes(n) {
    coord.insert(coord.end(), c.begin(), c.end());
  }
};

// Compares only as many entries as want holds, so an empty list checks nothing.
void expect_near(Reals const& want, double const* got, char const* what) {
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << what << " " << k;
}

struct FvmCase {
  char const* name;
  cellFVMFunction f;
  Reals coord;
  std::vector<int> nodes;
  double measure;
  Reals share, coef;
};
void PrintTo(FvmCase const& c, std::ostream* os) { *os << c.name; }
class OlderFvm : public ::testing::TestWithParam<FvmCase> {};

TEST_P(OlderFvm, WorkedExample) {
  cellInit();
  FvmCase const& c = GetParam();
  Cell cell(c.coord, c.nodes);
  // The -7 marks what the function did not write: FlatTriangle gets a measure of 0 while its
  // shares and coefficients stay at -7.
  double measure = -7, share[8], coef[12];
  for (double& v : share) v = -7;
  for (double& v : coef) v = -7;
  // FVM1Line prints its nodes; the text is dropped here because LinePrintsItsNodesSecondFirst
  // checks it.
  testing::internal::CaptureStdout();
  c.f(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
  testing::internal::GetCapturedStdout();
  // Relative tolerance with a floor for the zero measures. The floor is small enough to tell
  // TinyTetrahedron's expected 1e-13 from its geometric volume 6e-15 / 6 = 1e-15.
  EXPECT_NEAR(measure, c.measure, 1e-15 + 1e-12 * std::fabs(c.measure));
  expect_near(c.share, share, "share");
  expect_near(c.coef, coef, "coef");
}

double const t = 1.0 / 72, q = 1.0 / 24;
// LineCyl takes the first coordinate as radius: length 2 times mean radius 2 gives 4, and the
// halves 1 to 2 and 2 to 3 give 1.5 and 2.5. The flat cells end differently: the triangle leaves
// its shares and coefficients alone, the tetrahedron sets them to 0.
FvmCase const fvm_cases[] = {
    {"Vertex", FVM0Vertex, {5}, {1}, 1, {1}, {0}},
    {"Line1D", FVM1Line, {0.5, 2.0}, {1, 2}, 1.5, {0.75, 0.75}, {1 / 1.5}},
    {"Line3D", FVM3Line, {0, 0, 0, 3, 4, 0}, {1, 2}, 5, {2.5, 2.5}, {0.2}},
    {"LineCyl", FVM2LineCyl, {1, 0, 3, 0}, {1, 2}, 4, {1.5, 2.5}, {0.5}},
    {"RightTriangle", FVM2Triangle, {0, 0, 1, 0, 0, 1}, {1, 2, 3}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {"RightTriangleReversed", FVM2Triangle, {0, 0, 1, 0, 0, 1}, {1, 3, 2}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {"FlatTriangle", FVM2Triangle, {0, 0, 1, 0, 2, 0}, {1, 2, 3}, 0, {-7, -7, -7}, {-7, -7, -7}},
    {"RightTriangleInSpace", FVM3Triangle, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {"Rectangle", FVM2Rectangular, {0, 0, 2, 0, 2, 1, 0, 1}, {1, 2, 3, 4}, 2, {0.5, 0.5, 0.5, 0.5}, {0.25, 1, 0.25, 1}},
    {"UnitCornerTetrahedron", FVM3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3, 4}, 1.0 / 6,
     {0.125, t, t, t}, {-q, -q, -q, 0.25, 0.25, 0.25}},
    {"UnitCornerTetrahedronReversed", FVM3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 3, 2, 4},
     1.0 / 6, {0.125, t, t, t}, {-q, -q, -q, 0.25, 0.25, 0.25}},
    {"TinyTetrahedron", FVM3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 6e-15}, {1, 2, 3, 4}, 1e-13, {}, {}},
    {"FlatTetrahedron", FVM3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {1, 2, 3, 4}, 0, {0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(OlderFvm, OlderFvm, ::testing::ValuesIn(fvm_cases),
                         [](testing::TestParamInfo<FvmCase> const& i) { return std::string(i.param.name); });

struct FemCase {
  char const* name;
  cellFEMFunction f;
  Reals coord;
  std::vector<int> nodes;
  double measure;
  // Except for the vertex, share is not a split of the measure here but the measure times the
  // square of the node's gradient, and coef is the measure times the product of the gradients at
  // the edge's ends. RightTriangle: 0.5 * |(-1, -1)|^2 = 1 and 0.5 * (-1, -1).(1, 0) = -0.5.
  Reals share, coef, grad;
};
void PrintTo(FemCase const& c, std::ostream* os) { *os << c.name; }
class OlderFem : public ::testing::TestWithParam<FemCase> {};

TEST_P(OlderFem, WorkedExample) {
  cellInit();
  FemCase const& c = GetParam();
  Cell cell(c.coord, c.nodes);
  double measure = -7, share[8], coef[12], grad[24];
  for (double& v : share) v = -7;
  for (double& v : coef) v = -7;
  for (double& v : grad) v = -7;
  c.f(cell.coord.data(), cell.nodes.data(), &measure, share, coef, grad);
  EXPECT_NEAR(measure, c.measure, 1e-14);
  expect_near(c.share, share, "share");
  expect_near(c.coef, coef, "coef");
  expect_near(c.grad, grad, "grad");
}

double const s6 = 1.0 / 6;
// The -7 entries pin what stays unwritten: EmptyLine sets only a measure of 0, Parallelogram only
// its area 2, and QuadrilateralInSpace not even the measure.
FemCase const fem_cases[] = {
    {"Vertex", FEM0Vertex, {5}, {1}, 1, {1}, {0}, {0, 0, 0}},
    {"Line2D", FEM2Line, {0, 0, 2, 0}, {1, 2}, 2, {0.5, 0.5}, {-0.5}, {-0.5, 0, 0.5, 0}},
    {"EmptyLine", FEM2Line, {1, 1, 1, 1}, {1, 2}, 0, {-7, -7}, {-7}, {-7, -7}},
    {"RightTriangle", FEM2Triangle, {0, 0, 1, 0, 0, 1}, {1, 2, 3}, 0.5, {1, 0.5, 0.5}, {0, -0.5, -0.5},
     {-1, -1, 1, 0, 0, 1}},
    {"RightTriangleInSpace", FEM3Triangle, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3}, 0.5, {1, 0.5, 0.5},
     {0, -0.5, -0.5}, {-1, -1, 0, 1, 0, 0, 0, 1, 0}},
    {"UnitCornerTetrahedron", FEM3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2, 3, 4}, s6,
     {0.5, s6, s6, s6}, {0, 0, 0, -s6, -s6, -s6}, {-1, -1, -1, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"Parallelogram", FEM2Rectangular, {0, 0, 2, 0, 3, 1, 1, 1}, {1, 2, 3, 4}, 2, {-7}, {-7}, {-7}},
    {"QuadrilateralInSpace", FEM3Rectangular, {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0}, {1, 2, 3, 4}, -7, {-7}, {-7},
     {-7}},
};
INSTANTIATE_TEST_SUITE_P(OlderFem, OlderFem, ::testing::ValuesIn(fem_cases),
                         [](testing::TestParamInfo<FemCase> const& i) { return std::string(i.param.name); });

struct InterCase {
  char const* name;
  cellInterFunction f;
  Reals coord;
  Reals point, values;
  double result;
};
void PrintTo(InterCase const& c, std::ostream* os) { *os << c.name; }
class OlderInter : public ::testing::TestWithParam<InterCase> {};

TEST_P(OlderInter, WorkedExample) {
  InterCase const& c = GetParam();
  std::vector<int> nodes;
  for (size_t k = 0; k < c.values.size(); ++k) nodes.push_back((int)k + 1);
  Cell cell(c.coord, nodes);
  Reals point = c.point, values = c.values;
  double result = -7;
  c.f(cell.coord.data(), cell.nodes.data(), point.data(), values.data(), &result);
  EXPECT_DOUBLE_EQ(result, c.result);
  c.f(cell.coord.data(), cell.nodes.data(), point.data(), values.data(), nullptr);  // writes nothing
}

// LineOutside shows that a point beyond the end is extrapolated, not clamped: 10 + 20 * (4 - 1) /
// 2 = 40. LineOfOnePoint has no direction and expects the mean. SquareAlongZ is bilinear: at z =
// 0.5 the sides y = 0 and y = 1 give 0.5 and 2.5, and a quarter of the way between them lies 1.0.
InterCase const inter_cases[] = {
    {"LineInside", Inter1Line, {1, 3}, {2}, {10, 30}, 20},
    {"LineOutside", Inter1Line, {1, 3}, {4}, {10, 30}, 40},
    {"LineAlongY", Inter2Line, {1, 1, 1, 3}, {1, 2.5}, {10, 30}, 25},
    {"LineOfOnePoint", Inter3Line, {1, 1, 1, 1, 1, 1}, {0, 0, 0}, {10, 30}, 20},
    {"UnitSquare", Inter2Quadrilateral, {0, 0, 1, 0, 1, 1, 0, 1}, {0.5, 0.5}, {0, 1, 2, 3}, 1.5},
    {"SquareInPlaneX0", Inter3Quadrilateral, {0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1}, {0, 0.5, 0.5}, {0, 1, 2, 3}, 1.5},
    {"SquareAlongZ", Inter3Quadrilateral, {0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0}, {0, 0.25, 0.5}, {0, 1, 2, 3}, 1.0},
    {"Tetrahedron", Inter3Tetrahedron, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.3, 0.3, 0.3}, {4, 5, 6, 7}, 4},
    {"Vertex", Inter0Vertex, {9}, {0}, {6}, 6},
};
INSTANTIATE_TEST_SUITE_P(OlderInter, OlderInter, ::testing::ValuesIn(inter_cases),
                         [](testing::TestParamInfo<InterCase> const& i) { return std::string(i.param.name); });

// A tetrahedron with every angle different, one of its faces obtuse.
Reals const skew_tetrahedron = {0.1, -0.2, 0.05, 1.3, 0.1, -0.1, 0.4, 0.9, 0.2, 0.35, 0.3, 1.1};

TEST(OlderCellType, TetrahedronFactorsAreTheCoresAfterExchangingE3AndE5) {
  cellInit();
  Cell cell(skew_tetrahedron, {1, 2, 3, 4});
  double measure, share[4], coef[6];
  FVM3Tetrahedron(cell.coord.data(), cell.nodes.data(), &measure, share, coef);

  double const* P[4];
  for (int k = 0; k < 4; ++k) P[k] = skew_tetrahedron.data() + 3 * k;
  double const V = std::fabs(cfTetraSignedVolume(P));
  double part[4][4], cshare[4], ccoef[6];
  cfTetraParts(P, V, part);
  cfTetraFactors(P, part, vcellenode1[11], vcellenode2[11], cshare, ccoef);
  EXPECT_DOUBLE_EQ(measure, V);
  // Maps a newer edge index to the older one. Only 3 and 5 trade places, so the map is its own
  // inverse; ccoef[3] is compared with coef[5].
  int const older_of[6] = {0, 1, 2, 5, 4, 3};
  for (int e = 0; e < 6; ++e) EXPECT_DOUBLE_EQ(coef[older_of[e]], ccoef[e]) << e;
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(share[k], cshare[k]);
    sum += share[k];
  }
  EXPECT_NEAR(sum, V, 1e-14);
}

// The batch functions of the newer module give the same values.
TEST(OlderCellType, AgreesWithTheBatchAfterExchangingE3AndE5) {
  cellInit();
  vCellInit();
  Cell cell(skew_tetrahedron, {1, 2, 3, 4});
  double measure, share[4], coef[6], bmeasure, bshare[4], bcoef[6];
  FVM3Tetrahedron(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
  // Unlike the older functions, the batch function gets the coordinates without a leading pad.
  Reals block = skew_tetrahedron;
  int nodes[4] = {1, 2, 3, 4};
  vFVM3Tetrahedron(1, block.data(), nodes, &bmeasure, bshare, bcoef);
  EXPECT_DOUBLE_EQ(measure, bmeasure);
  int const older_of[6] = {0, 1, 2, 5, 4, 3};
  for (int e = 0; e < 6; ++e) EXPECT_DOUBLE_EQ(coef[older_of[e]], bcoef[e]) << e;
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(share[k], bshare[k]);
}

TEST(OlderCellType, CorrectedFactorsAreNonNegativeAndKeepTheMeasure) {
  cellInit();
  // Both cells are nearly flat with an obtuse corner. In the triangle the angle at (2, 0.5) has
  // cotangent -3.75 / 2, so the plain coefficient of the opposite edge is half of that, -0.9375.
  struct {
    cellFVMFunction f, plain;
    Reals coord;
    // Numbers of nodes and edges; they end the loops below, since the arrays are sized for the
    // tetrahedron.
    int n, ne;
  } const cases[] = {{FVM2TriangleKorr, FVM2Triangle, {0, 0, 4, 0, 2, 0.5}, 3, 3},
                     {FVM3TetrahedronKorr, FVM3Tetrahedron, {0, 0, 0, 4, 0, 0, 2, 0.5, 0, 2, 0.2, 0.3}, 4, 6}};
  for (auto const& c : cases) {
    std::vector<int> nodes = {1, 2, 3, 4};
    Cell cell(c.coord, nodes);
    double measure, share[4], coef[6];
    c.plain(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
    EXPECT_LT(*std::min_element(coef, coef + c.ne), 0);  // the case needs correcting
    c.f(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
    double sum = 0;
    for (int k = 0; k < c.n; ++k) {
      EXPECT_GE(share[k], -1e-15);
      sum += share[k];
    }
    for (int e = 0; e < c.ne; ++e) EXPECT_GE(coef[e], 0) << e;
    EXPECT_NEAR(sum, measure, 1e-12);
  }
}

// Both factors are half the cotangent of the angle opposite the edge: area times the product of
// two node gradients gives it with a minus sign, Voronoi face length over edge length with a plus.
TEST(OlderCellType, TriangleEdgeFactorsAreMinusTheVoronoiCoefficients) {
  cellInit();
  Cell cell({0.2, 0.1, 1.7, 0.4, 0.6, 1.3}, {1, 2, 3});
  double m1, s1[3], c1[3], m2, s2[3], c2[3], g[6];
  FVM2Triangle(cell.coord.data(), cell.nodes.data(), &m1, s1, c1);
  FEM2Triangle(cell.coord.data(), cell.nodes.data(), &m2, s2, c2, g);
  EXPECT_DOUBLE_EQ(m1, m2);
  for (int e = 0; e < 3; ++e) EXPECT_NEAR(c2[e], -c1[e], 1e-14) << e;
  EXPECT_NEAR(s1[0] + s1[1] + s1[2], m1, 1e-14);
}

TEST(OlderCellType, CylindricTriangleSharesAddUpToItsMeasure) {
  cellInit();
  // measure: area 0.5 times the mean radius (1 + 2 + 1.2) / 3
  Cell cell({1, 0, 2, 0, 1.2, 1}, {1, 2, 3});
  double measure, share[3], coef[3];
  FVM2TriangleCyl(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
  EXPECT_NEAR(measure, 0.5 * 4.2 / 3, 1e-14);
  EXPECT_NEAR(share[0] + share[1] + share[2], measure, 1e-12);
  // All three angles are acute, so the circumcentre lies inside and every edge has a positive
  // Voronoi face.
  for (double c : coef) EXPECT_GT(c, 0);
}

TEST(OlderCellType, LinePrintsItsNodesSecondFirst) {
  Cell cell({0.5, 2.0}, {1, 2});
  double measure, share[2], coef[1];
  testing::internal::CaptureStdout();
  FVM1Line(cell.coord.data(), cell.nodes.data(), &measure, share, coef);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2.000000e+00 5.000000e-01\n");
}

TEST(OlderCellType, TablesAreTheNewerOnesWithTetrahedronEdgesExchanged) {
  EXPECT_EQ(cellInit(), 1);
  EXPECT_EQ(cellInit(), 1);
  EXPECT_EQ(ld_init_celltype(), 0);
  EXPECT_EQ(ctFind("tet"), 11);
  EXPECT_EQ(ctFind("prism"), 0);
  for (int c = 0; c < VCELL_NTYPES; ++c) {
    EXPECT_EQ(celltypename[c], vcelltypename[c]);
    EXPECT_EQ(cellnodenumber[c], vcellnodenumber[c]);
    EXPECT_EQ(std::memcmp(cellsnode[c], vcellsnode[c], sizeof cellsnode[c]), 0) << c;
    EXPECT_EQ(std::memcmp(cellsside[c], vcellsside[c], sizeof cellsside[c]), 0) << c;
    // The tetrahedron's edges are numbered differently, so its side-to-edge rows are checked below
    // against written-out values.
    if (c != 11) {
      EXPECT_EQ(std::memcmp(cellsedge[c], vcellsedge[c], sizeof cellsedge[c]), 0) << c;
    }
  }
  // Zero-based end nodes: edges 0 to 2 go round the face opposite node 0, edges 3 to 5 join node 0
  // to nodes 1, 2 and 3.
  int const e1[6] = {2, 3, 1, 0, 0, 0}, e2[6] = {3, 1, 2, 1, 2, 3};
  int const l[6] = {0, 0, 0, 2, 3, 1}, r[6] = {1, 2, 3, 3, 1, 2};
  // Side s lies opposite node s, and the tables must agree: edge 3 joins nodes 0 and 1, so l and r
  // give it sides 2 and 3, and it appears in rows 2 and 3 here.
  int const se[4][3] = {{2, 0, 1}, {0, 4, 5}, {3, 1, 5}, {3, 4, 2}};
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(cellenode1[11][e], e1[e]);
    EXPECT_EQ(cellenode2[11][e], e2[e]);
    EXPECT_EQ(cellesidel[11][e], l[e]);
    EXPECT_EQ(cellesider[11][e], r[e]);
  }
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cellsedge[11][s][k], se[s][k]) << s << " " << k;
  EXPECT_EQ(cellmethodfvm[11], &FVM3Tetrahedron);
  EXPECT_EQ(cellmethodfvm[5], &FVM2Triangle);
  // Type 12 has no interpolation function, so a caller has to test the entry before calling it.
  EXPECT_EQ(cellmethodint[12], nullptr);
}

}  // namespace
