// Quadrature: every built-in rule against the closed-form simplex moments,
// the Gauss nodes against their defining orthogonality, the finders' rows,
// the registry's refusals and the extension list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "grid/quadrature.h"
#include "grid/quadrature_simplex.h"
#include "stdcxx/tests/report_catcher.h"

namespace {

double fact(int n) { return std::tgamma(n + 1.0); }

// Calls f with every exponent tuple of d + 1 entries of total degree <= p.
void exponents(int parts, int p, std::vector<int>& a, std::function<void(std::vector<int> const&)> const& f) {
  if ((int)a.size() == parts) {
    f(a);
    return;
  }
  for (int k = 0; k <= p; ++k) {
    a.push_back(k);
    exponents(parts, p - k, a, f);
    a.pop_back();
  }
}

// The integral of prod lambda_i^a_i over the unit d-simplex:
// d! prod a_i! / (sum a_i + d)! times the measure 1/d!.
double simplex_moment(std::vector<int> const& a, int d) {
  double num = 1;
  int s = 0;
  for (int k : a) num *= fact(k), s += k;
  return num / fact(s + d);
}

TEST(QuadratureSimplex, EveryRuleIntegratesEveryMonomialUpToItsOrder) {
  qfInit();
  for (int slot = 1; slot <= 16; ++slot) {
    _quadratureformula_ const* r = qfTable0[slot];
    double const tol = 1e-14;
    std::vector<int> a;
    exponents(r->dim + 1, r->order, a, [&](std::vector<int> const& e) {
      double s = 0;
      for (int i = 0; i < r->npoints; ++i) {
        double m = 1;
        for (int k = 0; k <= r->dim; ++k) m *= std::pow(r->x[i * (r->dim + 1) + k], e[(size_t)k]);
        s += r->w[i] * m;
      }
      EXPECT_NEAR(s, simplex_moment(e, r->dim), tol) << r->name;
    });
    for (int i = 0; i < r->npoints; ++i) {
      double s = 0;
      for (int k = 0; k <= r->dim; ++k) s += r->x[i * (r->dim + 1) + k];
      EXPECT_NEAR(s, 1.0, 1e-14) << r->name << " point " << i;
    }
  }
}

// Legendre polynomial on [0, 1] by Bonnet's recurrence: its roots are the
// Gauss nodes, independently of how the table was made.
double legendre01(int n, double x) {
  double t = 2 * x - 1, p0 = 1, p1 = t;
  if (n == 0) return 1;
  for (int k = 2; k <= n; ++k) {
    double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
    p0 = p1, p1 = p2;
  }
  return p1;
}

TEST(QuadratureSimplex, LineRulesSitOnTheLegendreRoots) {
  qfInit();
  for (int slot = 1; slot <= 5; ++slot) {
    _quadratureformula_ const* r = qfTable0[slot];
    EXPECT_EQ(r->npoints, slot);
    for (int i = 0; i < r->npoints; ++i) {
      double const t = r->x[2 * i];
      // |P_n'| <= n^2 on [-1, 1]; the stored 15 digits bound the residual.
      EXPECT_LT(std::fabs(legendre01(slot, t)), 2e-14 * slot * slot) << r->name << " node " << t;
      if (i > 0) {
        EXPECT_LT(t, r->x[2 * (i - 1)]) << "listed by falling t";
      }
    }
  }
}

// The conical product rule: its first coordinates are Gauss-Jacobi nodes for
// (1 - x)^2, so four of them with the one-dimensional weights recovered from
// the rule integrate x^m (1 - x)^2 exactly up to m = 7, and its weights add
// up to the volume 1/6, both to rounding.
TEST(QuadratureSimplex, ConicalProductRuleCarriesFullPrecision) {
  qfInit();
  _quadratureformula_ const* r = qfTable0[16];
  ASSERT_EQ(r->npoints, 64);
  double const first[4] = {0.0485005494, 0.0543346112, 0.0622918076, 0.8348730318};
  double const last[4] = {0.7958514179, 0.175616804, 0.0265507642, 0.001981014};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(r->x[k], first[k], 2e-9);
    EXPECT_NEAR(r->x[63 * 4 + k], last[k], 2e-9);
  }
  EXPECT_NEAR(r->w[0], 0.002613459, 1e-10);
  EXPECT_NEAR(r->w[63], 0.0000561425, 1e-10);
  double rs[4];
  long double wsum = 0;
  for (int i = 0; i < 4; ++i) rs[i] = r->x[4 * 16 * i];
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(r->x[4 * i], rs[i / 16]) << "point " << i;
    wsum += r->w[i];
  }
  // Summed without rounding: only the weights' own last bits are left.
  EXPECT_NEAR((double)(wsum - 1.0L / 6.0L), 0.0, 3e-17);
  // Weight of r_i: the sum over its 16 points, times 2 (the other factors
  // integrate to 1/2 and 1).
  double wr[4] = {0, 0, 0, 0};
  for (int i = 0; i < 64; ++i) wr[i / 16] += 2 * r->w[i];
  for (int m = 0; m <= 7; ++m) {
    double q = 0;
    for (int i = 0; i < 4; ++i) q += wr[i] * std::pow(rs[i], m);
    // The weights carry (1 - x)^2: sum w_i x_i^m = B(m + 1, 3).
    double const exact = fact(m) * 2 / fact(m + 3);
    EXPECT_NEAR(q, exact, 4e-16 * exact) << "m=" << m;
  }
}

struct FindCase {
  char const* name;
  int type, order, n;  // n < 0: qfFindOrder
  char const* expect;  // nullptr: nothing fits
};
void PrintTo(FindCase const& c, std::ostream* os) { *os << c.name; }
class QuadratureFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(QuadratureFind, Row) {
  FindCase const& c = GetParam();
  qfRegisterSimplexQuadratureFormulas();
  Ptr<QuadratureFormula> q = c.n < 0 ? qfFindOrder(c.type, c.order) : qfFindOrderN(c.type, c.order, c.n);
  if (!c.expect) {
    EXPECT_FALSE(q) << q->Identifier;
    return;
  }
  ASSERT_TRUE(q);
  EXPECT_EQ(q->Identifier, c.expect);
  EXPECT_EQ(q.refcount(), -1) << "lookups hand out uncounted pointers";
}

INSTANTIATE_TEST_SUITE_P(
    Quadrature, QuadratureFind,
    ::testing::Values(
        FindCase{"tri5_least_order_7", 3, 5, -1, "qf_simplex_bary_2d_p07_n12_Gatermann"},
        FindCase{"tri4", 3, 4, -1, "qf_simplex_bary_2d_p04_n06_Dunavant"},
        FindCase{"tri3", 3, 3, -1, "qf_simplex_bary_2d_p03_n06_Stroud"},
        FindCase{"tet4", 4, 4, -1, "qf_simplex_bary_3d_p05_n15_Alberta"},
        FindCase{"tet6", 4, 6, -1, "qf_simplex_bary_3d_p07_n64_Alberta"},
        FindCase{"line0", 2, 0, -1, "qf_simplex_bary_1d_p01_n01_Gauss"},
        FindCase{"tri9_none", 3, 9, -1, nullptr}, FindCase{"type5_none", 5, 1, -1, nullptr},
        FindCase{"n_line4_3", 2, 4, 3, "qf_simplex_bary_1d_p05_n03_Gauss"},
        FindCase{"n_line7_3_none", 2, 7, 3, nullptr}, FindCase{"n_tet1_0_none", 4, 1, 0, nullptr},
        FindCase{"n_tri5_11_none", 3, 5, 11, nullptr},
        FindCase{"n_tri1_100_first", 3, 1, 100, "qf_simplex_bary_2d_p01_n01_nn"}),
    [](::testing::TestParamInfo<FindCase> const& i) { return std::string(i.param.name); });

TEST(QuadratureRegistry, IdentLookupIsExactAndDuplicatesAreRefused) {
  qfRegisterSimplexQuadratureFormulas();
  Ptr<QuadratureFormula> q = qfFindIdent("qf_simplex_bary_3d_p01_n01_Stroud");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->NumberOfQuadPoints, 1);
  EXPECT_FALSE(qfFindIdent("QF_SIMPLEX_BARY_3D_P01_N01_STROUD"));
  EXPECT_FALSE(qfFindIdent("qf_simplex_bary_3d_p01_n01_Strou"));
  Ptr<QuadratureFormula> d4 = qfFindIdent(std::string("qf_simplex_bary_2d_p04_n06_Dunavant"));
  ASSERT_TRUE(d4);
  EXPECT_EQ(d4->ElementGraphType, 3);
  EXPECT_EQ(d4->Order, 4);
  EXPECT_EQ(d4->Dim, 3);
  EXPECT_EQ(d4->NumberOfQuadPoints, 6);

  int const before = qfRegistrySize();
  Ptr<QuadratureFormula> dup(new QuadratureFormula("qf_simplex_bary_2d_p04_n06_Dunavant", 3, 99, 3, 1, nullptr, nullptr));
  EXPECT_FALSE(qfRegister(dup));
  EXPECT_EQ(qfRegistrySize(), before);
  EXPECT_EQ(qfFindIdent("qf_simplex_bary_2d_p04_n06_Dunavant")->Order, 4);

  QuadratureFormula empty;
  EXPECT_EQ(empty.Identifier, "");
  EXPECT_EQ(empty.Order + empty.Dim + empty.NumberOfQuadPoints, 0);
  EXPECT_FALSE(empty.OwnsArrays);
}

TEST(QuadratureRegistry, SimplexRulesRegisterOnceInSlotOrder) {
  qfRegistryResetForTest();
  EXPECT_FALSE(qfRegisterSimplexQuadratureFormulasCalled());
  EXPECT_EQ(qfRegistrySize(), 0);
  EXPECT_FALSE(qfFindOrder(3, 1));
  ld_init_quadrature();
  EXPECT_TRUE(qfRegisterSimplexQuadratureFormulasCalled());
  ASSERT_EQ(qfRegistrySize(), 16);
  qfInit();
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(qfRegistryAt(k)->Identifier, qfTable0[k + 1]->name);
    EXPECT_EQ(qfRegistryAt(k)->Points, qfTable0[k + 1]->x) << "points into the rule's table";
  }
  ReportCatcher rc({"grid"});
  qfRegisterSimplexQuadratureFormulas();
  EXPECT_EQ(qfRegistrySize(), 16);
  EXPECT_EQ(rc.messages, "");
}

struct SqfCase {
  int dim, order, n, slot;  // slot 0: null
};
void PrintTo(SqfCase const& c, std::ostream* os) {
  *os << "dim" << c.dim << "_order" << c.order << "_n" << c.n;
}
class QuadratureSqfFind : public ::testing::TestWithParam<SqfCase> {};
TEST_P(QuadratureSqfFind, Row) {
  SqfCase const& c = GetParam();
  // The lookup fills the table on its first call: it runs before the
  // table is read.
  auto const* found = sqfFind(c.dim, c.order, c.n);
  EXPECT_EQ(found, c.slot ? qfTable0[c.slot] : nullptr);
}
INSTANTIATE_TEST_SUITE_P(Quadrature, QuadratureSqfFind,
                         ::testing::Values(SqfCase{2, 5, 100, 10}, SqfCase{2, 5, 11, 0}, SqfCase{1, 4, 3, 3},
                                           SqfCase{3, 6, 64, 16}, SqfCase{0, 1, 100, 0}, SqfCase{4, 1, 100, 0},
                                           SqfCase{7, 1, 100, 0}, SqfCase{-1, 1, 100, 0}));

double one(double*) { return 1; }
double first_coordinate(double* x) { return x[0]; }

TEST(QuadratureSimplex, IntegrateDFunctionAddsToTheResult) {
  qfInit();
  double r = 0;
  qfIntegrateDFunction(qfTable0[16], one, &r);
  EXPECT_NEAR(r, 1.0 / 6.0, 1e-15);
  r = 0;
  qfIntegrateDFunction(qfTable0[11], one, &r);
  EXPECT_NEAR(r, 0.5, 1e-14);
  r = 0;
  qfIntegrateDFunction(qfTable0[9], one, &r);
  EXPECT_DOUBLE_EQ(r, 0.4999999999999995);
  r = 2;
  qfIntegrateDFunction(qfTable0[7], first_coordinate, &r);
  EXPECT_NEAR(r, 2 + 1.0 / 6.0, 1e-15);
  _quadratureformula_ none{"none", 1, 2, 0, nullptr, nullptr};
  r = 7;
  qfIntegrateDFunction(&none, one, &r);
  EXPECT_EQ(r, 7);
}

TEST(QuadratureSimplex, ExtensionListGrowsByAHundred) {
  int const used = qfExtensionUsed();
  static _quadratureformula_ extra{"extra", 1, 1, 0, nullptr, nullptr};
  qfRegister(&extra);
  if (used == 0) {
    EXPECT_EQ(qfExtensionCapacity(), 100);
  }
  int const room = qfExtensionCapacity() - qfExtensionUsed();
  for (int k = 0; k < room; ++k) qfRegister(&extra);
  int const cap = qfExtensionCapacity();
  qfRegister(&extra);
  EXPECT_EQ(qfExtensionCapacity(), cap + 100);
  EXPECT_EQ(qfExtensionUsed(), cap + 1);
  EXPECT_EQ(sqfFind(1, 1, 0), nullptr) << "no search reads the extension list";
}

}  // namespace
