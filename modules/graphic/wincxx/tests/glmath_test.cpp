// GL vectors and matrices: storage order, builders, products, closed-form
// inverses and the cached LU decomposition against independent oracles.
#include "wincxx/wglmath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = 3.14159265358979323846;

wGlMatrix4 identity() {
  wGlMatrix4 m;
  m.diag(1);
  return m;
}

// A * x by rows, written out independently of the library's product.
wGlVector4 apply(wGlMatrix4 const& A, wGlVector4 const& x) {
  // The loop adds into r, so this relies on the default constructor leaving the components at
  // zero. Elements are read from el directly, which keeps operator() out of the oracle.
  wGlVector4 r;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) r.v[i] += A.el[i + 4 * k] * x.v[k];
  return r;
}

void expect_near(wGlVector3 const& a, wGlVector3 const& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(GlMatrix, StorageIsColumnMajorAndTheNumberConstructorReadsRows) {
  // Row 1, column 2 lies at 1 + 4 * 2 = 9.
  EXPECT_EQ(wGlMatrix4::gl_idx(1, 2), 9);
  // The arguments read as they look on paper, 1 2 3 4 being the top row, so el[1] is the start of
  // the second row, 5.
  wGlMatrix4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m.el[0], 1);
  EXPECT_EQ(m.el[1], 5);
  EXPECT_EQ(m.el[2], 9);
  EXPECT_EQ(m.el[3], 13);
  // mul computes a single element of the product. Against the identity it must return the element
  // itself, and (2, 3) ends the third row: 12.
  EXPECT_EQ(m.mul(0, 0, identity()), 1);
  EXPECT_EQ(m.mul(2, 3, identity()), 12);
}

TEST(GlMatrix, BuildersMapPointsAsGlDoes) {
  wGlMatrix4 m;
  m.trans(1, 2, 3);
  expect_near(m.mult(wGlVector3(0, 0, 0)), wGlVector3(1, 2, 3));
  // Builders overwrite the whole matrix instead of multiplying onto it, so the translation above
  // must leave no trace in this result.
  m.rotz(pi / 2);
  expect_near(m.mult(wGlVector3(1, 0, 0)), wGlVector3(0, 1, 0));
  m.rotx(pi / 2);
  expect_near(m.mult(wGlVector3(0, 1, 0)), wGlVector3(0, 0, 1));
  m.roty(pi / 2);
  expect_near(m.mult(wGlVector3(0, 0, 1)), wGlVector3(1, 0, 0));
  // About an unnormalised axis: a third of a turn about (1, 1, 1) cycles the axes.
  m.rot(2 * pi / 3, wGlVector3(2, 2, 2));
  expect_near(m.mult(wGlVector3(1, 0, 0)), wGlVector3(0, 1, 0));
  m.scale(2, 3, 4);
  expect_near(m.mult(wGlVector3(1, 1, 1)), wGlVector3(2, 3, 4));
  // The perspective division of mult.
  m.diag(2);
  // diag also sets the fourth diagonal element: (1, 2, 3, 1) becomes (2, 4, 6, 2), and dividing by
  // w = 2 gives the point back.
  expect_near(m.mult(wGlVector3(1, 2, 3)), wGlVector3(1, 2, 3));
}

TEST(GlMatrix, ProductsMultiplyFromTheNamedSide) {
  wGlMatrix4 A(1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 0, 0, 0, 1), B;
  B.trans(1, 0, 0);
  // The in-place products work on copies, because A is still needed unchanged as an operand for
  // the expected values.
  wGlMatrix4 ab = A, ba = A, aa = A;
  ab.mult_rhs(B);
  ba.mult_lhs(B);
  // The matrix is target and operand at once, which fails if the product reads elements it has
  // already overwritten.
  aa.mult_rhs(aa);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Exact comparison is fine here: the entries are small integers, which doubles add and
      // multiply without rounding.
      EXPECT_EQ(ab(i, j), A.mul(i, j, B));
      EXPECT_EQ(ba(i, j), B.mul(i, j, A));
      EXPECT_EQ(aa(i, j), A.mul(i, j, A));
    }
}

TEST(GlMatrix, InverseAndDeterminantInClosedForm) {
  wGlMatrix4 A(2, 1, 0, 3, 1, 3, 2, 0, 0, 1, 4, 1, 1, 0, 1, 5);
  wGlMatrix4 P = A * A.inverse();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(P(i, j), i == j ? 1 : 0, 1e-12);
  wGlMatrix4 D;
  D.scale(2, 3, 4);
  EXPECT_DOUBLE_EQ(D.det(), 24);
  // Swapping two rows of the identity negates the determinant.
  wGlMatrix4 S(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  EXPECT_EQ(S.det(), -1);
  wGlMatrix4 Z;
  Z.set0();
  // inverse has no failure result. A zero determinant shows only as non-finite elements, so
  // callers have to look for them.
  wGlMatrix4 Zi = Z.inverse();
  EXPECT_FALSE(std::isfinite(Zi.el[0]));

  wGlMatrix3 B;
  double b[9] = {2, 0, 1, 1, 3, 0, 0, 1, 4};
  // This fills el in storage order, whereas the checks below go through B(i, j) and therefore
  // don't depend on that order.
  for (int k = 0; k < 9; ++k) B.el[k] = b[k];
  wGlMatrix3 Bi = B.inverse();
  wGlVector3 x = wGlVector3(1, 2, 3) / B;
  // B * x == (1, 2, 3).
  EXPECT_NEAR(B(0, 0) * x.x + B(0, 1) * x.y + B(0, 2) * x.z, 1, 1e-12);
  EXPECT_NEAR(B(1, 0) * x.x + B(1, 1) * x.y + B(1, 2) * x.z, 2, 1e-12);
  EXPECT_NEAR(B(2, 0) * x.x + B(2, 1) * x.y + B(2, 2) * x.z, 3, 1e-12);
  EXPECT_NEAR(B.det() * Bi.det(), 1, 1e-12);
}

struct LuCase {
  const char* name;
  double rows[16];
  bool regular;
  int perm[4];  // expected pivot rows; ignored for singular rows
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(LuCase const& c, std::ostream* os) { *os << c.name; }

class GlMatrixLu : public ::testing::TestWithParam<LuCase> {};

TEST_P(GlMatrixLu, FactorsSolveAndPivotAsScaledPartialPivoting) {
  LuCase const& c = GetParam();
  double const* r = c.rows;
  wGlMatrix4 A(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12],
               r[13], r[14], r[15]);
  EXPECT_EQ(A.lu_prepare(), c.regular);
  // Prepared means only that the factorisation was attempted and kept. It is true for a singular
  // matrix too, so whether solving is possible must be taken from the result of lu_prepare.
  EXPECT_TRUE(A.lu_prepared());
  if (!c.regular)
    return;
  // The entries are original row numbers, not a record of the swaps: for the reversed rows a swap
  // record would read 3, 2, 2, 3.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(A.lu_pivot()[k], c.perm[k]) << k;
  wGlVector4 x(1, -2, 3, 0.5), sol;
  // The right-hand side comes from the independent product, so an error shared by the library's
  // product and solver can't cancel out.
  A.lu_solve(apply(A, x), sol);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(sol.v[k], x.v[k], 1e-12);
  // Any write drops the cache.
  A.rotx(1);
  EXPECT_FALSE(A.lu_prepared());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlMatrixLu,
    ::testing::Values(
        LuCase{"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, true, {0, 1, 2, 3}},
        LuCase{"zero_row", {1, 2, 3, 4, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1}, false, {}},
        LuCase{"rank_two", {1, 2, 0, 0, 2, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, false, {}},
        // Reversed rows: each column's pivot sits in the last remaining row.
        LuCase{"exchange", {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}, true, {3, 2, 1, 0}},
        // Rows 0 and 1 tie in column 0 (scaled 0.5 each): the earlier one pivots.
        LuCase{"tie", {1, 2, 0, 0, 2, 4, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1}, true, {0, 2, 1, 3}},
        // The scale makes the small-looking row win.
        LuCase{"scaled", {10, 1000, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, true, {1, 0, 2, 3}}));

TEST(GlMatrix, CopiesAndAssignmentsCarryNoCache) {
  wGlMatrix4 A = identity();
  // Without a filled cache in the source, the check on the copy would pass for nothing.
  ASSERT_TRUE(A.lu_prepare());
  wGlMatrix4 B(A);
  EXPECT_FALSE(B.lu_prepared());
  wGlMatrix4 C;
  C.lu_prepare();
  ASSERT_TRUE(C.lu_prepared());
  // The factors held by C belong to its former elements. If they survived the assignment, a later
  // solve would answer for the old matrix.
  C = A;
  EXPECT_FALSE(C.lu_prepared());
  EXPECT_FALSE((A * A).lu_prepared());
  EXPECT_FALSE(A.inverse().lu_prepared());
}

TEST(GlMatrix, SolverOfThreeByThreeAndTheFreeForms) {
  wGlMatrix3 B;
  // The first element is zero, so elimination without a row exchange would divide by zero.
  double b[9] = {0, 2, 1, 3, 0, 0, 1, 1, 5};
  for (int k = 0; k < 9; ++k) B.el[k] = b[k];
  ASSERT_TRUE(B.lu_prepare());
  wGlVector3 x(1, 2, 3), rhs, sol;
  rhs.set(B(0, 0) * 1 + B(0, 1) * 2 + B(0, 2) * 3, B(1, 0) * 1 + B(1, 1) * 2 + B(1, 2) * 3,
          B(2, 0) * 1 + B(2, 1) * 2 + B(2, 2) * 3);
  B.lu_solve(rhs, sol);
  expect_near(sol, x);

  // Scaled by their rows, 3 / 4 loses to 6 / 6, so rows 0 and 1 change places and the sign d
  // becomes -1.
  wGlMatrix4 A(3, 4, 0, 0, 6, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  int perm[4];
  double d;
  ASSERT_TRUE(lu_decmp(A, perm, d));
  EXPECT_EQ(d, -1);  // one exchange
  wGlVector4 out;
  // A now holds the factors and is usable only together with perm. The numbers come from the
  // solution (1, 2, 1, 1): 3 + 8 = 11 and 6 + 6 = 12.
  lu_solve(A, perm, wGlVector4(11, 12, 1, 1), out);
  EXPECT_NEAR(out.v[0], 1, 1e-12);
  EXPECT_NEAR(out.v[1], 2, 1e-12);
}

TEST(GlVector, ComponentsAndArithmetic) {
  wGlVector3 v(3, 4, 12);
  EXPECT_EQ(v.norm(), 13);
  EXPECT_EQ(v.sqare(), 169);
  v.__setitem__(1, 5);
  EXPECT_EQ(v.__getitem__(1), 5);
  expect_near((v + wGlVector3(1, 1, 1)) - wGlVector3(0, 1, 0), wGlVector3(4, 5, 13));
  expect_near(v * 2, wGlVector3(6, 10, 24));
  // Unlike operator* above, scale changes v itself, which is still (3, 5, 12) at this point.
  v.scale(0.5);
  expect_near(v, wGlVector3(1.5, 2.5, 6));
  v.set0();
  expect_near(v, wGlVector3(0, 0, 0));
}

TEST(GlVectorDeathTest, IndexOutsideTheComponentsStops) {
  // The death checks run the statement in a child process and match the pattern against its
  // stderr, so the message has to name the class.
  wGlVector3 v(1, 2, 3);
  EXPECT_DEATH(v.__getitem__(3), "wGlVector3");
  EXPECT_DEATH(v.__setitem__(-1, 0), "wGlVector3");
  wGlMatrix4 m = identity();
  EXPECT_DEATH(m.mul(4, 0, m), "wGlMatrix4");
}

}  // namespace
