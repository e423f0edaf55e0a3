// The filtered oracles against the purely exact ones: on near-degenerate
// inputs (coplanar and cospherical points, one-ulp perturbations, large
// offsets, tiny and huge scales) the filter must hand the decision to exact
// arithmetic and answer as it does; on plain inputs it must decide alone.
// The enclosures of ratio and volume must hold the exact value, and the
// dyadic volume sum must equal the rational one.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "vxtest/exactratio.h"
#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace {

typedef std::array<double, 3> xyz;

xyz scaled(const xyz& p, double s, double offset) {
  return {p[0] * s + offset, p[1] * s + offset, p[2] * s + offset};
}

// One ulp up in z (across the plane and the sphere at the corners nudged).
xyz nudged(const xyz& p) { return {p[0], p[1], std::nextafter(p[2], INFINITY)}; }

struct signcase {
  const char* name;
  std::vector<xyz> points;  // four: orientation; five: in-sphere
  bool fallback;            // the filter must leave it to exact arithmetic
};
void PrintTo(const signcase& c, std::ostream* os) { *os << c.name; }

// Corners of a tetrahedron on the plane x + y + z = 1 (dyadic, so exactly
// on it), and five points on the unit sphere.
const std::vector<xyz> flat = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.25, 0.5, 0.25}};
const std::vector<xyz> sphere = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
const std::vector<xyz> plain = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const std::vector<xyz> plainsphere = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2, 0.3, 0.1}};

std::vector<xyz> all(const std::vector<xyz>& p, double s, double offset) {
  std::vector<xyz> out;
  for (const xyz& q : p) out.push_back(scaled(q, s, offset));
  return out;
}

std::vector<xyz> lastnudged(std::vector<xyz> p) {
  p.back() = nudged(p.back());
  return p;
}

const signcase signcases[] = {
    {"Coplanar", flat, true},
    {"CoplanarOneUlpOff", lastnudged(flat), true},
    {"CoplanarLargeOffset", all(flat, 1.0, 1048576.0), true},
    // One ulp of 2^20 is 2^-32 of a unit extent: far above the rounding,
    // and the filter decides.
    {"CoplanarOneUlpOffLargeOffset", lastnudged(all(flat, 1.0, 1048576.0)), false},
    {"CoplanarTiny", all(flat, 1e-200, 0.0), true},
    {"CoplanarHuge", all(flat, 1e200, 0.0), true},
    {"CoplanarSubnormal", all(flat, 1e-310, 0.0), true},
    {"PlainTiny", all(plain, 1e-200, 0.0), true},
    {"PlainHuge", all(plain, 1e200, 0.0), true},
    {"Cospherical", sphere, true},
    {"CosphericalOneUlpOff", lastnudged(sphere), true},
    {"CosphericalLargeOffset", all(sphere, 1.0, 1073741824.0), true},
    {"CosphericalOneUlpOffLargeOffset", lastnudged(all(sphere, 1.0, 1073741824.0)), false},
    {"CosphericalRounded", {{0.6, 0.8, 0}, {0, 0.6, 0.8}, {0.8, 0, 0.6}, {-0.6, -0.8, 0}, {0, -0.8, -0.6}}, true},
    {"CosphericalTiny", all(sphere, 1e-100, 0.0), true},
    {"CosphericalHuge", all(sphere, 1e100, 0.0), true},
    {"Plain", plain, false},
    {"PlainOffset", all(plain, 1.0, 1000.0), false},
    {"PlainSphere", plainsphere, false},
    {"PlainSphereSmall", all(plainsphere, 1e-30, 0.0), false},
};

class FilteredSign : public ::testing::TestWithParam<signcase> {};

TEST_P(FilteredSign, AnswersAsExactAndFallsBackWhereItMust) {
  const signcase& c = GetParam();
  const std::vector<xyz>& p = c.points;
  const long before = vxtest::filtercounts().exact;
  int filtered, exact;
  if (p.size() == 4) {
    filtered = vxtest::orientsign(p[0].data(), p[1].data(), p[2].data(), p[3].data());
    exact = vxtest::orientsignexact(p[0].data(), p[1].data(), p[2].data(), p[3].data());
  } else {
    filtered = vxtest::insidesphere(p[0].data(), p[1].data(), p[2].data(), p[3].data(), p[4].data());
    exact = vxtest::insidesphereexact(p[0].data(), p[1].data(), p[2].data(), p[3].data(), p[4].data());
  }
  EXPECT_EQ(filtered, exact);
  EXPECT_EQ(vxtest::filtercounts().exact > before, c.fallback);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilteredSign, ::testing::ValuesIn(signcases),
                         [](const ::testing::TestParamInfo<signcase>& i) { return i.param.name; });

// Points near a plane or a sphere by the rounding of their construction:
// the filter and the exact signs agree on every one.
TEST(FilteredSign, NearDegenerateRandomAgree) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  int fellback = 0;
  for (int i = 0; i < 2000; i++) {
    const double offset = (i % 4 == 0) ? 0.0 : std::ldexp(1.0, 10 * (i % 4));
    xyz a, b, c, d, e;
    for (int k = 0; k < 3; k++) {
      a[k] = u(rng) + offset;
      b[k] = u(rng) + offset;
      c[k] = u(rng) + offset;
    }
    const double s = u(rng), t = u(rng);
    for (int k = 0; k < 3; k++) d[k] = a[k] + s * (b[k] - a[k]) + t * (c[k] - a[k]);
    if (i % 3 == 0) d = nudged(d);
    // e on the sphere with the same centre as the unit sphere around a.
    const double th = u(rng) * M_PI, ph = u(rng) * M_PI;
    const xyz dir = {std::cos(th) * std::cos(ph), std::sin(th) * std::cos(ph), std::sin(ph)};
    const xyz f = {a[0] + dir[0], a[1] + dir[1], a[2] + dir[2]};
    const xyz g = {a[0] - dir[1], a[1] + dir[0], a[2]};
    const xyz h = {a[0], a[1] - dir[2], a[2] + dir[1]};
    const xyz j = {a[0] - dir[0], a[1] - dir[1], a[2] - dir[2]};
    e = {a[0] + dir[2], a[1], a[2] - dir[0]};
    const long before = vxtest::filtercounts().exact;
    ASSERT_EQ(vxtest::orientsign(a.data(), b.data(), c.data(), d.data()),
              vxtest::orientsignexact(a.data(), b.data(), c.data(), d.data()))
        << i;
    ASSERT_EQ(vxtest::insidesphere(f.data(), g.data(), h.data(), j.data(), e.data()),
              vxtest::insidesphereexact(f.data(), g.data(), h.data(), j.data(), e.data()))
        << i;
    fellback += vxtest::filtercounts().exact > before;
  }
  // The cases are built to sit on the degenerate sets: many fall back.
  EXPECT_GT(fellback, 500);
}

mpq_class det3(const mpq_class x[3][3]) {
  return x[0][0] * (x[1][1] * x[2][2] - x[1][2] * x[2][1]) -
         x[0][1] * (x[1][0] * x[2][2] - x[1][2] * x[2][0]) +
         x[0][2] * (x[1][0] * x[2][1] - x[1][1] * x[2][0]);
}

// The squared radius-edge ratio in rationals, by another road than the
// oracle's: the centre c solves 2 (p_i - p_3) . c = |p_i|^2 - |p_3|^2,
// by Cramer's rule.
mpq_class exactratio2(const xyz* p) {
  mpq_class m[3][3], r[3];
  for (int i = 0; i < 3; i++) {
    r[i] = 0;
    for (int k = 0; k < 3; k++) {
      const mpq_class v = p[i][k], w = p[3][k];
      m[i][k] = 2 * (v - w);
      r[i] += v * v - w * w;
    }
  }
  const mpq_class D = det3(m);
  mpq_class R2 = 0;
  for (int k = 0; k < 3; k++) {
    mpq_class n[3][3];
    for (int i = 0; i < 3; i++) {
      for (int j = 0; j < 3; j++) n[i][j] = j == k ? r[i] : m[i][j];
    }
    const mpq_class ck = det3(n) / D - mpq_class(p[3][k]);
    R2 += ck * ck;
  }
  mpq_class shortest = -1;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      mpq_class e = 0;
      for (int k = 0; k < 3; k++) {
        const mpq_class d = mpq_class(p[i][k]) - mpq_class(p[j][k]);
        e += d * d;
      }
      if (shortest < 0 || e < shortest) shortest = e;
    }
  }
  return R2 / shortest;
}

struct measurecase {
  const char* name;
  std::array<xyz, 4> corners;
  double ratio2;   // a threshold of the squared ratio at or near the exact value
  double volume6;  // likewise of six times the volume
  bool tied;       // the thresholds are the exact values: the filter cannot decide
};
void PrintTo(const measurecase& c, std::ostream* os) { *os << c.name; }

const measurecase measurecases[] = {
    // Circumcentre (1/2, 1/2, 1/2): R^2 = 3/4, shortest edge 1, volume6 1.
    {"CornerTetrahedron", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0.75, 1.0, true},
    {"CornerTetrahedronOffset", {{{1024, 1024, 1024}, {1025, 1024, 1024}, {1024, 1025, 1024}, {1024, 1024, 1025}}}, 0.75, 1.0, true},
    {"CornerTetrahedronTiny", {{{0, 0, 0}, {0x1p-100, 0, 0}, {0, 0x1p-100, 0}, {0, 0, 0x1p-100}}}, 0.75, 0x1p-300, true},
    {"CornerTetrahedronFar", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0.7, 1.5, false},
    {"NearlyFlat", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, 1e-9}}}, 1e17, 1e-9, false},
    {"NearlyFlatOneUlp", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0.5, 0x1p-1074}}}, 1e300, 1e-300, false},
    {"Huge", {{{0, 0, 0}, {1e200, 0, 0}, {0, 1e200, 0}, {0, 0, 1e200}}}, 0.75, 1e300, false},
};

// An enclosure [lo, hi] the filter gave (when it gave one) holds the exact
// value, and its comparison with the bound is the exact one; an exact tie
// with the bound is never decided, and always gets an enclosure.
static void expectenclosure(bool given, double lo, double hi, const mpq_class& exact,
                            double bound, bool tied) {
  if (!given) {
    EXPECT_FALSE(tied);
    return;
  }
  EXPECT_LE(mpq_class(lo), exact);
  EXPECT_GE(mpq_class(hi), exact);
  const int side = vxtest::signfilter::against(lo, hi, bound);
  if (tied) {
    EXPECT_EQ(side, 0);
  }
  if (side != 0) {
    EXPECT_EQ(side, cmp(exact, mpq_class(bound)) > 0 ? 1 : -1);
  }
}

class FilteredMeasure : public ::testing::TestWithParam<measurecase> {};

// Where the filter gives an enclosure, it holds the exact value; where it
// decides a comparison, the exact comparison agrees.
TEST_P(FilteredMeasure, EnclosuresHoldTheExactValue) {
  const measurecase& c = GetParam();
  const xyz* p = c.corners.data();
  const mpq_class ratio2 = exactratio2(p);
  if (sgn(ratio2) > 0) {
    EXPECT_EQ(vxtest::ratio2exact(p[0].data(), p[1].data(), p[2].data(), p[3].data()), ratio2);
  }
  const mpq_class volume6 = abs(vxtest::volume6(p[0].data(), p[1].data(), p[2].data(), p[3].data()));
  if (c.tied) {
    EXPECT_EQ(ratio2, mpq_class(c.ratio2));
    EXPECT_EQ(volume6, mpq_class(c.volume6));
  }
  double lo, hi;
  const bool hasratio =
      vxtest::signfilter::ratio2range(p[0].data(), p[1].data(), p[2].data(), p[3].data(), &lo, &hi);
  expectenclosure(hasratio, lo, hi, ratio2, c.ratio2, c.tied);
  const bool hasvolume =
      vxtest::signfilter::volume6range(p[0].data(), p[1].data(), p[2].data(), p[3].data(), &lo, &hi);
  expectenclosure(hasvolume, lo, hi, volume6, c.volume6, c.tied);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilteredMeasure, ::testing::ValuesIn(measurecases),
                         [](const ::testing::TestParamInfo<measurecase>& i) { return i.param.name; });

// Random tetrahedra, slivers among them: the dyadic ratio equals the
// rational one, and every enclosure holds it.
TEST(FilteredMeasure, RandomEnclosuresHold) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int i = 0; i < 300; i++) {
    xyz p[4];
    for (int k = 0; k < 4; k++) p[k] = {u(rng), u(rng), u(rng)};
    if (i % 2) p[3][2] = p[0][2] + (p[1][2] - p[0][2]) * 1e-6 * u(rng);  // near the plane z = ...
    const mpq_class r2 = exactratio2(p);
    ASSERT_EQ(vxtest::ratio2exact(p[0].data(), p[1].data(), p[2].data(), p[3].data()), r2) << i;
    double lo, hi;
    if (!vxtest::signfilter::ratio2range(p[0].data(), p[1].data(), p[2].data(), p[3].data(), &lo, &hi)) continue;
    ASSERT_LE(mpq_class(lo), r2) << i;
    ASSERT_GE(mpq_class(hi), r2) << i;
  }
}

// The dyadic sum equals the rational one, sign, value and double, over
// volumes of very different scales that nearly cancel.
TEST(VolumeSum, EqualsTheRationalSum) {
  const std::vector<std::array<xyz, 4>> tets = {
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
      {{{0.1, 0.2, 0.3}, {1e-300, 0, 0}, {0, 3e-300, 0}, {0, 0, 0.7}}},
      {{{1e100, 0, 0}, {0, 1e100, 0}, {0, 0, 1e100}, {0.5, 0.25, 1e-310}}},
      {{{-1e100, 0, 0}, {0, 1e100, 0}, {0, 0, 1e100}, {0.5, 0.25, 1e-310}}},
      {{{1048576.1, 3.3, -7.25}, {1048577.3, 3.1, -7.0}, {1048576.0, 4.7, -6.5}, {1048576.6, 3.9, -8.1}}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 5}}},  // flat
  };
  vxtest::volumesum signedsum, sizesum;
  mpq_class wantsigned = 0, wantsize = 0;
  for (const auto& t : tets) {
    const mpq_class v = vxtest::volume6(t[0].data(), t[1].data(), t[2].data(), t[3].data());
    EXPECT_EQ(signedsum.add(t[0].data(), t[1].data(), t[2].data(), t[3].data()), sgn(v));
    EXPECT_EQ(sizesum.addsize(t[0].data(), t[1].data(), t[2].data(), t[3].data()), sgn(v));
    wantsigned += v;
    wantsize += abs(v);
    EXPECT_EQ(signedsum.value(), wantsigned);
    EXPECT_EQ(sizesum.value(), wantsize);
    EXPECT_EQ(signedsum.get_d(), wantsigned.get_d());
    EXPECT_EQ(sizesum.get_d(), wantsize.get_d());
    EXPECT_EQ(signedsum.sign(), sgn(wantsigned));
  }
}

}  // namespace
