// Finite-volume and finite-element factors of cell batches: closed forms per
// cell type through the method tables, seeded properties against
// independent computations, the circumcentre routines against the direct
// formulas, and batches with a degenerate cell in the middle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

#include "grid/kgvoronoi.h"
#include "stdsys/tests/dbgcapture.h"
#include "grid/vcelltype.h"

namespace {

using V = std::vector<double>;

// ---- one hand-computed row per cell-type code, through the tables ----------
struct CodeCase {
  // Cell-type code, used as the index into vcellmethodfvm.
  int code;
  V coord;
  // A negative value means the measure is not compared; the one-node rows (codes 1, 3 and 7) use
  // -1 for this.
  double measure;
  // Only the entries listed here are compared, so an empty coef checks no edge at all.
  V share, coef;
};
// GoogleTest finds this overload by argument type and shows "code 5" in a failure message; without
// it the parameter would appear as raw bytes.
void PrintTo(CodeCase const& c, std::ostream* os) { *os << "code " << c.code; }
class FvFactorsByCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FvFactorsByCode, TableEntryGivesTheClosedForm) {
  vCellInit();
  // The switch lasts for the whole process and decides which routine stands under codes 5 and 11,
  // so the test sets it itself and does not depend on which tests ran before.
  gzSetFVMFactorsKG(true);
  CodeCase const& c = GetParam();
  // The fill of -7 occurs in no expected row, so a listed entry that the method leaves unwritten
  // fails. Eight shares and twelve coefficients are enough for the largest cell here, the
  // hexahedron of code 13.
  V coord = c.coord, share(8, -7), coef(12, -7);
  double measure = -7;
  // Node numbers count from 1, while coord holds the first node at index 0.
  int nodes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // This has to be fatal, since the next statement calls through the entry.
  ASSERT_TRUE(vcellmethodfvm[c.code]);
  vcellmethodfvm[c.code](1, coord.data(), nodes, &measure, share.data(), coef.data());
  if (c.measure >= 0) {
    EXPECT_NEAR(measure, c.measure, 1e-14);
  }
  for (size_t k = 0; k < c.share.size(); ++k) EXPECT_NEAR(share[k], c.share[k], 1e-14) << "share " << k;
  for (size_t e = 0; e < c.coef.size(); ++e) EXPECT_NEAR(coef[e], c.coef[e], 1e-14) << "coef " << e;
}

// Values of the unit corner tetrahedron: its shares 1/8 + 3/72 add up to its volume 1/6.
double const t72 = 1.0 / 72, t24 = 1.0 / 24;
// A coefficient is the size of the interface divided by the edge length. In the 2 by 1 rectangle
// the long edges get 0.5/2 = 0.25 and the short ones 1/1 = 1. In the right triangle, entry i
// belongs to the edge opposite node i: the hypotenuse passes through the circumcentre and gets 0,
// each leg gets 0.5/1. Each leg also gives 1 * 0.5 / 4 = 0.125 to both its ends, so the corner
// node collects 0.25.
CodeCase const code_cases[] = {
    {1, {5}, -1, {1}, {}},
    {2, {1, 3}, 2, {1, 1}, {0.5}},
    {3, {5, 6}, -1, {1}, {}},
    {4, {0, 0, 3, 4}, 5, {2.5, 2.5}, {0.2}},
    {5, {0, 0, 1, 0, 0, 1}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {6, {0, 0, 2, 0, 2, 1, 0, 1}, 2, {0.5, 0.5, 0.5, 0.5}, {0.25, 1, 0.25, 1}},
    {7, {5, 6, 7}, -1, {1}, {}},
    {8, {0, 0, 0, 3, 4, 0}, 5, {2.5, 2.5}, {0.2}},
    {9, {0, 0, 7, 1, 0, 7, 0, 1, 7}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {10, {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0}, 2, {0.5, 0.5, 0.5, 0.5}, {0.25, 1, 0.25, 1}},
    {11, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 1.0 / 6, {0.125, t72, t72, t72}, {-t24, -t24, -t24, 0.25, 0.25, 0.25}},
    {13, {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 0, 0, 1, 2, 0, 1, 2, 1, 1, 0, 1, 1}, 2,
     {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25},
     {0.125, 0.5, 0.125, 0.5, 0.5, 0.5, 0.5, 0.5, 0.125, 0.5, 0.125, 0.5}},
};
// ValuesIn copies the rows during static initialisation, so the table has to be defined above this
// line in the same file.
INSTANTIATE_TEST_SUITE_P(FvFactorsByCode, FvFactorsByCode, ::testing::ValuesIn(code_cases));

// ---- the members that no table holds, and the finite elements --------------
struct MemberCase {
  char const* name;
  // A wrapper that brings routines with different parameter lists to one signature; it supplies
  // the cell count, the node list and any further output buffer itself.
  std::function<void(double*, double*, double*, double*)> run;  // coord, measure, share, coef
  V coord;
  double measure;
  // For the finite-element row, share holds the diagonal of the element matrix and coef the values
  // off the diagonal, one per edge.
  V share, coef;
};
void PrintTo(MemberCase const& c, std::ostream* os) { *os << c.name; }
class FvFactorsMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(FvFactorsMember, ClosedForm) {
  vCellInit();
  MemberCase const& c = GetParam();
  V coord = c.coord, share(8, -7), coef(24, -7);
  double measure = -7;
  // The routines are called by name here, so the state of the KG switch has no influence on which
  // one runs.
  c.run(coord.data(), &measure, share.data(), coef.data());
  EXPECT_NEAR(measure, c.measure, 1e-14);
  for (size_t k = 0; k < c.share.size(); ++k) EXPECT_NEAR(share[k], c.share[k], 1e-14) << "share " << k;
  for (size_t e = 0; e < c.coef.size(); ++e) EXPECT_NEAR(coef[e], c.coef[e], 1e-14) << "value " << e;
}

// At namespace scope, so that the lambdas below can use it without a capture.
int nodes4[4] = {1, 2, 3, 4};
// LineCyl weights by the radius: (9 - 1)/2 = 4, split at radius 2 into (4 - 1)/2 = 1.5 and (9 -
// 4)/2 = 2.5. In TriangleKorrObtuse both short edges have squared length 1.04 and coefficient
// 0.2/1.04; each gives a quarter of 0.2 to both its ends, hence 0.1 at node 0 and 0.05 at the
// others. In FEMTriangle each matrix row adds up to zero, for node 0 as 1 - 0.5 - 0.5.
MemberCase const member_cases[] = {
    {"LineCyl", [](double* x, double* m, double* s, double* e) { vFVM2LineCyl(1, x, nodes4, m, s, e); },
     {1, 0, 3, 0}, 4, {1.5, 2.5}, {0.5}},
    {"TriangleDirect", [](double* x, double* m, double* s, double* e) { vFVM2Triangle(1, x, nodes4, m, s, e); },
     {0, 0, 1, 0, 0, 1}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    // Node order 1, 3, 2: the area with the sign of its shares, values in
    // the new order.
    {"TriangleKGReversed",
     [](double* x, double* m, double* s, double* e) {
       // This order makes the triangle clockwise. Its two legs are equal, so exchanging them
       // leaves the expected numbers the same as in the row above.
       int nd[3] = {1, 3, 2};
       vFVM2TriangleKG(1, x, nd, m, s, e);
     },
     {0, 0, 1, 0, 0, 1}, 0.5, {0.25, 0.125, 0.125}, {0, 0.5, 0.5}},
    {"TetrahedronDirectReversed",
     [](double* x, double* m, double* s, double* e) { vFVM3Tetrahedron(1, x, nodes4, m, s, e); },
     {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1}, 1.0 / 6, {0.125, t72, t72, t72}, {-t24, -t24, -t24, 0.25, 0.25, 0.25}},
    {"TetrahedronKGReversed",
     [](double* x, double* m, double* s, double* e) { vFVM3TetrahedronKG(1, x, nodes4, m, s, e); },
     {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1}, 1.0 / 6, {0.125, t72, t72, t72}, {-t24, -t24, -t24, 0.25, 0.25, 0.25}},
    // Obtuse at node 0: the edge opposite gets 0, shares stay non-negative.
    {"TriangleKorrObtuse",
     [](double* x, double* m, double* s, double* e) { vFVM2TriangleKorr(1, x, nodes4, m, s, e); },
     {0, 0.2, -1, 0, 1, 0}, 0.2, {0.1, 0.05, 0.05}, {0, 0.2 / 1.04, 0.2 / 1.04}},
    {"FEMTriangle",
     [](double* x, double* m, double* s, double* e) {
       // Room for the gradients, two components for each of three nodes; this table does not
       // compare them.
       double g[6];
       vFEM2Triangle(1, x, nodes4, m, s, e, g);
     },
     {0, 0, 1, 0, 0, 1}, 0.5, {1, 0.5, 0.5}, {0, -0.5, -0.5}},
};
INSTANTIATE_TEST_SUITE_P(FvFactorsMember, FvFactorsMember, ::testing::ValuesIn(member_cases));

// ---- seeded well-shaped cells ----------------------------------------------
// Random points around the unit simplex, kept when no angle is too sharp.
V random_cell(std::mt19937& rng, int nodes, int dim) {
  std::uniform_real_distribution<double> u(-0.25, 0.25);
  V x((size_t)(nodes * dim), 0);
  // Node 0 starts at the origin and node k at the unit point of axis k - 1: with dim 3, node 2
  // sets x[7], its y coordinate. The loop after this moves every coordinate by at most 0.25.
  for (int k = 1; k < nodes; ++k) x[(size_t)(k * dim + k - 1)] = 1;
  for (double& v : x) v += u(rng);
  return x;
}

// The triple product a . (b x c), expanded along the first row.
double det3(double const* a, double const* b, double const* c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Gradients of the barycentric coordinates by Cramer's rule on the 4x4
// system of the affine map, independent of the code under test.
void tet_gradients(double const* x, double G[4][3]) {
  for (int k = 0; k < 4; ++k)
    for (int d = 0; d < 3; ++d) {
      // G[k][d] = d(lambda_k)/d(x_d): cofactor of the matrix [1 x y z] rows.
      double M[4][4];
      // Row r is (1, x, y, z) of node r. The coefficients of lambda_k solve M c = e_k, since
      // lambda_k is 1 at node k and 0 at the other three.
      for (int r = 0; r < 4; ++r) {
        M[r][0] = 1;
        for (int q = 0; q < 3; ++q) M[r][q + 1] = x[r * 3 + q];
      }
      double full = 0, minor[3][3];
      // Determinant of M without the given row and column. It overwrites the shared minor array,
      // so each result has to be used as a number before the next call.
      auto minor_det = [&](int row, int col) {
        int rr = 0;
        for (int r = 0; r < 4; ++r) {
          if (r == row) continue;
          int cc = 0;
          for (int q = 0; q < 4; ++q)
            if (q != col) minor[rr][cc++] = M[r][q];
          ++rr;
        }
        return det3(minor[0], minor[1], minor[2]);
      };
      // Determinant of M by expansion along row 0, with signs + - + -.
      for (int q = 0; q < 4; ++q) full += ((q % 2) ? -1 : 1) * M[0][q] * minor_det(0, q);
      // Column d + 1 of M belongs to coordinate d, hence the shift in both the sign and the minor.
      // For the unit tetrahedron with k = 1, d = 0 the sign is +, the minor 1 and the determinant
      // 1, which gives the x component 1 of the gradient (1, 0, 0).
      G[k][d] = (((k + d + 1) % 2) ? -1 : 1) * minor_det(k, d + 1) / full;
    }
}

TEST(FvFactorsSeeded, TetrahedraSharesKGKorrAndFEM) {
  vCellInit();
  // A fixed seed, so that a failing cell number can be found again in a repeated run.
  std::mt19937 rng(4711);
  int const n = 200;
  V coord;
  for (int i = 0; i < n; ++i) {
    V c = random_cell(rng, 4, 3);
    coord.insert(coord.end(), c.begin(), c.end());
  }
  // One list of four numbers serves all 200 cells: the numbers count within each cell's own block
  // of 12 coordinates. Exchanging the first two reverses the orientation of every cell without
  // touching the coordinates.
  int nodes[4] = {1, 2, 3, 4}, swapped[4] = {2, 1, 3, 4};
  V m(n), s(4 * n), e(6 * n), mk(n), sk(4 * n), ek(6 * n), mr(n), sr(4 * n), er(6 * n), mc(n), sc(4 * n), ec(6 * n);
  V mf(n), sf(4 * n), ef(6 * n), g(12 * n);
  vFVM3Tetrahedron(n, coord.data(), nodes, m.data(), s.data(), e.data());
  vFVM3TetrahedronKG(n, coord.data(), nodes, mk.data(), sk.data(), ek.data());
  vFVM3TetrahedronKG(n, coord.data(), swapped, mr.data(), sr.data(), er.data());
  vFVM3TetrahedronKorr(n, coord.data(), nodes, mc.data(), sc.data(), ec.data());
  vFEM3Tetrahedron(n, coord.data(), nodes, mf.data(), sf.data(), ef.data(), g.data());
  for (int i = 0; i < n; ++i) {
    size_t const I = (size_t)i;
    double sum = 0, sumc = 0;
    for (int k = 0; k < 4; ++k) sum += s[4 * I + (size_t)k], sumc += sc[4 * I + (size_t)k];
    // The shares divide the cell among its nodes, so they must add up to the volume, with or
    // without the correction.
    EXPECT_NEAR(sum, m[I], 1e-13);
    EXPECT_NEAR(sumc, m[I], 1e-13);
    EXPECT_NEAR(mk[I], m[I], 1e-14);
    // The volume stays the same although the node order has the opposite orientation.
    EXPECT_NEAR(mr[I], m[I], 1e-14);
    EXPECT_NEAR(mf[I], m[I], 1e-14);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(sk[4 * I + (size_t)k], s[4 * I + (size_t)k], 1e-12);
    // Local nodes 0 and 1 exchanged: their shares swap, and edges (3,1) <-> (0,3), (1,2) <-> (0,2).
    EXPECT_NEAR(sr[4 * I], s[4 * I + 1], 1e-12);
    EXPECT_NEAR(sr[4 * I + 1], s[4 * I], 1e-12);
    // Entry q is the edge of the natural order that edge q becomes after the exchange. Edges 0
    // (2,3) and 5 (0,1) keep their place, as their end nodes stay the same pair.
    int const perm[6] = {0, 3, 4, 1, 2, 5};
    for (int q = 0; q < 6; ++q) {
      EXPECT_NEAR(ek[6 * I + (size_t)q], e[6 * I + (size_t)q], 1e-12);
      EXPECT_NEAR(er[6 * I + (size_t)q], e[6 * I + (size_t)perm[q]], 1e-12) << "cell " << i << " edge " << q;
      // Holds for the corrected routine; the plain coefficients may turn negative when a
      // circumcentre lies outside its cell.
      EXPECT_GE(ec[6 * I + (size_t)q], 0);
    }
    double G[4][3];
    tet_gradients(&coord[12 * I], G);
    for (int k = 0; k < 4; ++k) {
      // Diagonal entry plus the values of the three edges that meet at node k. The row sum must
      // vanish because a constant function has no gradient.
      double row = sf[4 * I + (size_t)k];
      for (int q = 0; q < 6; ++q)
        if (vcellenode1[11][q] == k || vcellenode2[11][q] == k) row += ef[6 * I + (size_t)q];
      EXPECT_NEAR(row, 0, 1e-12);
      for (int d = 0; d < 3; ++d) EXPECT_NEAR(g[12 * I + (size_t)(3 * k + d)], G[k][d], 1e-11);
    }
    for (int q = 0; q < 6; ++q) {
      int const a = vcellenode1[11][q], b = vcellenode2[11][q];
      // The matrix entry of linear elements: both gradients are constant over the cell, so the
      // integral of their product is the volume times the product.
      double const want = m[I] * (G[a][0] * G[b][0] + G[a][1] * G[b][1] + G[a][2] * G[b][2]);
      EXPECT_NEAR(ef[6 * I + (size_t)q], want, 1e-11);
    }
  }
}

TEST(FvFactorsSeeded, TrianglesSharesKGKorrCylAndFEM) {
  vCellInit();
  std::mt19937 rng(815);
  int const n = 200;
  V coord;
  for (int i = 0; i < n; ++i) {
    V c = random_cell(rng, 3, 2);
    // The even entries are the x coordinates, which the cylindrical routine takes as radii. After
    // the shift they lie between 1.75 and 3.25.
    for (size_t k = 0; k < 6; k += 2) c[k] += 2;  // radii away from the axis
    coord.insert(coord.end(), c.begin(), c.end());
  }
  int nodes[3] = {1, 2, 3};
  V m(n), s(3 * n), e(3 * n), mk(n), sk(3 * n), ek(3 * n), mc(n), sc(3 * n), ec(3 * n), my(n), sy(3 * n), ey(3 * n);
  V mf(n), sf(3 * n), ef(3 * n), g(6 * n);
  vFVM2Triangle(n, coord.data(), nodes, m.data(), s.data(), e.data());
  vFVM2TriangleKG(n, coord.data(), nodes, mk.data(), sk.data(), ek.data());
  vFVM2TriangleKorr(n, coord.data(), nodes, mc.data(), sc.data(), ec.data());
  vFVM2TriangleCyl(n, coord.data(), nodes, my.data(), sy.data(), ey.data());
  vFEM2Triangle(n, coord.data(), nodes, mf.data(), sf.data(), ef.data(), g.data());
  for (size_t i = 0; i < (size_t)n; ++i) {
    double sum = 0, sumc = 0;
    for (size_t k = 0; k < 3; ++k) sum += s[3 * i + k], sumc += sc[3 * i + k];
    EXPECT_NEAR(sum, m[i], 1e-13);
    EXPECT_NEAR(sumc, m[i], 1e-13);
    EXPECT_NEAR(std::fabs(mk[i]), m[i], 1e-14);
    // The radius is linear over the triangle, so its integral is exactly the area times the mean
    // of the three corner radii, with no factor 2 pi.
    double const rmean = (coord[6 * i] + coord[6 * i + 2] + coord[6 * i + 4]) / 3;
    EXPECT_NEAR(my[i], m[i] * rmean, 1e-12);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(sk[3 * i + k], s[3 * i + k], 1e-12);
      EXPECT_NEAR(ek[3 * i + k], e[3 * i + k], 1e-12);
      EXPECT_GE(ec[3 * i + k], 0);
      // The finite-element edge factor is minus the Voronoi coefficient.
      EXPECT_NEAR(ef[3 * i + k], -e[3 * i + k], 1e-12);
    }
  }
}

// ---- one degenerate cell in the middle of a batch ----------------------------
struct DegenerateCase {
  char const* name;
  // Used to look up the node, edge and dimension counts that size the output arrays; the routine
  // itself comes from run.
  int code;
  std::function<void(int, double*, double*, double*, double*, double*)> run;  // n, coord, m, s, e, grad
  V good, flat;
};
void PrintTo(DegenerateCase const& c, std::ostream* os) { *os << c.name; }
class FvFactorsDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

// Cells good, flat, good: the flat one gets zeros, the last one the values
// of a call of its own, and no output keeps the stale fill.
TEST_P(FvFactorsDegenerate, ZerosForTheFlatCellAndTheBatchGoesOn) {
  vCellInit();
  DegenerateCase const& c = GetParam();
  int const N = vcellnodenumber[c.code], E = vcelledgenumber[c.code], D = vcellspacedim[c.code];
  V coord = c.good;
  coord.insert(coord.end(), c.flat.begin(), c.flat.end());
  coord.insert(coord.end(), c.good.begin(), c.good.end());
  // The gradient buffer is handed to every row, but its contents are not compared here.
  V m(3, 99), s((size_t)(3 * N), 99), e((size_t)(3 * E), 99), g((size_t)(3 * N * D), 99);
  c.run(3, coord.data(), m.data(), s.data(), e.data(), g.data());
  V m1(1), s1((size_t)N), e1((size_t)E), g1((size_t)(N * D));
  V one = c.good;
  c.run(1, one.data(), m1.data(), s1.data(), e1.data(), g1.data());
  EXPECT_EQ(m[1], 0);
  // Exact equality is meant: the same coordinates go through the same routine, so any difference
  // shows that the flat cell before it left something behind.
  EXPECT_EQ(m[2], m1[0]);
  // Without this a routine that returned zero for every cell would pass all the other comparisons.
  EXPECT_NE(m1[0], 0);
  for (int k = 0; k < N; ++k) {
    EXPECT_EQ(s[(size_t)(N + k)], 0) << "share " << k;
    EXPECT_EQ(s[(size_t)(2 * N + k)], s1[(size_t)k]);
  }
  for (int q = 0; q < E; ++q) {
    EXPECT_EQ(e[(size_t)(E + q)], 0) << "coef " << q;
    EXPECT_EQ(e[(size_t)(2 * E + q)], e1[(size_t)q]);
  }
}

// Four numbers serve both shapes.
int n3[4] = {1, 2, 3, 4};
// The flat cells have small whole coordinates, so their differences and products are exact and the
// measure is exactly zero, not just tiny: for flat2, 1*2 - 1*2 = 0.
V const tri2 = {0, 0, 1, 0, 0.2, 1}, flat2 = {0, 0, 1, 1, 2, 2};
V const tri3 = {0, 0, 0, 1, 0, 0.5, 0.2, 1, 0}, flat3 = {0, 0, 0, 1, 1, 1, 2, 2, 2};
V const tet = {0, 0, 0, 1, 0, 0, 0.1, 1, 0, 0.2, 0.1, 1}, flatt = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
// Fits a routine without gradients to the common signature by dropping the last argument.
#define FVM(f) [](int n, double* x, double* m, double* s, double* e, double*) { f(n, x, n3, m, s, e); }
#define FEM(f) [](int n, double* x, double* m, double* s, double* e, double* g) { f(n, x, n3, m, s, e, g); }
// The cylindrical row brings its own cells, with x from 1 upwards, because x is the radius there
// and tri2 has a node at x = 0. In the Coinciding row the first two nodes are the same point, so
// one edge has length zero.
DegenerateCase const degenerate_cases[] = {
    {"vFVM2Triangle", 5, FVM(vFVM2Triangle), tri2, flat2},
    {"vFVM2TriangleKG", 5, FVM(vFVM2TriangleKG), tri2, flat2},
    {"vFVM2TriangleKGCoinciding", 5, FVM(vFVM2TriangleKG), tri2, {1, 1, 1, 1, 2, 2}},
    {"vFVM2TriangleKorr", 5, FVM(vFVM2TriangleKorr), tri2, flat2},
    {"vFVM2TriangleCyl", 5, FVM(vFVM2TriangleCyl), {1, 0, 2, 0, 1.2, 1}, {1, 0, 2, 1, 3, 2}},
    {"vFVM3Triangle", 9, FVM(vFVM3Triangle), tri3, flat3},
    {"vFVM3Tetrahedron", 11, FVM(vFVM3Tetrahedron), tet, flatt},
    {"vFVM3TetrahedronKorr", 11, FVM(vFVM3TetrahedronKorr), tet, flatt},
    {"vFVM3TetrahedronKG", 11, FVM(vFVM3TetrahedronKG), tet, flatt},
    {"vFEM2Triangle", 5, FEM(vFEM2Triangle), tri2, flat2},
    {"vFEM3Triangle", 9, FEM(vFEM3Triangle), tri3, flat3},
    {"vFEM3Tetrahedron", 11, FEM(vFEM3Tetrahedron), tet, flatt},
};
#undef FVM
#undef FEM
INSTANTIATE_TEST_SUITE_P(FvFactorsDegenerate, FvFactorsDegenerate, ::testing::ValuesIn(degenerate_cases));

// ---- the circumcentre routines themselves -------------------------------------
TEST(FvFactorsRoutines, StatusSignsAndFlatCells) {
  // Obtuse corner at node 1: one obtuse corner, a negative coefficient opposite.
  double X[3] = {0, -1, 1}, Y[3] = {0.2, 0, 0}, E[3], N[3], A;
  int info = 7;
  // The circumcentre is (0, -2.4), at distance 2.6 from all three nodes. It lies 2.4 beyond the
  // opposite edge of length 2, so E[0] is about -2.4/2 = -1.2.
  kg_triangle_voronoi_(X, Y, E, N, &A, &info);
  EXPECT_EQ(info, 1);
  EXPECT_LT(E[0], 0);
  EXPECT_NEAR(A, 0.2, 1e-15);
  // Nodes exchanged: negative volume, negated values.
  double x[4] = {0, 0, 1, 0}, y[4] = {0, 1, 0, 0}, z[4] = {0, 0, 0, 1}, e6[6], n4[4], vol = 0;
  // The geometry routine keeps the sign of the orientation, unlike the table routines, which
  // return positive values for such a cell.
  kg_tetrahed_voronoi_(x, y, z, e6, n4, &vol, &info);
  EXPECT_NEAR(vol, -1.0 / 6, 1e-15);
  EXPECT_NEAR(n4[0], -0.125, 1e-15);
  // Four points in a plane: status -1, volume 0, and the wrapper never flips
  // the stale value it was handed.
  double flat[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  // The same four points as in flat, but stored by coordinate, as the geometry routine takes them,
  // and not by node.
  double fx[4] = {0, 1, 0, 1}, fy[4] = {0, 0, 1, 1}, fz[4] = {0, 0, 0, 0};
  vol = -5;
  kg_tetrahed_voronoi_(fx, fy, fz, e6, n4, &vol, &info);
  EXPECT_EQ(info, -1);
  EXPECT_EQ(vol, 0);
  int nodes[4] = {1, 2, 3, 4};
  double share[4] = {9, 9, 9, 9}, coef[6] = {9, 9, 9, 9, 9, 9};
  // A negative start value shows whether the wrapper mistakes it for the volume of a reversed
  // cell.
  vol = -5;
  kg_fvm3tetrahedron_(flat, nodes, &vol, share, coef);
  EXPECT_EQ(vol, 0);
  for (double v : share) EXPECT_EQ(v, 0);
  for (double v : coef) EXPECT_EQ(v, 0);
  // Flat cells short of one plane: fvflat_test.cpp, against exact values.
}

TEST(FvFactorsTables, KGSwitch) {
  vCellInit();
  // From here on the test works through the process-wide switch; it leaves it turned on.
  EXPECT_EQ(gzSetFVMFactorsKG(false), 1);
  EXPECT_EQ(vcellmethodfvm[5], &vFVM2Triangle);
  EXPECT_EQ(vcellmethodfvm[11], &vFVM3Tetrahedron);
  // A repeated call returns 0 and must not put the table entries back.
  EXPECT_EQ(vCellInit(), 0);
  EXPECT_EQ(vcellmethodfvm[5], &vFVM2Triangle) << "a second vCellInit keeps the switch";
  gzSetFVMFactorsKG(true);
  EXPECT_EQ(vcellmethodfvm[5], &vFVM2TriangleKG);
  EXPECT_EQ(vcellmethodfvm[11], &vFVM3TetrahedronKG);
  // These codes have no methods, so a caller has to test an entry before calling through it.
  for (int c : {0, 12, 14}) {
    EXPECT_FALSE(vcellmethodint[c]);
    EXPECT_FALSE(vcellmethodfvm[c]);
    EXPECT_FALSE(vcellmethodfem[c]);
  }
  EXPECT_EQ(vcellmethodfem[9], &vFEM3Triangle);
  EXPECT_EQ(vcellmethodint[6], &vInter2Quadrilateral);
}

// A clockwise triangle, beside a counter-clockwise one, is computed with its
// area, as the default method of the triangle code does, and nothing is
// printed: measure and shares agree in sign for either hand.
TEST(FvFactorsTables, ClockwiseTriangleTakesItsAreaSilently) {
  vCellInit();
  // Six coordinates per cell: the first triangle runs (0,0), (0,1), (1,0) and is clockwise, the
  // second has the last two nodes exchanged.
  double coord[12] = {0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1}, m[2], s[6], e[6];
  int nodes[3] = {1, 2, 3};
  // The third entry is whichever of the two routines the switch selects at this moment, so the
  // test holds in either state.
  for (auto run : {&vFVM2Triangle, &vFVM2TriangleKG, vcellmethodfvm[5]}) {
    testing::internal::CaptureStdout();
    run(2, coord, nodes, m, s, e);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(m[c], 0.5, 1e-15) << "cell " << c;
      EXPECT_NEAR(s[3 * c] + s[3 * c + 1] + s[3 * c + 2], m[c], 1e-15) << "cell " << c;
    }
  }
}

// A fresh process (the threadsafe style re-runs the binary) has no tables.
TEST(FvFactorsTablesDeathTest, SwitchBeforeInitialisation) {
  // The style has to be set before EXPECT_DEATH; a child that was merely forked would inherit
  // tables filled by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The message is matched against standard error, so debug output is sent there first. Should the
  // tables exist after all, abort still ends the child, but without the message, and the test
  // fails instead of passing by accident.
  EXPECT_DEATH(
      {
        dbg_to_stderr();
        if (!vCellInitialized()) gzSetFVMFactorsKG(true);
        else std::abort();
      },
      "assertion for ' initialized ' failed");
}

TEST(FvFactorsInterpolation, AxisSteps) {
  vCellInit();
  int nodes[4] = {1, 2, 3, 4};
  double seg[2] = {1, 3}, v2[2] = {10, 30}, p = 4, r = 0;
  // The point lies outside the segment and the value is extrapolated, not clamped: 10 + (4 - 1)/2
  // * 20 = 40.
  vcellmethodint[2](1, seg, nodes, &p, v2, &r);
  EXPECT_EQ(r, 40);
  // A unit square in the plane x = 0. At y = 0.25, z = 0.5 the bilinear weights are 0.375, 0.375,
  // 0.125 and 0.125, so the result is 0.375 + 0.25 + 0.375 = 1.
  double quad[12] = {0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0}, v4[4] = {0, 1, 2, 3}, q[3] = {0, 0.25, 0.5};
  vcellmethodint[10](1, quad, nodes, q, v4, &r);
  EXPECT_NEAR(r, 1.0, 1e-15);
  double v3[3] = {4, 5, 6};
  // The point method gets null for the coordinates and the position, so it must not read either;
  // with 3 as first argument the result is the third value.
  vcellmethodint[1](3, nullptr, nodes, nullptr, v3, &r);
  EXPECT_EQ(r, 6);
}

}  // namespace
