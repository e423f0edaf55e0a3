// The 1.4.1 mesh's geometric primitives against closed forms: one row per
// case, each checking a member on a small configuration whose answer is
// known independently (regular tetrahedron, singular blocks, a tangent
// line, cospherical points, a quarter turn about an axis along y).
#include "qembra141/qembramesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "qembra/geometry/geometry.h"

using namespace qembra_141;

namespace {

const double kPi = 3.14159265358979323846;

struct GeoCase {
  const char* name;
  std::function<void(const qembramesh&)> check;
};
void PrintTo(const GeoCase& c, std::ostream* os) { *os << c.name; }

// Parity of the permutation that sorts five distinct indices: +1 even,
// -1 odd (counted by inversions, not by the bubble sort under test).
double sortparity(const int idx[5]) {
  int inversions = 0;
  for (int i = 0; i < 5; i++) {
    for (int j = i + 1; j < 5; j++) inversions += idx[j] < idx[i];
  }
  return inversions % 2 == 0 ? 1.0 : -1.0;
}

// Five points of the unit sphere: insphere is exactly 0 for every choice.
const double kSphere[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

const GeoCase kCases[] = {
    {"RegularTetrahedronSixCosinesOneThird",
     [](const qembramesh& m) {
       const double a[3] = {1, 1, 1}, b[3] = {1, -1, -1}, c[3] = {-1, 1, -1}, d[3] = {-1, -1, 1};
       double cosdd[6], smallest = 0, largest = 0;
       m.tetalldihedral(a, b, c, d, cosdd, &smallest, &largest);
       for (double x : cosdd) EXPECT_NEAR(x, 1.0 / 3.0, 1e-15);
       EXPECT_NEAR(smallest, 1.0 / 3.0, 1e-15);
       EXPECT_NEAR(largest, 1.0 / 3.0, 1e-15);
       // Edge 2 sqrt 2: circumradius sqrt 3, inradius 1 / sqrt 3, both
       // centred at the origin.
       double cent[3], r = 0;
       ASSERT_TRUE(m.circumsphere(a, b, c, d, cent, &r));
       EXPECT_NEAR(r, std::sqrt(3.0), 1e-15);
       for (double x : cent) EXPECT_NEAR(x, 0.0, 1e-15);
       m.inscribedsphere(a, b, c, d, cent, &r);
       EXPECT_NEAR(r, 1.0 / std::sqrt(3.0), 1e-15);
       for (double x : cent) EXPECT_NEAR(x, 0.0, 1e-15);
     }},
    {"LuZeroRowIsSingular",
     [](const qembramesh& m) {
       double lu[4][4] = {{1, 2, 3, 0}, {0, 0, 0, 0}, {4, 5, 6, 0}, {0, 0, 0, 0}};
       int ps[4];
       double d = 0;
       EXPECT_FALSE(m.lu_decmp(lu, 3, ps, &d, 0));
     }},
    {"LuDependentRowsAreSingular",
     [](const qembramesh& m) {
       double lu[4][4] = {{1, 2, 3, 0}, {2, 4, 6, 0}, {1, 0, 1, 0}, {0, 0, 0, 0}};
       int ps[4];
       double d = 0;
       EXPECT_FALSE(m.lu_decmp(lu, 3, ps, &d, 0));
     }},
    {"LuOneExchangeNegatesTheSignAndSolves",
     [](const qembramesh& m) {
       // Scaled pivots of column 0: 1/2 for row 0, 1 for row 1.
       double lu[4][4] = {{1, 2, 0, 0}, {4, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}};
       int ps[4];
       double d = 0;
       ASSERT_TRUE(m.lu_decmp(lu, 3, ps, &d, 0));
       EXPECT_EQ(d, -1.0);
       double b[4] = {5, 6, 7, 0};  // x = (1, 2, 7)
       m.lu_solve(lu, 3, ps, b, 0);
       EXPECT_NEAR(b[0], 1.0, 1e-15);
       EXPECT_NEAR(b[1], 2.0, 1e-15);
       EXPECT_NEAR(b[2], 7.0, 1e-15);
     }},
    {"CollinearCircumsphereIsFalse",
     [](const qembramesh& m) {
       const double a[3] = {0, 0, 0}, b[3] = {1, 1, 1}, c[3] = {3, 3, 3};
       double cent[3] = {9, 9, 9}, r = 5;
       EXPECT_FALSE(m.circumsphere(a, b, c, nullptr, cent, &r));
       EXPECT_EQ(r, 0.0);
       EXPECT_EQ(cent[0], 9.0);  // left untouched
       // The circumcircle of a right triangle: the hypotenuse's midpoint.
       const double e[3] = {4, 0, 0}, f[3] = {0, 2, 0};
       ASSERT_TRUE(m.circumsphere(a, e, f, nullptr, cent, &r));
       EXPECT_NEAR(cent[0], 2.0, 1e-15);
       EXPECT_NEAR(cent[1], 1.0, 1e-15);
       EXPECT_NEAR(cent[2], 0.0, 1e-15);
     }},
    {"TangentLineMeetsTheSphereOnce",
     [](const qembramesh& m) {
       const double o[3] = {0, 0, 0}, p1[3] = {-2, 1, 0}, p2[3] = {2, 1, 0};
       double out[7] = {-1, 9, 9, 9, 9, 9, 9};
       m.spherelineint(p1, p2, o, 1.0, out);
       EXPECT_EQ(out[0], 1.0);
       EXPECT_EQ(out[1], 0.0);
       EXPECT_EQ(out[2], 1.0);
       EXPECT_EQ(out[3], 0.0);
       // A secant through the centre: the larger line parameter first.
       const double q1[3] = {-2, 0, 0}, q2[3] = {2, 0, 0};
       m.spherelineint(q1, q2, o, 1.0, out);
       EXPECT_EQ(out[0], 2.0);
       EXPECT_EQ(out[1], 1.0);
       EXPECT_EQ(out[4], -1.0);
     }},
    {"InsphereSosOfCosphericalPoints",
     [](const qembramesh& m) {
       const double* p[5] = {kSphere[0], kSphere[1], kSphere[2], kSphere[4], kSphere[5]};
       int idx[5] = {7, 3, 9, 1, 5};
       ASSERT_EQ(insphere(p[0], p[1], p[2], p[3], p[4]), 0.0);
       // Index 1 (p[3]) is the smallest: the other four decide, in index
       // order 3, 5, 7, 9.
       const double expect = sortparity(idx) * orient3d(p[1], p[4], p[0], p[2]);
       ASSERT_NE(expect, 0.0);
       const double s = m.insphere_sos(p[0], p[1], p[2], p[3], p[4], idx[0], idx[1], idx[2], idx[3],
                                       idx[4]);
       EXPECT_EQ(s, expect);
       // Swapping two arguments, point and index together, negates.
       EXPECT_EQ(m.insphere_sos(p[2], p[1], p[0], p[3], p[4], idx[2], idx[1], idx[0], idx[3],
                                idx[4]),
                 -s);
       EXPECT_EQ(m.insphere_sos(p[0], p[4], p[2], p[3], p[1], idx[0], idx[4], idx[2], idx[3],
                                idx[1]),
                 -s);
     }},
    {"InsphereSosFallsBackWhenTheFirstFourAreCoplanar",
     [](const qembramesh& m) {
       // Without the smallest index (the north pole) the rest lie in z = 0;
       // the tie goes to the set without the second smallest index.
       const double* p[5] = {kSphere[2], kSphere[4], kSphere[0], kSphere[3], kSphere[1]};
       int idx[5] = {2, 0, 4, 3, 1};
       ASSERT_EQ(orient3d(p[4], p[0], p[3], p[2]), 0.0);
       const double expect = -sortparity(idx) * orient3d(p[1], p[0], p[3], p[2]);
       ASSERT_NE(expect, 0.0);
       EXPECT_EQ(m.insphere_sos(p[0], p[1], p[2], p[3], p[4], idx[0], idx[1], idx[2], idx[3],
                                idx[4]),
                 expect);
     }},
    {"RotateAboutAnAxisParallelToY",
     [](const qembramesh&) {
       // A quarter turn about the vertical through (1, *, 1) by the
       // right-hand rule takes +x to -z; reversing the axis turns back.
       const double p1[3] = {1, 0, 1}, p2[3] = {1, 5, 1};
       const double tol = 0.01 * 1e-8 * 10.0;
       double p[3] = {2, 3, 1};
       rotatepoint(p, kPi / 2, p1, p2, tol);
       EXPECT_NEAR(p[0], 1.0, 1e-15);
       EXPECT_NEAR(p[1], 3.0, 1e-15);
       EXPECT_NEAR(p[2], 0.0, 1e-15);
       double q[3] = {2, 3, 1};
       rotatepoint(q, kPi / 2, p2, p1, tol);
       EXPECT_NEAR(q[0], 1.0, 1e-15);
       EXPECT_NEAR(q[1], 3.0, 1e-15);
       EXPECT_NEAR(q[2], 2.0, 1e-15);
       // An x offset of the axis below the tolerance skips the first
       // alignment and still turns about (nearly) the same line.
       const double p3[3] = {1 + tol / 2, 5, 1};
       double r[3] = {2, 3, 1};
       rotatepoint(r, kPi / 2, p1, p3, tol);
       EXPECT_NEAR(r[0], 1.0, 1e-12);
       EXPECT_NEAR(r[2], 0.0, 1e-12);
     }},
};

class Geometry : public ::testing::TestWithParam<GeoCase> {
 protected:
  void SetUp() override { exactinit(); }
  qembramesh m;
};

TEST_P(Geometry, Primitive) { GetParam().check(m); }

INSTANTIATE_TEST_SUITE_P(Geometry, Geometry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GeoCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
