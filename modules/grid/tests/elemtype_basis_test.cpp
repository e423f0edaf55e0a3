// Lagrange basis functions (partition of unity, the nodal property,
// derivatives against central differences) and the simplex Jacobians
// (Cayley-Menger measures, duality to the edge vectors, exact integration
// with the quadrature rules).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "grid/elemtype.h"
#include "grid/elemtype_jac.h"
#include "grid/quadrature_simplex.h"

namespace {

// Makes a random point inside a simplex as n barycentric coordinates in positions 1 to n; position
// 0 is unused. The draws are divided by their sum, so 0.2, 0.2, 0.4 become 0.25, 0.25, 0.5.
std::vector<double> random_bary(std::mt19937& rng, int n) {
  // The lower bound keeps the coordinates off the boundary and the sum away from zero, so the
  // division is defined.
  std::uniform_real_distribution<double> u(0.01, 1.0);
  std::vector<double> l((size_t)n + 1, 0.0);
  double s = 0;
  for (int k = 1; k <= n; ++k) s += l[(size_t)k] = u(rng);
  for (int k = 1; k <= n; ++k) l[(size_t)k] /= s;
  return l;
}

struct BasisCase {
  int d, k;
};
void PrintTo(BasisCase const& c, std::ostream* os) { *os << c.d << "D_P" << c.k; }
// Looks up one built-in Lagrange type per case. The fixture holds a plain pointer and does not
// release the type.
class BasisLagrange : public ::testing::TestWithParam<BasisCase> {
 protected:
  ElemType* et = nullptr;
  void SetUp() override {
    // Registration has to come before the lookup. If the assertion below fails, GoogleTest skips
    // the test body, so the tests may use et without a check.
    etRegisterElemTypeBuildIn();
    et = etFindLagrangeSimplex(GetParam().d, GetParam().k).get();
    ASSERT_TRUE(et);
  }
  // Evaluates function f itself, derivative order 0. Results start at position 1, hence the two
  // elements. The coordinates are taken by value because data() then gives a writable pointer to a
  // private copy.
  double value(int f, std::vector<double> l) const {
    double out[2] = {0, 0};
    et->bf.BaseFuncVal(f, 0, l.data(), out);
    return out[1];
  }
};

TEST_P(BasisLagrange, PartitionOfUnityAndDerivatives) {
  // A simplex of dimension d has d + 1 barycentric coordinates: 3 for the triangle, 4 for the
  // tetrahedron.
  int const n = GetParam().d + 1, nf = et->TotalNumberOfDOF();
  ASSERT_EQ(et->bf.n_funcs, nf);
  // The fixed seed gives the same points in each run, so a failure can be repeated.
  std::mt19937 rng(1234 + n);
  std::vector<double> ones((size_t)nf + 1, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<double> l = random_bary(rng, n);
    double sum = 0;
    for (int f = 1; f <= nf; ++f) sum += value(f, l);
    EXPECT_NEAR(sum, 1.0, 1e-14);
    double out[5] = {0, 0, 0, 0, 0};
    // The same sum by another path: interpolating with all coefficients 1 must agree with adding
    // up the functions one by one.
    et->bf.interpol_func_list[0](*et, ones.data(), l.data(), out);
    EXPECT_NEAR(out[1], 1.0, 1e-14);
    // With all coefficients 1 every barycentric derivative is the same.
    et->bf.interpol_func_list[1](*et, ones.data(), l.data(), out);
    // Inside the simplex the coordinates move only with their sum kept at 1. A constant function
    // thus needs equal barycentric derivatives, not zero ones.
    for (int m = 2; m <= n; ++m) EXPECT_NEAR(out[m], out[1], 1e-13);
    // Each basis function's derivatives against central differences, the
    // coordinates taken as independent variables.
    double const h = 1e-6;
    for (int f = 1; f <= nf; ++f) {
      double d[5] = {0, 0, 0, 0, 0};
      et->bf.BaseFuncVal(f, 1, l.data(), d);
      for (int m = 1; m <= n; ++m) {
        std::vector<double> p = l, q = l;
        // One coordinate moves alone, so the sum leaves 1 on purpose. For polynomials of degree 2
        // or less the central difference has no truncation error; what remains is rounding, about
        // 1e-16 / 1e-6 = 1e-10, well under the tolerance.
        p[(size_t)m] += h, q[(size_t)m] -= h;
        EXPECT_NEAR(d[m], (value(f, p) - value(f, q)) / (2 * h), 1e-8) << "function " << f << " by " << m;
      }
    }
  }
  for (int f = 0; f <= nf; ++f) EXPECT_EQ(et->bf.unit_coeffs[f], 0.0);
}

// A basis function is 1 at its own node and 0 at the others. The vertex functions come first, 1 to
// n, followed by one per edge, so edge e belongs to function n + e; on the triangle edge 1 is
// function 4.
TEST_P(BasisLagrange, NodalAtVerticesAndEdgeMidpoints) {
  int const n = GetParam().d + 1, nf = et->TotalNumberOfDOF();
  for (int v = 1; v <= n; ++v) {
    std::vector<double> l((size_t)n + 1, 0.0);
    l[(size_t)v] = 1;
    for (int f = 1; f <= nf; ++f) EXPECT_NEAR(value(f, l), f == v ? 1.0 : 0.0, 1e-15) << "vertex " << v;
  }
  // Edge functions exist for order 2 only, and a point, with n = 1, has no edges.
  if (GetParam().k != 2 || n < 2) return;
  for (int e = 1; e <= et->n_items[1]; ++e) {
    // Finds the two end nodes of edge e in the shape's table. For edge 2 of the triangle the row
    // is 3 + 2 - 1 = 4, and the nodes start 4 * 10 + 4 = 44 elements in.
    int const* row = et->adj + (et->item_offset[1] + e - 1) * et->adj_stride + et->adj_offset[0];
    std::vector<double> l((size_t)n + 1, 0.0);
    l[(size_t)row[0]] = l[(size_t)row[1]] = 0.5;
    for (int f = 1; f <= nf; ++f) EXPECT_NEAR(value(f, l), f == n + e ? 1.0 : 0.0, 1e-15) << "edge " << e;
  }
}

INSTANTIATE_TEST_SUITE_P(Basis, BasisLagrange,
                         ::testing::Values(BasisCase{0, 1}, BasisCase{1, 1}, BasisCase{2, 1}, BasisCase{3, 1},
                                           BasisCase{0, 2}, BasisCase{1, 2}, BasisCase{2, 2}, BasisCase{3, 2}),
                         [](::testing::TestParamInfo<BasisCase> const& i) {
                           return std::to_string(i.param.d) + "D_P" + std::to_string(i.param.k);
                         });

TEST(BasisLagrangeFunctions, EdgeOneOfTheTetrahedronAndItsGraphNodes) {
  PtrWeak<ElementGraph> g = getElementGraph(4);
  // The single coefficient at position 5 picks the first edge function, since the four vertices
  // take positions 1 to 4.
  double u[11] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // The 9s make sure that the zeros expected below were written and not just left over. The edge
  // joins nodes 3 and 4, so its function is 4 * l3 * l4, with derivatives 4 * 0.4 by l3 and 4 *
  // 0.3 by l4.
  double l[5] = {0, 0.1, 0.2, 0.3, 0.4}, out[5] = {0, 9, 9, 9, 9};
  Interpolation_Lagrange_3D_P2_df1(*g, u, l, out);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  EXPECT_DOUBLE_EQ(out[3], 4 * 0.4);
  EXPECT_DOUBLE_EQ(out[4], 4 * 0.3);
  // The triangle's edges: 1 = (2,3), 2 = (3,1), 3 = (1,2).
  PtrWeak<ElementGraph> t = getElementGraph(3);
  double lt[4] = {0, 0.2, 0.3, 0.5};
  // Four times the product of the two end coordinates: 0.6, 0.4 and 0.24. The values differ, so a
  // mixed-up edge order would show.
  double const expect[3] = {4 * 0.3 * 0.5, 4 * 0.5 * 0.2, 4 * 0.2 * 0.3};
  for (int e = 1; e <= 3; ++e) {
    double ut[7] = {0, 0, 0, 0, 0, 0, 0}, v[2] = {0, 0};
    ut[3 + e] = 1;
    Interpolation_Lagrange_2D_P2(*t, ut, lt, v);
    EXPECT_DOUBLE_EQ(v[1], expect[e - 1]) << "edge " << e;
  }
}

// Each death statement runs in a child process, so the stop does not end the test program; the
// second argument is a pattern for the text on standard error.
TEST(BasisFunctionsDeath, PreconditionsStopTheProcess) {
  etRegisterElemTypeBuildIn();
  ElemType* p1 = etFindLagrangeSimplex(2, 1).get();
  double l[4] = {0, 0.2, 0.3, 0.5}, out[4];
  // This type has three functions numbered from 1, so 0 and 4 lie just outside the range. It has
  // derivative orders 0 and 1, which makes 2 the first one refused.
  EXPECT_DEATH(p1->bf.BaseFuncVal(0, 0, l, out), "ifunc");
  EXPECT_DEATH(p1->bf.BaseFuncVal(4, 0, l, out), "ifunc");
  EXPECT_DEATH(p1->bf.BaseFuncVal(1, 2, l, out), "idf");
  BaseFunctions bf(*getElementGraph(3));
  // Room for three functions is made but no interpolation function is defined, so the call below
  // has to stop at the empty entry.
  bf.Realloc(3, 1);
  EXPECT_DEATH(bf.BaseFuncVal(1, 0, l, out), "interpol_func_list");
  EXPECT_DEATH(bf.Realloc(0, 1), "n_funcs");
}

// ---- Jacobians ------------------------------------------------------------------

double det(std::vector<std::vector<double>> m) {
  // Gaussian elimination with row exchanges. The matrix is taken by value because it is
  // overwritten on the way; the result is the product of the pivots with the sign of the
  // exchanges.
  int const n = (int)m.size();
  double d = 1;
  for (int c = 0; c < n; ++c) {
    int p = c;
    // Takes the largest entry of the column as pivot. The Cayley-Menger matrix has 0 in its top
    // left corner, so elimination without exchanges would divide by zero at the first step.
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(m[(size_t)r][(size_t)c]) > std::fabs(m[(size_t)p][(size_t)c])) p = r;
    // Exchanging two rows changes the sign of a determinant.
    if (p != c) std::swap(m[(size_t)p], m[(size_t)c]), d = -d;
    // The largest candidate is zero, so the matrix is singular; returning here also avoids the
    // division below.
    if (m[(size_t)c][(size_t)c] == 0) return 0;
    d *= m[(size_t)c][(size_t)c];
    for (int r = c + 1; r < n; ++r) {
      double const f = m[(size_t)r][(size_t)c] / m[(size_t)c][(size_t)c];
      for (int k = c; k < n; ++k) m[(size_t)r][(size_t)k] -= f * m[(size_t)c][(size_t)k];
    }
  }
  return d;
}

// The measure of the simplex of the points by the Cayley-Menger determinant.
double cayley_menger(std::vector<std::vector<double>> const& p) {
  int const n = (int)p.size(), d = n - 1;
  // The squared distances get a border row and column of ones, and the corner is set to 0. The
  // ones inside are overwritten in the loop, including the diagonal, which becomes 0.
  std::vector<std::vector<double>> m((size_t)n + 1, std::vector<double>((size_t)n + 1, 1.0));
  m[0][0] = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (size_t k = 0; k < p[0].size(); ++k) s += (p[(size_t)i][k] - p[(size_t)j][k]) * (p[(size_t)i][k] - p[(size_t)j][k]);
      m[(size_t)i + 1][(size_t)j + 1] = s;
    }
  // The factor is (-1)^(d+1) / (2^d * (d!)^2). For two points at distance 5, the determinant is 50
  // and the factor 1/2, which gives 25 and, after the root, the length 5.
  double const f = std::pow(-1.0, d + 1) / (std::pow(2.0, d) * std::pow(std::tgamma(d + 1.0), 2));
  return std::sqrt(f * det(m));
}

struct JacCase {
  int s, d;
};
void PrintTo(JacCase const& c, std::ostream* os) { *os << "S" << c.s << "_d" << c.d; }
class JacobianSimplex : public ::testing::TestWithParam<JacCase> {};

// Runs both evaluators on random cells and checks them against properties that do not depend on
// how they compute: the measure from distances alone, the gradients' sum, their duality to the
// edges and their products.
TEST_P(JacobianSimplex, MeasureDualityAndGram) {
  int const S = GetParam().s, d = GetParam().d, n = d + 1;
  etEvaluateJacFunc plain = etGetSimplexEvaluateJac(S, d);
  etEvaluateJacJJTFunc jjt = etGetSimplexEvaluateJacJJT(S, d);
  ASSERT_TRUE(plain && jjt);
  std::mt19937 rng(77 + 10 * S + d);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  int const cells = 6;
  // Cells use nodes in reversed order every other time: both orientations.
  std::vector<double> x((size_t)(cells * n * S));
  for (double& v : x) v = u(rng);
  std::vector<int> nodes;
  for (int c = 0; c < cells; ++c)
    for (int i = 0; i < n; ++i) nodes.push_back(c * n + (c % 2 ? n - i : i + 1));
  // A cell takes n * S numbers for its gradients, n * n for their products and one for the
  // determinant.
  std::vector<double> g((size_t)(cells * n * S)), g2 = g, m((size_t)(cells * n * n)), det1((size_t)cells), det2 = det1;
  plain(x.data(), nodes.data(), 1, cells, g.data(), det1.data());
  jjt(x.data(), nodes.data(), 1, cells, g2.data(), m.data(), det2.data());
  // Compared exactly: the evaluator that also gives the products must not differ even by rounding.
  EXPECT_EQ(g, g2);
  EXPECT_EQ(det1, det2);
  for (int c = 0; c < cells; ++c) {
    std::vector<std::vector<double>> P;
    for (int i = 0; i < n; ++i) {
      int const nd = nodes[(size_t)(c * n + i)];
      P.push_back(std::vector<double>(x.begin() + S * (nd - 1), x.begin() + S * nd));
    }
    double const measure = d == 0 ? 1.0 : cayley_menger(P);
    // The determinant is d! times the measure, so 6 times the volume for a tetrahedron. The
    // measure comes from a square root, hence reversed cells must give a positive determinant too.
    EXPECT_NEAR(det1[(size_t)c], (d == 0 ? 1.0 : std::tgamma(d + 1.0)) * measure, 1e-10 * (1 + measure));
    double const* gc = g.data() + c * n * S;
    if (d == 0) {
      // A point has no gradient; its row is filled with ones, and the checks below do not apply to
      // it.
      for (int k = 0; k < S; ++k) EXPECT_EQ(gc[k], 1.0);
      continue;
    }
    for (int k = 0; k < S; ++k) {
      double s = 0;
      for (int i = 0; i < n; ++i) s += gc[i * S + k];
      // The barycentric coordinates add up to 1 everywhere, so their gradients cancel.
      EXPECT_NEAR(s, 0, 1e-9);
    }
    // grad lambda_i . (P_k - P_n) = delta_ik
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < d; ++k) {
        double s = 0;
        for (int j = 0; j < S; ++j) s += gc[i * S + j] * (P[(size_t)k][(size_t)j] - P[(size_t)d][(size_t)j]);
        // Coordinate i changes by 1 from the last vertex to vertex k if i is k, by -1 if i is the
        // last one, and by 0 otherwise.
        EXPECT_NEAR(s, (i == k) - (i == d), 1e-9) << "cell " << c << " i " << i << " k " << k;
      }
    for (int i = 0; i < n; ++i)
      for (int l = 0; l < n; ++l) {
        double s = 0;
        for (int j = 0; j < S; ++j) s += gc[i * S + j] * gc[l * S + j];
        // Thin random cells have large gradients, so the tolerance grows with the size of the
        // product.
        EXPECT_NEAR(m[(size_t)(c * n * n + i * n + l)], s, 1e-8 * (1 + std::fabs(s)));
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Jacobian, JacobianSimplex,
                         ::testing::Values(JacCase{1, 0}, JacCase{1, 1}, JacCase{2, 0}, JacCase{2, 1},
                                           JacCase{2, 2}, JacCase{3, 0}, JacCase{3, 1}, JacCase{3, 2},
                                           JacCase{3, 3}),
                         [](::testing::TestParamInfo<JacCase> const& i) {
                           return "S" + std::to_string(i.param.s) + "_d" + std::to_string(i.param.d);
                         });

TEST(JacobianSelectors, SlotsAndOutsideTheTable) {
  EXPECT_EQ(etGetSimplexEvaluateJac(3, 2), &et3DTriangleEvaluateJac);
  EXPECT_EQ(etGetSimplexEvaluateJacJJT(3, 3), &et3DTetrahedronEvaluateJacJJT);
  // Null stands for pairs without an evaluator: a simplex of higher dimension than its space, or a
  // space dimension outside 1 to 3.
  EXPECT_EQ(etGetSimplexEvaluateJac(2, 3), nullptr);
  EXPECT_EQ(etGetSimplexEvaluateJac(1, 2), nullptr);
  EXPECT_EQ(etGetSimplexEvaluateJac(4, 0), nullptr);
  EXPECT_EQ(etGetSimplexEvaluateJac(-1, 3), nullptr);
  EXPECT_EQ(etGetSimplexEvaluateJacJJT(3, 4), nullptr);
  EXPECT_EQ(etGetSimplexEvaluateJacJJT(0, 40), nullptr);
}

TEST(JacobianSimplexRows, UnitShapesAndRuns) {
  // The unit points come first and the origin last, so the first three gradients are the unit
  // vectors and the fourth is (-1, -1, -1). Its product with itself is 3, and with the first
  // gradient -1.
  double const tet[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  int const tn[] = {1, 2, 3, 4};
  double g[12], m[16], d = 0;
  et3DTetrahedronEvaluateJacJJT(tet, tn, 1, 1, g, m, &d);
  EXPECT_DOUBLE_EQ(d, 1);
  double const eg[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, -1, -1, -1};
  for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(g[k], eg[k]);
  EXPECT_DOUBLE_EQ(m[0], 1);
  EXPECT_DOUBLE_EQ(m[15], 3);
  EXPECT_DOUBLE_EQ(m[3], -1);
  EXPECT_DOUBLE_EQ(m[12], -1);
  EXPECT_DOUBLE_EQ(m[1], 0);

  // The segment runs from the origin to (3, 0, 4) and has length 5. Its second gradient is (3, 0,
  // 4) / 25 = (0.12, 0, 0.16), whose square is 0.04.
  double const line[] = {0, 0, 0, 3, 0, 4};
  int const ln[] = {1, 2};
  double lg[6], lm[4], ld = 0;
  et3DLineEvaluateJacJJT(line, ln, 1, 1, lg, lm, &ld);
  EXPECT_DOUBLE_EQ(ld, 5);
  EXPECT_DOUBLE_EQ(lg[0], -0.12);
  EXPECT_DOUBLE_EQ(lg[2], -0.16);
  EXPECT_DOUBLE_EQ(lg[3], 0.12);
  EXPECT_DOUBLE_EQ(lm[0], 0.04);
  EXPECT_DOUBLE_EQ(lm[1], -0.04);

  // A run: count 0 writes nothing; first 5, count 2 writes positions 0, 1.
  double const tri[] = {0, 0, 1, 0, 0, 1, 5, 5};
  // Seven triangles; the run that starts at 5 with count 2 takes 1, 2, 3 and then 2, 1, 3. The
  // seventh uses another node and must not be touched.
  std::vector<int> tn2 = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 1, 3, 1, 2, 4};
  double tg[18], tdet[3] = {-7, -7, -7};
  et2DTriangleEvaluateJac(tri, tn2.data(), 1, 0, tg, tdet);
  EXPECT_EQ(tdet[0], -7);
  et2DTriangleEvaluateJac(tri, tn2.data(), 5, 2, tg, tdet);
  EXPECT_DOUBLE_EQ(tdet[0], 1);
  EXPECT_DOUBLE_EQ(tdet[1], 1);
  // The -7 behind the run is still there, so results are stored from position 0 on and exactly
  // count of them.
  EXPECT_EQ(tdet[2], -7);
  double const swapped[6] = {1, 0, -1, -1, 0, 1};  // nodes 2, 1, 3
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(tg[6 + k], swapped[k]);
}

// Rule weight times determinant integrates over the physical tetrahedron:
// x, y, z and xy exactly, against the closed forms.
TEST(JacobianQuadrature, IntegratesLinearAndBilinearOverATetrahedron) {
  double const x[] = {0.3, -0.2, 0.1, 2.1, 0.4, -0.3, 0.5, 1.7, 0.2, 0.1, 0.6, 1.9};
  int const nodes[] = {1, 2, 3, 4};
  double g[12], d = 0;
  et3DTetrahedronEvaluateJac(x, nodes, 1, 1, g, &d);
  // The determinant is 6 times the volume.
  double const vol = d / 6;
  // Fills the table of rules, so it has to run before the slots are read.
  qfInit();
  for (int slot : {13, 14, 15, 16}) {
    _quadratureformula_ const* r = qfTable0[slot];
    double ix[3] = {0, 0, 0}, ixy = 0;
    for (int i = 0; i < r->npoints; ++i) {
      double p[3] = {0, 0, 0};
      for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 3; ++k) p[k] += r->x[4 * i + v] * x[3 * v + k];
      for (int k = 0; k < 3; ++k) ix[k] += r->w[i] * d * p[k];
      ixy += r->w[i] * d * p[0] * p[1];
    }
    double sx[3] = {0, 0, 0}, sxy = 0;
    for (int v = 0; v < 4; ++v) {
      for (int k = 0; k < 3; ++k) sx[k] += x[3 * v + k];
      sxy += x[3 * v] * x[3 * v + 1];
    }
    double const tol = slot == 16 ? 1e-8 : 1e-13;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(ix[k], vol * sx[k] / 4, tol) << "slot " << slot;
    // The integral of a product of two barycentric coordinates is vol / 20, and twice that for a
    // square. Summed over the vertices, this gives the products at equal vertices plus the product
    // of the two sums.
    EXPECT_NEAR(ixy, vol / 20 * (sxy + sx[0] * sx[1]), tol) << "slot " << slot;
  }
}

}  // namespace
