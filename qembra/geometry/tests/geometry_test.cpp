// Geometric primitives against closed forms and independent formulas:
// tetrahedron measures, LU on singular blocks, circumspheres, line and
// sphere intersections, rotation, tolerance tests and the perturbed
// in-sphere test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "qembra/geometry/geometry.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/tests/meshbuilder.h"

using namespace QEMBRA_NS;
using namespace QEMBRA_NS::testing_mesh;

namespace {

typedef std::array<double, 3> P3;
const double kPi = 3.14159265358979323846;

class Geometry : public ::testing::Test {
protected:
  void SetUp() override { exactinit(); }
  poolmesh pm{"Q"};
  qembramesh& m = pm.m;
};

// ------------------------------------------------- independent oracles

double det3(const P3& a, const P3& b, const P3& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
         a[2] * (b[0] * c[1] - b[1] * c[0]);
}
P3 minus(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norm(const P3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
P3 crossp(const P3& a, const P3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Circumradius by Cramer's rule on the bisector planes through d.
double circumradius(const P3& a, const P3& b, const P3& c, const P3& d) {
  P3 r[3] = {minus(a, d), minus(b, d), minus(c, d)};
  double rhs[3];
  for (int i = 0; i < 3; i++) rhs[i] = 0.5 * (r[i][0] * r[i][0] + r[i][1] * r[i][1] + r[i][2] * r[i][2]);
  double D = det3(r[0], r[1], r[2]);
  P3 x;
  for (int k = 0; k < 3; k++) {
    P3 rr[3] = {r[0], r[1], r[2]};
    for (int i = 0; i < 3; i++) rr[i][k] = rhs[i];
    x[k] = det3(rr[0], rr[1], rr[2]) / D;
  }
  return norm(x);
}

// Smallest height: three times the volume over the largest face area.
double minheight(const P3& a, const P3& b, const P3& c, const P3& d) {
  double V = std::fabs(det3(minus(a, d), minus(b, d), minus(c, d))) / 6.0;
  const P3* f[4][3] = {{&a, &b, &c}, {&a, &b, &d}, {&a, &c, &d}, {&b, &c, &d}};
  double amax = 0;
  for (auto& t : f) amax = std::max(amax, 0.5 * norm(crossp(minus(*t[1], *t[0]), minus(*t[2], *t[0]))));
  return 3.0 * V / amax;
}

// ------------------------------------------------- tetrahedron measures

struct TetCase {
  const char* name;
  P3 a, b, c, d;
  double aspect;   // expected aspect ratio (0: take the oracle)
  double cosine;   // expected value of all six cosines (NAN: not uniform)
};
void PrintTo(const TetCase& c, std::ostream* os) { *os << c.name; }

class TetMeasure : public Geometry, public ::testing::WithParamInterface<TetCase> {};

TEST_P(TetMeasure, AspectDihedralsAndNormals) {
  const TetCase& t = GetParam();
  double aspect = m.tetaspectratio(t.a.data(), t.b.data(), t.c.data(), t.d.data());
  double expect = t.aspect != 0 ? t.aspect
                                : circumradius(t.a, t.b, t.c, t.d) / minheight(t.a, t.b, t.c, t.d);
  EXPECT_NEAR(aspect, expect, 1e-12 * expect);

  double cosd[6], cmax, cmin;
  m.tetalldihedral(t.a.data(), t.b.data(), t.c.data(), t.d.data(), cosd, &cmax, &cmin);
  // Each cosine against the angle between the two faces at that edge.
  const P3* corner[4] = {&t.a, &t.b, &t.c, &t.d};
  const int edges[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  for (int e = 0; e < 6; e++) {
    int i = edges[e][0], j = edges[e][1], k[2], n = 0;
    for (int q = 0; q < 4; q++) {
      if (q != i && q != j) k[n++] = q;
    }
    double ang = m.facedihedral(corner[i]->data(), corner[j]->data(), corner[k[0]]->data(),
                                corner[k[1]]->data());
    double inner = ang > kPi ? 2 * kPi - ang : ang;
    EXPECT_NEAR(cosd[e], std::cos(inner), 1e-12) << "edge " << e;
    if (!std::isnan(t.cosine)) {
      EXPECT_NEAR(cosd[e], t.cosine, 1e-15) << "edge " << e;
    }
  }
  EXPECT_EQ(cmax, *std::min_element(cosd, cosd + 6));
  EXPECT_EQ(cmin, *std::max_element(cosd, cosd + 6));

  double N[4][3], vol;
  m.tetallnormal(t.a.data(), t.b.data(), t.c.data(), t.d.data(), N, &vol);
  EXPECT_NEAR(vol, std::fabs(det3(minus(t.a, t.d), minus(t.b, t.d), minus(t.c, t.d))) / 6.0, 1e-14);
  // Normal i points from the face opposite corner i towards it, with length
  // one over the height: the dot product with (corner - point of face) is 1.
  for (int i = 0; i < 4; i++) {
    const P3& on = *corner[(i + 1) % 4];
    P3 v = minus(*corner[i], on);
    EXPECT_NEAR(N[i][0] * v[0] + N[i][1] * v[1] + N[i][2] * v[2], 1.0, 1e-12) << "normal " << i;
  }
}

const double r2 = std::sqrt(2.0);
INSTANTIATE_TEST_SUITE_P(
    Table, TetMeasure,
    ::testing::Values(
        TetCase{"regular", {1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, 0.75, 1.0 / 3.0},
        TetCase{"regular_edge1", {0, 0, 0}, {1 / r2, 1 / r2, 0}, {1 / r2, 0, 1 / r2}, {0, 1 / r2, 1 / r2},
                0.75, 1.0 / 3.0},
        TetCase{"corner", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.5, NAN},
        TetCase{"sliver", {0, 0, 0}, {4, 0, 0.1}, {2, 3, 0}, {2, 1, 0.5}, 0, NAN},
        TetCase{"needle", {0, 0, 0}, {0.1, 0, 0}, {0, 0.1, 0}, {0.03, 0.02, 9}, 0, NAN}),
    [](const ::testing::TestParamInfo<TetCase>& i) { return std::string(i.param.name); });

TEST_F(Geometry, RegularTetrahedronAngles) {
  P3 a = {1, 1, 1}, b = {1, -1, -1}, c = {-1, 1, -1}, d = {-1, -1, 1};
  EXPECT_NEAR(m.interiorangle(a.data(), b.data(), c.data(), nullptr) * 180 / kPi, 60.0, 1e-12);
  // The angle is measured turning one way round the edge: the reflex one
  // when orient3d(a, b, c1, c2) is positive.
  ASSERT_GT(orient3d(a.data(), b.data(), c.data(), d.data()), 0.0);
  EXPECT_NEAR(m.facedihedral(a.data(), b.data(), d.data(), c.data()) * 180 / kPi, 70.5288, 1e-4);
  EXPECT_NEAR(m.facedihedral(a.data(), b.data(), c.data(), d.data()) * 180 / kPi, 289.4712, 1e-4);
  double cent[3], r;
  m.inscribedsphere(a.data(), b.data(), c.data(), d.data(), cent, &r);
  // Inradius of a regular tetrahedron: a third of the circumradius.
  EXPECT_NEAR(r, std::sqrt(3.0) / 3.0, 1e-14);
  for (double x : cent) EXPECT_NEAR(x, 0.0, 1e-14);
}

// A flat tetrahedron is answered through the results, never by a fault.
TEST_F(Geometry, FlatTetrahedronHasDefinedResults) {
  P3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0}, d = {1, 1, 0};
  EXPECT_EQ(m.tetaspectratio(a.data(), b.data(), c.data(), d.data()), 1e200);
  double N[4][3], vol = -1, cosd[6], cmax, cmin, cent[3], r;
  m.tetallnormal(a.data(), b.data(), c.data(), d.data(), N, &vol);
  EXPECT_EQ(vol, 0.0);
  m.tetalldihedral(a.data(), b.data(), c.data(), d.data(), cosd, &cmax, &cmin);
  for (double x : cosd) EXPECT_FALSE(std::isnan(x));
  m.inscribedsphere(a.data(), b.data(), c.data(), d.data(), cent, &r);  // must not fault
  EXPECT_FALSE(m.circumsphere(a.data(), b.data(), c.data(), d.data(), cent, &r));
  EXPECT_EQ(r, 0.0);
}

// ------------------------------------------------- linear algebra

struct LuCase {
  const char* name;
  double a[4][4];
  int n;
  bool regular;
};
void PrintTo(const LuCase& c, std::ostream* os) { *os << c.name; }
class Lu : public Geometry, public ::testing::WithParamInterface<LuCase> {};

TEST_P(Lu, DecomposesSolvesOrRefuses) {
  const LuCase& c = GetParam();
  double lu[4][4];
  std::copy(&c.a[0][0], &c.a[0][0] + 16, &lu[0][0]);
  int ps[4];
  double d;
  ASSERT_EQ(m.lu_decmp(lu, c.n, ps, &d, 0), c.regular);
  if (!c.regular) return;
  // The determinant from the pivots against cofactor expansion (n = 3).
  if (c.n == 3) {
    double det = d * lu[ps[0]][0] * lu[ps[1]][1] * lu[ps[2]][2];
    P3 r0 = {c.a[0][0], c.a[0][1], c.a[0][2]}, r1 = {c.a[1][0], c.a[1][1], c.a[1][2]},
       r2v = {c.a[2][0], c.a[2][1], c.a[2][2]};
    EXPECT_NEAR(det, det3(r0, r1, r2v), 1e-12);
  }
  // A x = b for x = (1, -2, 3, -4): the solve gives x back.
  const double x[4] = {1, -2, 3, -4};
  double b[4] = {0, 0, 0, 0};
  for (int i = 0; i < c.n; i++)
    for (int j = 0; j < c.n; j++) b[i] += c.a[i][j] * x[j];
  m.lu_solve(lu, c.n, ps, b, 0);
  for (int i = 0; i < c.n; i++) EXPECT_NEAR(b[i], x[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lu,
    ::testing::Values(
        LuCase{"pivoting3", {{1e-12, 1, 2, 0}, {3, 4, 5, 0}, {6, 7, 9, 0}, {0, 0, 0, 0}}, 3, true},
        LuCase{"regular4", {{2, 1, 0, 3}, {1, 5, 2, 0}, {0, 2, 6, 1}, {3, 0, 1, 7}}, 4, true},
        LuCase{"zero_row", {{1, 2, 3, 0}, {0, 0, 0, 0}, {4, 5, 6, 0}, {0, 0, 0, 0}}, 3, false},
        LuCase{"dependent_rows", {{1, 2, 3, 0}, {2, 4, 6, 0}, {1, 0, 1, 0}, {0, 0, 0, 0}}, 3, false},
        LuCase{"singular_last_pivot", {{1, 1, 1, 0}, {1, 2, 3, 0}, {2, 3, 4, 0}, {0, 0, 0, 0}}, 3,
               false}),
    [](const ::testing::TestParamInfo<LuCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------- spheres, lines, rotation

TEST_F(Geometry, Circumsphere) {
  P3 a = {0, 0, 0}, b = {2, 0, 0}, c = {0, 4, 0}, d = {0, 0, 6}, far = {4, 0, 0};
  double cent[3], r;
  ASSERT_TRUE(m.circumsphere(a.data(), b.data(), c.data(), d.data(), cent, &r));
  EXPECT_NEAR(cent[0], 1, 1e-14);
  EXPECT_NEAR(cent[1], 2, 1e-14);
  EXPECT_NEAR(cent[2], 3, 1e-14);
  EXPECT_NEAR(r, std::sqrt(14.0), 1e-14);
  // Without d: the circumcircle, centre in the triangle's plane.
  ASSERT_TRUE(m.circumsphere(a.data(), b.data(), c.data(), nullptr, cent, &r));
  EXPECT_NEAR(cent[2], 0, 1e-14);
  EXPECT_NEAR(r, std::sqrt(5.0), 1e-14);
  r = 7;
  EXPECT_FALSE(m.circumsphere(a.data(), b.data(), far.data(), nullptr, cent, &r));
  EXPECT_EQ(r, 0.0);
}

TEST_F(Geometry, LineIntersections) {
  double out[7] = {9, 9, 9, 9, 9, 9, 9};
  P3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0}, d = {1, 1, 0};
  m.linelineint(a.data(), b.data(), c.data(), d.data(), out);  // parallel
  EXPECT_EQ(out[0], 0.0);
  for (int i = 1; i < 7; i++) EXPECT_EQ(out[i], 9.0);
  P3 e = {0.5, -1, 0}, f = {0.5, 1, 0};
  m.linelineint(a.data(), b.data(), e.data(), f.data(), out);  // crossing
  EXPECT_EQ(out[0], 1.0);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(out[1 + i], out[4 + i], 1e-15);
  EXPECT_NEAR(out[1], 0.5, 1e-15);
  P3 g = {0.5, -1, 2}, h = {0.5, 1, 2};  // skew: closest points half a unit apart in z
  m.linelineint(a.data(), b.data(), g.data(), h.data(), out);
  EXPECT_NEAR(out[3], 0.0, 1e-15);
  EXPECT_NEAR(out[6], 2.0, 1e-15);

  // Plane z = 1 and the segment from the origin to (2, 2, 4): u = 1/4.
  P3 pa = {0, 0, 1}, pb = {1, 0, 1}, pc = {0, 1, 1}, e1 = {0, 0, 0}, e2 = {2, 2, 4}, ip;
  double u = -1;
  m.planelineint(pa.data(), pb.data(), pc.data(), e1.data(), e2.data(), ip.data(), &u);
  EXPECT_DOUBLE_EQ(u, 0.25);
  EXPECT_DOUBLE_EQ(ip[2], 1.0);
  P3 e3 = {5, 5, 0};
  m.planelineint(pa.data(), pb.data(), pc.data(), e1.data(), e3.data(), ip.data(), &u);
  EXPECT_EQ(u, 0.0);
}

TEST_F(Geometry, SphereLine) {
  double out[7];
  P3 c = {0, 0, 0}, p1 = {-3, 1, 0}, p2 = {3, 1, 0};
  m.spherelineint(p1.data(), p2.data(), c.data(), 1.0, out);  // tangent
  ASSERT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 1.0);
  P3 q1 = {-3, 0, 0}, q2 = {3, 0, 0};
  m.spherelineint(q1.data(), q2.data(), c.data(), 1.0, out);
  ASSERT_EQ(out[0], 2.0);
  EXPECT_DOUBLE_EQ(out[1], 1.0);
  EXPECT_DOUBLE_EQ(out[4], -1.0);
  P3 s1 = {-3, 2, 0}, s2 = {3, 2, 0};
  m.spherelineint(s1.data(), s2.data(), c.data(), 1.0, out);
  EXPECT_EQ(out[0], 0.0);
}

struct RotCase {
  const char* name;
  P3 p, p1, p2;
  double angle;
};
void PrintTo(const RotCase& c, std::ostream* os) { *os << c.name; }
class Rotate : public Geometry, public ::testing::WithParamInterface<RotCase> {};

// Against the right-hand rotation about the axis p1 -> p2 (Rodrigues).
TEST_P(Rotate, MatchesAxisAngleFormula) {
  const RotCase& c = GetParam();
  m.diagonal = 10;
  P3 k = minus(c.p2, c.p1);
  double kl = norm(k);
  for (double& x : k) x /= kl;
  P3 v = minus(c.p, c.p1);
  P3 kv = crossp(k, v);
  double kd = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
  P3 want;
  for (int i = 0; i < 3; i++)
    want[i] = c.p1[i] + v[i] * std::cos(c.angle) + kv[i] * std::sin(c.angle) +
              k[i] * kd * (1 - std::cos(c.angle));
  P3 got = c.p;
  m.rotatepoint(got.data(), c.angle, c.p1.data(), c.p2.data());
  for (int i = 0; i < 3; i++) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rotate,
    ::testing::Values(RotCase{"y_axis_skips_first_turn", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, kPi / 2},
                      RotCase{"minus_y_axis", {1, 0, 0}, {0, 5, 0}, {0, 1, 0}, kPi / 2},
                      RotCase{"z_axis", {1, 2, 3}, {0, 0, 0}, {0, 0, 2}, 1.0},
                      RotCase{"minus_x_axis", {1, 2, 3}, {1, 1, 1}, {-2, 1, 1}, 0.3},
                      RotCase{"oblique", {0.5, -2, 1}, {1, 2, 3}, {-1, 0.5, 4}, 2.5},
                      RotCase{"oblique_negative", {3, 1, -2}, {0, 0, 0}, {-1, -2, -3}, -1.2}),
    [](const ::testing::TestParamInfo<RotCase>& i) { return std::string(i.param.name); });

TEST_F(Geometry, ProjectionsAndDistances) {
  P3 p = {1, 2, 3}, a = {0, 0, 0}, b = {2, 0, 0}, c = {0, 2, 0}, q;
  m.projpt2edge(p.data(), a.data(), b.data(), q.data());
  EXPECT_NEAR(q[0], 1, 1e-15);
  EXPECT_NEAR(q[1], 0, 1e-15);
  EXPECT_NEAR(m.shortdistance(p.data(), a.data(), b.data()), std::sqrt(13.0), 1e-14);
  m.projpt2face(p.data(), a.data(), b.data(), c.data(), q.data());
  EXPECT_NEAR(q[2], 0, 1e-15);
  EXPECT_NEAR(m.shortdistance(p.data(), a.data(), b.data(), c.data()), 3.0, 1e-14);
  double n[3], len;
  m.facenormal(a.data(), b.data(), c.data(), n, &len);
  EXPECT_EQ(n[2], 4.0);
  EXPECT_EQ(len, 4.0);
  double v[3];
  m.edgeorthonormal(a.data(), b.data(), c.data(), v);  // towards c, perpendicular to ab
  EXPECT_NEAR(v[0], 0, 1e-15);
  EXPECT_NEAR(v[1], 1, 1e-15);
}

TEST_F(Geometry, InteriorAngleTurnsOverWithNormal) {
  P3 o = {0, 0, 0}, p1 = {1, 0, 0}, p2 = {0, 1, 0}, up = {0, 0, 1}, down = {0, 0, -1};
  EXPECT_NEAR(m.interiorangle(o.data(), p1.data(), p2.data(), nullptr), kPi / 2, 1e-15);
  // orient3d(p1, o, o + n, p2) decides which of the two angles is meant.
  P3 q1 = {0, 0, 1}, q2 = {0, 0, -1};
  double s1 = orient3d(p1.data(), o.data(), q1.data(), p2.data());
  double s2 = orient3d(p1.data(), o.data(), q2.data(), p2.data());
  ASSERT_LT(s1 * s2, 0.0);
  const P3& turned = s1 > 0 ? up : down;
  const P3& plain = s1 > 0 ? down : up;
  EXPECT_NEAR(m.interiorangle(o.data(), p1.data(), p2.data(), turned.data()), 3 * kPi / 2, 1e-14);
  EXPECT_NEAR(m.interiorangle(o.data(), p1.data(), p2.data(), plain.data()), kPi / 2, 1e-15);
  // A cosine just past 1 through rounding still gives an angle.
  P3 far = {1e17, 1, 0};
  EXPECT_FALSE(std::isnan(m.interiorangle(o.data(), p1.data(), far.data(), nullptr)));
}

// ------------------------------------------------- tolerance tests

TEST_F(Geometry, ToleranceTests) {
  P3 a = {0, 0, 0}, b = {1, 0, 0}, c = {0, 1, 0}, d = {0, 0, 1}, e = {1, 1, 1};
  EXPECT_TRUE(m.iscoplanar(a.data(), b.data(), c.data(), d.data(), 0.0, 0.0));
  EXPECT_FALSE(m.iscoplanar(a.data(), b.data(), c.data(), d.data(), 1.0, 1e-8));
  // L is the mean edge length; |v| / L^3 at the boundary is accepted.
  double L = (3 + 3 * std::sqrt(2.0)) / 6;
  EXPECT_TRUE(m.iscoplanar(a.data(), b.data(), c.data(), d.data(), 0.999e-3 * L * L * L, 1e-3));
  EXPECT_FALSE(m.iscoplanar(a.data(), b.data(), c.data(), d.data(), 1.001e-3 * L * L * L, 1e-3));
  EXPECT_TRUE(m.iscospheric(a.data(), b.data(), c.data(), d.data(), e.data(), 0.0, 1e-30));
  EXPECT_FALSE(m.iscospheric(a.data(), b.data(), c.data(), d.data(), e.data(), 0.0, 0.0));
  m.diagonal = 10;
  P3 near = {1e-9, 0, 0}, right = {0, 5, 0}, line = {3, 1e-9, 0};
  EXPECT_TRUE(m.iscollinear(a.data(), near.data(), right.data(), 1e-8));  // close points
  EXPECT_FALSE(m.iscollinear(a.data(), b.data(), right.data(), 1e-8));
  EXPECT_TRUE(m.iscollinear(a.data(), b.data(), line.data(), 1e-8));
}

// Tetrahedra of positive exact volume (the orientation the mesh keeps)
// that double arithmetic reads as flat or turned over in some order of
// their corners, and sound ones beside them. The answer is the same in
// every order of the corners.
struct DoubleReadCase {
  const char* name;
  P3 p[4];
  bool unsound;
};
const DoubleReadCase double_reads[] = {
    {"sound", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
    // A hair off a plane, and far from the origin: sound all the same.
    {"thin_but_sound", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25, 0.25, 1e-12}}, false},
    {"far_sound", {{1e6, 1e6, 1e6}, {1e6 + 1, 1e6, 1e6}, {1e6, 1e6 + 1, 1e6}, {1e6, 1e6, 1e6 + 1}},
     false},
    // Four corners a meshed nested box kept beneath a segment 1e-8 over
    // its top: exact volume 6.6e-38, -1.1e-34 in double as they stand.
    {"turned_in_double",
     {{2.7232736351850826, 6.0939490714357918, 5.6962748787746991},
      {2.7232729037785433, 6.0939500012618764, 5.6962753521732559},
      {2.7232727208151211, 6.0939502338605109, 5.696275470595249},
      {2.7232726064873489, 6.0939503792036813, 5.6962755445932229}},
     true},
};

void PrintTo(const DoubleReadCase& c, std::ostream* os) { *os << c.name; }

class DoubleRead : public ::testing::TestWithParam<DoubleReadCase> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(DoubleRead, FlatOrTurnedInSomeOrder) {
  const DoubleReadCase& c = GetParam();
  int o[4] = {0, 1, 2, 3};
  do {
    const double* q[4] = {c.p[o[0]].data(), c.p[o[1]].data(), c.p[o[2]].data(),
                          c.p[o[3]].data()};
    // Exactly positive in this order, or its odd twin: orient3d counts
    // the other way round.
    ASSERT_NE(orient3d(q[0], q[1], q[2], q[3]), 0.0);
    EXPECT_EQ(unsoundindouble(q[0], q[1], q[2], q[3]), c.unsound)
        << c.name << " in the order " << o[0] << o[1] << o[2] << o[3];
  } while (std::next_permutation(o, o + 4));
}

INSTANTIATE_TEST_SUITE_P(Geometry, DoubleRead, ::testing::ValuesIn(double_reads),
                         [](const auto& info) { return std::string(info.param.name); });

// Five points on the sphere of the unit cube's corners.
TEST_F(Geometry, InsphereSosBreaksTiesAntisymmetrically) {
  std::vector<P3> pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  int idx[5] = {4, 9, 2, 7, 5};
  auto sos = [&](const int* ord) {
    return m.insphere_sos(pts[ord[0]].data(), pts[ord[1]].data(), pts[ord[2]].data(),
                          pts[ord[3]].data(), pts[ord[4]].data(), idx[ord[0]], idx[ord[1]],
                          idx[ord[2]], idx[ord[3]], idx[ord[4]]);
  };
  ASSERT_EQ(insphere(pts[0].data(), pts[1].data(), pts[2].data(), pts[3].data(), pts[4].data()),
            0.0);
  int ord[5] = {0, 1, 2, 3, 4};
  const double base = sos(ord);
  ASSERT_NE(base, 0.0);
  // Every permutation: the sign follows the permutation's parity.
  std::vector<int> perm = {0, 1, 2, 3, 4};
  int checked = 0;
  do {
    int inv = 0;
    for (int i = 0; i < 5; i++)
      for (int j = i + 1; j < 5; j++) inv += perm[i] > perm[j];
    double s = sos(perm.data());
    EXPECT_EQ(s, inv % 2 == 0 ? base : -base);
    checked++;
  } while (std::next_permutation(perm.begin(), perm.end()));
  EXPECT_EQ(checked, 120);
  // Off the sphere the plain in-sphere value comes back.
  pts[4] = {2, 2, 2};
  EXPECT_EQ(sos(ord), insphere(pts[0].data(), pts[1].data(), pts[2].data(), pts[3].data(),
                               pts[4].data()));
}

TEST_F(Geometry, ShepardWeightsByInverseSquaredDistance) {
  qembramesh::list near(sizeof(qembramesh::point), nullptr, 4, 4);
  // Point records with a metric slot right after the coordinates.
  double q1[4] = {1, 0, 0, 2.0}, q2[4] = {0, 3, 0, 5.0}, p[4] = {0, 0, 0, 0};
  qembramesh::point r1 = q1, r2 = q2;
  near.append(&r1);
  near.append(&r2);
  m.pointmtrindex = 3;
  // Points without a metric slot have nothing to interpolate into.
  m.metriccount = 0;
  p[3] = 7.0;
  m.shepardinterpolate(p, &near);
  EXPECT_EQ(p[3], 7.0);
  m.metriccount = 1;
  m.shepardinterpolate(p, &near);
  EXPECT_DOUBLE_EQ(p[3], (2.0 / 1 + 5.0 / 9) / (1.0 + 1.0 / 9));
}

}  // namespace
