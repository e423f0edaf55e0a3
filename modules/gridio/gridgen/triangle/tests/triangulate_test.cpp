// The planar mesher through its C interface: a table of domains and switch
// strings, each result held to the common invariants (meshcheck.h) and to
// what its switches promise; the user test's corners; refused switches and
// inputs.
#include "triangle/triangle.h"

#include "child.h"
#include "meshcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace tritest;

// The program's user test: the one the test installs, else "suitable".
static std::function<int(double*, double*, double*, double)> usertest;

extern "C" int triunsuitable(double* org, double* dest, double* apex, double area) {
  return usertest ? usertest(org, dest, apex, area) : 0;
}

namespace {

struct UserTestGuard {
  explicit UserTestGuard(std::function<int(double*, double*, double*, double)> f) { usertest = f; }
  ~UserTestGuard() { usertest = nullptr; }
};

// Unit square, segments with markers 1 to 4 (bottom, right, top, left).
Input square(double side = 1.0) {
  Input in;
  in.points = {0, 0, side, 0, side, side, 0, side};
  in.segments = {1, 2, 2, 3, 3, 4, 4, 1};
  in.markers = {1, 2, 3, 4};
  return in;
}

// The square of the given side with its lower left corner at (at, at).
Input shiftedsquare(double side, double at) {
  Input in = square(side);
  for (double& c : in.points) c += at;
  return in;
}

// The unit square with a hole [lo, hi]^2, its loop clockwise with marker 9.
Input squarehole(double lo, double hi) {
  Input in = square();
  in.points.insert(in.points.end(), {lo, lo, lo, hi, hi, hi, hi, lo});
  in.segments.insert(in.segments.end(), {5, 6, 6, 7, 7, 8, 8, 5});
  in.markers.insert(in.markers.end(), {9, 9, 9, 9});
  in.holes = {0.5, 0.5};
  return in;
}

// The hole [0.4, 0.6]^2 and region 7 with area bound 0.01.
Input holeandregion() {
  Input in = squarehole(0.4, 0.6);
  in.regions = {0.1, 0.1, 7, 0.01};
  return in;
}

// A star of 8 tips 24 degrees wide at radius 1.8 round (2, 2), and a fan of
// 7 segments of length 0.4 out of its centre, 24 degrees apart from 0.1
// radians, their far ends joined (g8_starfan8_24d of the planar look
// inputs): no two segments meet at less than 24 degrees, yet a triangle
// from a tip past the far ends of its wedge keeps about 10.
Input starfan() {
  Input in;
  const double h = 12 * M_PI / 180, r = 1.8 * std::tan(h) / (std::sin(M_PI / 8) + std::tan(h) * std::cos(M_PI / 8));
  for (int k = 0; k < 8; k++) {
    double t = 2 * M_PI * k / 8;
    in.points.insert(in.points.end(), {2 + 1.8 * std::cos(t), 2 + 1.8 * std::sin(t)});
    in.points.insert(in.points.end(), {2 + r * std::cos(t + M_PI / 8), 2 + r * std::sin(t + M_PI / 8)});
  }
  for (int i = 0; i < 16; i++) in.segments.insert(in.segments.end(), {i + 1, (i + 1) % 16 + 1});
  in.markers.assign(16, 1);
  in.boundary = 16;
  in.points.insert(in.points.end(), {2, 2});
  for (int k = 0; k < 7; k++) {
    double t = 0.1 + k * 24 * M_PI / 180;
    in.points.insert(in.points.end(), {2 + 0.4 * std::cos(t), 2 + 0.4 * std::sin(t)});
    in.segments.insert(in.segments.end(), {17, 18 + k});
    in.markers.push_back(2);
    if (k > 0) {
      in.segments.insert(in.segments.end(), {17 + k, 18 + k});
      in.markers.push_back(2);
    }
  }
  return in;
}

// A wedge of 5 degrees at the origin, closed by an arc of three chords.
Input corner5() {
  Input in;
  double r = 1.0, a = 5 * M_PI / 180;
  in.points = {0, 0};
  for (int k = 0; k <= 3; k++) {
    in.points.push_back(r * std::cos(a * k / 3));
    in.points.push_back(r * std::sin(a * k / 3));
  }
  in.segments = {1, 2, 2, 3, 3, 4, 4, 5, 5, 1};
  in.markers = {1, 2, 2, 2, 3};
  return in;
}

// The unit square split by a segment at x = 0.5; a region point only left.
Input halfreached() {
  Input in;
  in.points = {0, 0, 0.5, 0, 1, 0, 1, 1, 0.5, 1, 0, 1};
  in.segments = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 2, 5};
  in.markers = {1, 1, 1, 1, 1, 1, 5};
  in.boundary = 6;
  in.regions = {0.25, 0.5, 4, 0};
  return in;
}

// Two given triangles making the unit square, attributes 3 and 5, area
// bounds 0.01 and 0.1.
Input given() {
  Input in;
  in.points = {0, 0, 1, 0, 1, 1, 0, 1};
  in.triangles = {1, 2, 3, 1, 3, 4};
  in.numberoftriangleattributes = 1;
  in.triangleattributes = {3, 5};
  in.triangleareas = {0.01, 0.1};
  return in;
}

struct Row {
  const char* name;
  Input (*make)();
  const char* switches;
  bool exact;                 // segments split exactly on themselves
  double angle;               // smallest angle at least (0: not checked)
  double area;                // largest area at most (0: not checked)
  std::map<int, double> lengths;  // marker -> total length of its segments
  const char* warning;        // substring of the warning, "" none
  std::function<void(const Input&, const Result&)> more;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name << " \"" << r.switches << "\""; }

double markerlength(const Result& r, int marker) {
  double sum = 0;
  for (std::size_t s = 0; s < r.segments.size(); s++) {
    if (r.markers[s] != marker) continue;
    const xy &a = r.points[r.segments[s][0] - 1], &b = r.points[r.segments[s][1] - 1];
    sum += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  return sum;
}

double attribute(const Result& r, std::size_t t) { return r.attributes[t * r.numberofattributes]; }

xy centroid(const Result& r, std::size_t t) {
  const auto& c = r.triangles[t];
  return {(r.points[c[0] - 1][0] + r.points[c[1] - 1][0] + r.points[c[2] - 1][0]) / 3,
          (r.points[c[0] - 1][1] + r.points[c[1] - 1][1] + r.points[c[2] - 1][1]) / 3};
}

void noCentroidInHole(const Input&, const Result& r) {
  ASSERT_EQ(r.numberofattributes, 1);
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    xy c = centroid(r, t);
    EXPECT_FALSE(c[0] > 0.4 && c[0] < 0.6 && c[1] > 0.4 && c[1] < 0.6) << "triangle " << t + 1;
    EXPECT_EQ(attribute(r, t), 7) << "triangle " << t + 1;
  }
}

void unreachedIsZero(const Input&, const Result& r) {
  ASSERT_EQ(r.numberofattributes, 1);
  for (std::size_t t = 0; t < r.triangles.size(); t++)
    EXPECT_EQ(attribute(r, t), centroid(r, t)[0] < 0.5 ? 4 : 0) << "triangle " << t + 1;
}

// Under r each triangle keeps the attribute and the bound of the given
// triangle around it (the diagonal x = y parts them).
void keepsGiven(const Input&, const Result& r) {
  ASSERT_EQ(r.numberofattributes, 1);
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    const auto& c = r.triangles[t];
    bool below = centroid(r, t)[0] > centroid(r, t)[1];
    EXPECT_EQ(attribute(r, t), below ? 3 : 5) << "triangle " << t + 1;
    mpq_class a = area2(r.points[c[0] - 1], r.points[c[1] - 1], r.points[c[2] - 1]) / 2;
    EXPECT_LE(a.get_d(), below ? 0.01 : 0.1) << "triangle " << t + 1;
  }
  EXPECT_EQ(meshedarea(r), 1);
}

// Square with an inner point, no segments: under c the hull becomes
// segments with marker 1.
Input scattered() {
  Input in;
  in.points = {0, 0, 1, 0, 1, 1, 0, 1, 0.3, 0.6};
  return in;
}

void hullSegments(const Input&, const Result& r) {
  ASSERT_FALSE(r.segments.empty());
  for (int m : r.markers) EXPECT_EQ(m, 1);
  EXPECT_EQ(markerlength(r, 1), 4);
  EXPECT_EQ(meshedarea(r), 1);
}

// A point given twice: both keep their place, the second is used by no
// triangle.
Input repeated() {
  Input in = square();
  in.points.insert(in.points.end(), {1, 0});
  return in;
}

void repeatUnused(const Input&, const Result& r) {
  for (const auto& t : r.triangles) {
    for (int c : t) EXPECT_NE(c, 5);
  }
}

// The unit square with both diagonals, which cross at its centre; the
// crossing point is computed, so it lies on them only up to rounding.
Input crossing() {
  Input in = square();
  in.segments.insert(in.segments.end(), {1, 3, 2, 4});
  in.markers.insert(in.markers.end(), {5, 6});
  in.boundary = 4;
  return in;
}

void noSegments(const Input&, const Result& r) {
  EXPECT_TRUE(r.segments.empty());
  EXPECT_EQ(r.numberofattributes, 0);
  EXPECT_EQ(r.triangles.size(), 2u);
}

// Two region points in one area, 3 with bound 0.001 and then 4 with 0.01:
// the later labels every triangle, and its bound is the one that holds.
Input tworegions() {
  Input in = square();
  in.regions = {0.5, 0.5, 3, 0.001, 0.6, 0.6, 4, 0.01};
  return in;
}

// Under Y no segment is split.
void segmentsKeptWhole(const Input& in, const Result& r) { EXPECT_EQ(r.segments.size(), in.markers.size()); }

// Under Y no new point lies on the square's sides.
void sidesKeptWhole(const Input& in, const Result& r) {
  for (std::size_t i = in.points.size() / 2; i < r.points.size(); i++) {
    const xy& p = r.points[i];
    EXPECT_FALSE(p[0] == 0 || p[0] == 1 || p[1] == 0 || p[1] == 1) << "point " << i + 1 << " on a side";
  }
  EXPECT_EQ(r.segments.size(), 4u);
}

void boundOfTheLabel(const Input&, const Result& r) {
  ASSERT_EQ(r.numberofattributes, 1);
  double largest = 0;
  for (std::size_t t = 0; t < r.triangles.size(); t++) {
    EXPECT_EQ(attribute(r, t), 4) << "triangle " << t + 1;
    const auto& c = r.triangles[t];
    mpq_class a = area2(r.points[c[0] - 1], r.points[c[1] - 1], r.points[c[2] - 1]) / 2;
    largest = std::max(largest, a.get_d());
  }
  EXPECT_GT(largest, 0.001);
}

const Row kRows[] = {
    {"square_markers", [] { return square(); }, "pq", true, 20, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, "", nullptr},
    {"square_ignored_letters", [] { return square(); }, "pqLYQ", true, 20, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, "", nullptr},
    {"square_exponent_area", [] { return square(0.01); }, "pqa1e-05", true, 20, 1e-5, {{1, 0.01}, {2, 0.01}}, "", nullptr},
    {"square_no_markers", [] { Input in = square(); in.markers.clear(); return in; }, "pa0.1", true, 0, 0.1, {{1, 4}}, "", nullptr},
    {"hole_region7", holeandregion, "pAaq", true, 20, 0.01, {{1, 1}, {9, 0.8}}, "", noCentroidInHole},
    {"square_q30", [] { return square(); }, "pq30a0.05", true, 30, 0.05, {{3, 1}}, "", nullptr},
    {"square_q60_capped", [] { return square(); }, "pq60Q", true, 20.7, 0, {{3, 1}}, "was not reached", nullptr},
    {"corner5", corner5, "pq", false, 0, 0, {{1, 1}, {3, 1}}, "no new point can widen", nullptr},
    {"corner5_q30", corner5, "pq30Q", false, 0, 0, {{1, 1}, {3, 1}}, "no new point can widen", nullptr},
    // The angle kept is no angle of the input, and the warning says so.
    {"starfan_q30", starfan, "pq30Q", false, 0, 0, {}, "meet at less than 60 degrees, the least of them at 24 degrees",
     nullptr},
    // Above the angle other triangles are left thinner than asked, and the
    // thinnest is still told apart from them.
    {"starfan_q34", starfan, "pq34Q", false, 0, 0, {},
     "where the input does not fix the angle; the thinnest left as they are at corners where segments of the input "
     "meet at less than 60 degrees, the least of them at 24 degrees",
     nullptr},
    // Without a corner below 60 degrees none is named, and the angle
    // asked beyond reach is told as such, not as a spent budget.
    {"polygon1000_q34", [] { return polygon(1000, 0.1, 0, 1, 0.01); }, "pq34Q", false, 33, 0, {},
     "the mesh keeps 33 degrees (33 where the input does not fix the angle); refinement made", nullptr},
    {"region_unreached", halfreached, "pAa0.05", true, 0, 0.05, {{1, 4}, {5, 1}}, "", unreachedIsZero},
    {"given_triangles", given, "raq", true, 20, 0, {}, "", keepsGiven},
    {"points_only", given, "", true, 0, 0, {}, "", noSegments},
    {"convex_hull", scattered, "cqa0.05", true, 20, 0.05, {}, "", hullSegments},
    {"crossing_segments", crossing, "pq", false, 20, 0, {{1, 1}, {5, std::sqrt(2.0)}, {6, std::sqrt(2.0)}}, "", nullptr},
    {"later_region_labels_and_bounds", tworegions, "pAaQ", true, 0, 0.01, {{1, 1}}, "", boundOfTheLabel},
    {"repeated_point", repeated, "pq", true, 20, 0, {{1, 1}, {2, 1}}, "", repeatUnused},
    {"square_Y_area", [] { return square(); }, "pqa0.01YQ", true, 0, 0.01, {{1, 1}, {3, 1}}, "kept whole (Y)", sidesKeptWhole},
    // Under Y the triangles beside the hole's corners have circumcentres
    // inside the hole or on points the hole's sides hide.
    {"hole_Y_area", [] { return squarehole(0.45, 0.55); }, "pqa0.0001YQ", true, 0, 0.0001, {{1, 1}, {9, 0.4}}, "kept whole (Y)", segmentsKeptWhole},
    // Far from the origin: the bound holds where the coordinates' digits
    // allow it, down to cells a few dozen units in their last place across
    // (at 1e15 a unit is 0.125), and is told as out of reach where the
    // square spans only 8 of them.
    {"shifted_square_area", [] { return shiftedsquare(1e6, 1e15); }, "pqa1e9Q", true, 20, 1e9,
     {{1, 1e6}, {2, 1e6}, {3, 1e6}, {4, 1e6}}, "", nullptr},
    {"shifted_square_area_near_rounding", [] { return shiftedsquare(64, 1e15); }, "pqa16Q", true, 20, 16,
     {{1, 64}, {2, 64}, {3, 64}, {4, 64}}, "", nullptr},
    {"shifted_square_area_out_of_reach", [] { return shiftedsquare(1, 1e15); }, "pqa0.001Q", true, 0, 0,
     {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, "exceed their area bound where refinement stopped: no edge shorter than", nullptr},
    {"square_YY_area", [] { return square(); }, "pqa0.01YYQ", true, 0, 0.01, {{2, 1}, {4, 1}}, "kept whole (Y)", sidesKeptWhole},
};

// Meshes `in` under `switches` into `r`: "" when the run is not refused
// and its mesh is well formed with every point exactly on its segment,
// else what failed.
std::string meshedwell(Input& in, const char* switches, Result& r) {
  triangulateio rin = in.record(), rout = triangulateio();
  std::string sw = switches;
  triangulate(&sw[0], &rin, &rout, nullptr);
  if (*triangulate_error()) return std::string("error: ") + triangulate_error();
  r = takeresult(rout);
  return wellformed(in, r, true) ? "" : "not well formed";
}

class TriangulateRows : public ::testing::TestWithParam<Row> {};

TEST_P(TriangulateRows, MeshesAsTheSwitchesSay) {
  const Row& row = GetParam();
  Input in = row.make();
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = row.switches;
  triangulate(&switches[0], &rin, &rout, nullptr);
  ASSERT_STREQ(triangulate_error(), "");
  std::string warning = triangulate_warning();
  Result r = takeresult(rout);
  ASSERT_FALSE(r.triangles.empty());
  EXPECT_TRUE(wellformed(in, r, row.exact));
  if (!in.segments.empty()) {
    mpq_class meshed = meshedarea(r), chains = chainarea(in, r);
    EXPECT_EQ(meshed, chains) << meshed.get_d() << " vs " << chains.get_d();
    if (row.exact) {
      EXPECT_EQ(meshed, inputarea(in));
    } else {
      EXPECT_NEAR(meshed.get_d(), inputarea(in).get_d(), 1e-12);
    }
  }
  if (row.angle > 0) {
    EXPECT_GE(minangle(r), row.angle - 1e-6);
  }
  if (row.area > 0) {
    for (std::size_t t = 0; t < r.triangles.size(); t++) {
      const auto& c = r.triangles[t];
      mpq_class a = area2(r.points[c[0] - 1], r.points[c[1] - 1], r.points[c[2] - 1]) / 2;
      EXPECT_LE(a.get_d(), row.area)
          << "triangle " << t + 1;
    }
  }
  for (const auto& m : row.lengths) EXPECT_NEAR(markerlength(r, m.first), m.second, 1e-12) << "marker " << m.first;
  if (*row.warning) {
    EXPECT_NE(warning.find(row.warning), std::string::npos) << warning;
  } else {
    EXPECT_EQ(warning, "");
  }
  if (row.more) row.more(in, r);
}

INSTANTIATE_TEST_SUITE_P(Triangulate, TriangulateRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return std::string(i.param.name); });

// A constant size h asked through the user test: no edge longer than h.
TEST(TriangulateUserTest, ConstantSizeBoundsLongestEdge) {
  const double h = 0.1;
  UserTestGuard guard([h](double* o, double* d, double* a, double) {
    double l1 = std::hypot(a[0] - o[0], a[1] - o[1]), l2 = std::hypot(a[0] - d[0], a[1] - d[1]),
           l3 = std::hypot(d[0] - o[0], d[1] - o[1]);
    return std::max(l1, std::max(l2, l3)) > h ? 1 : 0;
  });
  Input in = square();
  Result r;
  ASSERT_EQ(meshedwell(in, "pqu", r), "");
  EXPECT_EQ(meshedarea(r), 1);
  double longest = 0;
  for (const auto& t : r.triangles) {
    for (int k = 0; k < 3; k++) {
      const xy &a = r.points[t[k] - 1], &b = r.points[t[(k + 1) % 3] - 1];
      longest = std::max(longest, std::hypot(b[0] - a[0], b[1] - a[1]));
    }
  }
  EXPECT_LE(longest, h);
  EXPECT_GT(r.triangles.size(), 100u);
}

// The user test asking for no edge longer than h.
int longerthan(double h, const double* o, const double* d, const double* a) {
  double l1 = std::hypot(a[0] - o[0], a[1] - o[1]), l2 = std::hypot(a[0] - d[0], a[1] - d[1]),
         l3 = std::hypot(d[0] - o[0], d[1] - o[1]);
  return std::max(l1, std::max(l2, l3)) > h ? 1 : 0;
}

// A constant size through the user test, run in a child with a deadline: a
// size below what is split ends with a warning naming it; one that asks
// for more points than the first round's budget is met whole, with and
// without the angle.
struct SizeCase {
  const char* name;
  double h;
  const char* switches;
  bool met;
};

const SizeCase kSizeCases[] = {
    {"impossible_pq", 1e-300, "pquQ", false},
    {"impossible_p", 1e-300, "puQ", false},
    {"beyond_first_budget_pq", 4.5e-3, "pquQ", true},
    {"beyond_first_budget_p", 4.5e-3, "puQ", true},
    // Above the first round's angle the size is met at the asked angle too,
    // past four times the points the first round left.
    {"beyond_second_budget_pq30", 2e-3, "pq30uQ", true},
};

std::string sizecheck(const SizeCase& c) {
  UserTestGuard guard([&c](double* o, double* d, double* a, double) { return longerthan(c.h, o, d, a); });
  Input in = square();
  Result r;
  const std::string failed = meshedwell(in, c.switches, r);
  if (!failed.empty()) return failed;
  std::string warning = triangulate_warning();
  if (!c.met) return warning.find("asks for edges shorter than") == std::string::npos ? "no size warning: " + warning : "";
  if (!warning.empty()) return "warned: " + warning;
  for (const auto& t : r.triangles)
    for (int k = 0; k < 3; k++) {
      const xy &a = r.points[t[k] - 1], &b = r.points[t[(k + 1) % 3] - 1];
      if (std::hypot(b[0] - a[0], b[1] - a[1]) > c.h) return "an edge longer than the size";
    }
  return r.points.size() > 100264 ? "" : "no more points than the first round's budget";
}

TEST(TriangulateUserTest, SizesEndAndOrdinaryOnesAreMet) {
  for (const SizeCase& c : kSizeCases) EXPECT_EQ(inchild([&c] { return sizecheck(c); }, 600), "") << c.name;
}

// A size through the user test under Y (sides kept whole) or YY (the inner
// segment too): the run ends with the process alive and a mesh whose kept
// segments come out whole, with no new point on or beside them, and the
// size missed along them said in the warning. Points layered ever closer
// to a kept side once ended on one, and in a non-finite circumcentre.
struct KeptSizeCase {
  const char* name;
  bool inner;  // the square with an inner segment
  double h;
  const char* switches;
};

const KeptSizeCase kKeptSizeCases[] = {
    {"square_q_Y", false, 0.1, "pquQY"},
    {"square_q_YY", false, 0.1, "pquQYY"},
    {"square_Y", false, 0.5, "puQY"},
    {"inner_q_YY", true, 0.1, "pquQYY"},
    {"inner_q_YY_coarse", true, 0.5, "pquQYY"},
    {"inner_YY", true, 0.05, "puQYY"},
};

// The distance from p to the segment a-b over the segment's length.
double offsegment(const xy& p, const xy& a, const xy& b) {
  double ux = b[0] - a[0], uy = b[1] - a[1], len2 = ux * ux + uy * uy;
  double t = std::max(0.0, std::min(1.0, ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / len2));
  return std::hypot(a[0] + t * ux - p[0], a[1] + t * uy - p[1]) / std::sqrt(len2);
}

std::string keptsizecheck(const KeptSizeCase& c) {
  UserTestGuard guard([&c](double* o, double* d, double* a, double) { return longerthan(c.h, o, d, a); });
  Input in = square();
  if (c.inner) {
    in.points.insert(in.points.end(), {0.2, 0.3, 0.8, 0.6});
    in.segments.insert(in.segments.end(), {5, 6});
    in.markers.push_back(5);
  }
  Result r;
  const std::string failed = meshedwell(in, c.switches, r);
  if (!failed.empty()) return failed;
  std::size_t kept = std::string(c.switches).find("YY") != std::string::npos ? in.markers.size() : 4;
  std::size_t given = in.points.size() / 2;
  for (std::size_t k = 0; k < kept; k++) {
    int a = in.segments[2 * k], b = in.segments[2 * k + 1];
    bool whole = false;
    for (const auto& s : r.segments) whole = whole || (s[0] == a && s[1] == b) || (s[0] == b && s[1] == a);
    if (!whole) return "segment " + std::to_string(k + 1) + " split";
    for (std::size_t i = given; i < r.points.size(); i++)
      if (offsegment(r.points[i], r.points[a - 1], r.points[b - 1]) < 1e-7)
        return "a new point beside segment " + std::to_string(k + 1);
  }
  if (std::string(triangulate_warning()).find("kept whole (Y)") == std::string::npos)
    return std::string("no warning naming the kept segments: ") + triangulate_warning();
  return "";
}

TEST(TriangulateUserTest, SizesBesideKeptSegmentsEndWithThemWhole) {
  for (const KeptSizeCase& c : kKeptSizeCases) EXPECT_EQ(inchild([&c] { return keptsizecheck(c); }, 300), "") << c.name;
}

// A rectangle 2 x 1.3 with a square hole (0.8..1.2) x (0.4..0.8), a free
// inner segment 0.001 below the hole's lower side and another above the
// hole (lk_kept_nearhole.in of the planar look inputs), under Y with a size
// of 0.003 growing away from the hole's side. The size cannot be met between
// the kept side and the free segment; points there once crowded the free
// segment 2.4e-7 apart (12,503 of them under the hole where the size asks
// for some 130), and the warning named a crossing the input lacks.
std::string nearholecheck() {
  UserTestGuard guard([](double* o, double* d, double* a, double) {
    double y = (o[1] + d[1] + a[1]) / 3;
    return longerthan(0.003 + 0.2 * std::fabs(y - 0.4), o, d, a);
  });
  Input in;
  in.points = {0, 0, 2, 0, 2, 1.3, 0, 1.3, 0.8, 0.4, 1.2, 0.4, 1.2, 0.8, 0.8, 0.8, 0.5, 0.399, 1.5, 0.399, 1, 0.85, 1, 1.2};
  in.segments = {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 6, 7, 7, 8, 8, 5, 9, 10, 11, 12};
  in.markers = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
  in.holes = {1, 0.6};
  triangulateio rin = in.record(), rout = triangulateio();
  char switches[] = "pquQY";
  triangulate(switches, &rin, &rout, nullptr);
  if (*triangulate_error()) return std::string("error: ") + triangulate_error();
  Result r = takeresult(rout);
  if (!wellformed(in, r, true)) return "not well formed";
  long under = 0;
  for (const xy& p : r.points) under += p[1] == 0.399 && p[0] > 0.8 && p[0] < 1.2;
  if (under > 5000) return std::to_string(under) + " points on the free segment under the hole's side";
  std::string warning = triangulate_warning();
  if (warning.find("where segments cross") != std::string::npos) return "a crossing named: " + warning;
  return "";
}

TEST(TriangulateUserTest, SizesBesideAKeptHoleSideLeaveTheFreeSegmentNearItAlone) {
  EXPECT_EQ(inchild(nearholecheck, 300), "");
}

// Small ragged fans of segments in a domain, under an angle above their own
// and a constant size through the user test; each once ended on its point
// budget or went down to the split floor at a fan's point with 160,000 to
// 200,000 cells where the size asks for some 3,000 to 6,000. In the first
// two rows the one try made under the test, sparing what the fans' small
// angles make bad, ran out of its budget or ended thinner than the fans,
// where the try that splits the longer of two uneven pieces at a fan's
// point ends; in the third the sizes left uneven pieces at the fan's point,
// split down to the floor, and no try was made.
struct FanSizeCase {
  const char* name;
  std::vector<double> points;
  std::vector<int> segments;
  int outline;  // the first segments bound the domain
  const char* switches;
  double h;
  long mostcells;
};

// The unit square's corners and `n` inner segments `length` long out of
// (cx, cy), `step` degrees apart from `from` degrees, their far ends free.
std::vector<double> squarefanpoints(double cx, double cy, double length, int n, double step, double from) {
  std::vector<double> p = {0, 0, 1, 0, 1, 1, 0, 1, cx, cy};
  for (int k = 0; k < n; k++) {
    double t = (from + k * step) * M_PI / 180;
    p.insert(p.end(), {cx + length * std::cos(t), cy + length * std::sin(t)});
  }
  return p;
}

std::vector<int> squarefansegments(int n) {
  std::vector<int> s = {1, 2, 2, 3, 3, 4, 4, 1};
  for (int k = 0; k < n; k++) s.insert(s.end(), {5, 6 + k});
  return s;
}

const FanSizeCase kFanSizeCases[] = {
    {"two_open_fans_pq34u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 2.0, 0.0, 2.0, 0.75, 0.7, 0.9178998955792729, 0.7101341091861676, 0.8756629838834227, 0.7589652999969855, 0.8413569323778158, 0.7973568312270013, 0.7941010422456117, 0.811982850872818, 0.7491094377533297, 0.9714311646388509, 0.6392904871367034, 0.9757953815736427, 0.6070572834918585, 0.8503411958414083, 0.5218500786068421, 0.8052344582485628, 2.25, 0.7, 2.2312923281697254, 0.30717299983486834, 2.3868918257709297, 0.3313217431402457, 2.5205458980354143, 0.41457409700544534, 2.610828170909718, 0.5435836961119691, 2.6432652975198816, 0.6976687319663719, 2.6126572117834175, 0.8521274984528537},
     {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 14, 15, 14, 16, 14, 17, 14, 18, 14, 19, 14, 20},
     4, "pq34uQ", 0.05, 30000},
    {"open_and_closed_fans_pq34u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 2.0, 0.0, 2.0, 0.75, 0.7, 0.6348764750337162, 0.9530783780920223, 0.5840106615340337, 0.8428880157206005, 0.4859238719083187, 0.775253594425517, 0.5079977150919681, 0.6620563346485746, 0.6276805000034777, 0.6183375592210096, 0.6042473439211185, 0.46173794201263774, 0.7256077242715522, 0.490422622100085, 0.8175214995820637, 0.49436788617636396, 2.25, 0.7, 2.5580802670232674, 0.8694847287348653, 2.455833697637039, 0.985080713343647, 2.3139368774884947, 1.0457608999011887, 2.1597237395820645, 1.0398363150230001, 2.022900739464284, 0.9684482260466429, 1.9298244277243024, 0.8453482959012188},
     {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 14, 15, 14, 16, 14, 17, 14, 18, 14, 19, 14, 20},
     4, "pq34uQ", 0.05, 30000},
    {"closed_fan_in_an_L_pq33u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 1.2, 2.2, 1.2, 2.2, 2.4, 0.0, 2.4, 1.3, 0.95, 1.5093024117545217, 0.8627753491143002, 1.7194334858148705, 0.9821010702887996, 1.7302838302271777, 1.2124048484364836, 1.5475491181978531, 1.3520167917346733, 1.3270998056306582, 1.2851041664446914, 1.1907543905171047, 1.2153577478465778, 1.150772143938548, 1.0780096620972421, 0.8888344667740783, 1.0496494575291182, 0.9171429323951805, 0.8589560587682489, 1.0579415994646013, 0.7441628234792991, 1.1371666175618478, 0.55926848875426, 1.3267960718503755, 0.5998817727497945},
     {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 7, 8, 7, 9, 7, 10, 7, 11, 7, 12, 7, 13, 7, 14, 7, 15, 7, 16, 7, 17, 7, 18, 7, 19, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19},
     6, "pq33uQ", 0.08, 20000},    // A fan whose far ends a chain joins, one spoke ending on the chain at
    // 64.1 degrees from one side of it and 13.8 from the other (the second
    // fan of in5/m110.in), and one at 60.4 and 18.7 (in5/m150.in): the
    // pieces at that junction were halved in turn across the wider wedge,
    // the spare try too running out of its budget there.
    {"junction_64_14deg_pq34u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 2.0, 0.0, 2.0, 0.75, 0.7, 0.40229399377903, 0.8321481750345447, 0.3792153438379886, 0.6703125332519447, 0.4277501633340269, 0.514210738480795, 0.5385244213981464, 0.3939923422819142, 0.6901431416944765, 0.33287636491109646, 2.25, 0.7, 2.189736674762241, 0.8058854004876632, 2.1592614437269066, 0.7722213490899947, 2.127250272405696, 0.7367807727557206, 2.0296056297918468, 0.6801109134795131, 2.0526236185058484, 0.5994598799403417, 2.1848614827539796, 0.6255130847278094, 2.2157994711222306, 0.6025167180320169, 2.2610306513627982, 0.44778852606818503, 2.343835100915402, 0.49257609490416854, 1.5, 1.45, 1.2970577447203961, 1.6498324531008846, 1.2324855889562385, 1.5477476760552316, 1.2160314749741716, 1.42808094242572, 1.2506550180748714, 1.31235680809046, 1.3301284524827928, 1.2213906702813766, 1.4401568248065044, 1.1715446846026283, 1.5609492393105926, 1.1717846903605964},
     {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 6, 7, 7, 8, 8, 9, 9, 10, 11, 12, 11, 13, 11, 14, 11, 15, 11, 16, 11, 17, 11, 18, 11, 19, 11, 20, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 21, 22, 21, 23, 21, 24, 21, 25, 21, 26, 21, 27, 21, 28, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28},
     4, "pq34uQ", 0.05, 30000},
    {"junction_60_19deg_pq33u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 2.0, 0.0, 2.0, 0.75, 0.7, 0.5337582540200332, 0.8328951789929423, 0.49735974845851716, 0.7243828752424109, 0.512334204992534, 0.610912452118717, 0.575636652825746, 0.5155574765239281, 0.6743948982627787, 0.45770784186165836, 2.25, 0.7, 2.39478627092875, 0.6495759329577371, 2.3437599999427285, 0.7061226143212919, 2.3519677099089225, 0.7512259862700323, 2.403032500671943, 0.8798852049092931, 2.311999965260808, 0.8972273160243796, 2.234591754978673, 0.8604117451324138, 2.1796779602396192, 0.8299261335455643, 2.1037041197005752, 0.8169456937715899},
     {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 11, 12, 11, 13, 11, 14, 11, 15, 11, 16, 11, 17, 11, 18, 11, 19, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19},
     4, "pq33uQ", 0.05, 30000},
    // Every try that ended by itself kept a free triangle of 22.9 degrees,
    // below the input's least angle of 23.2, on the open side of a fan,
    // beside a piece halfway out along its outer segment (in5/m021.in).
    {"open_fan_outer_side_pq34u",
     {0.0, 0.0, 3.0, 0.0, 3.0, 2.0, 0.0, 2.0, 0.75, 0.7, 0.9286196836885354, 0.9718487536686289, 0.786559448793516, 1.023218413733026, 0.6366142255936696, 1.0048776843825342, 0.5111235698074941, 0.920782217061665, 0.4371527788038757, 0.7890693688202775, 0.4306555619851781, 0.6381464133523613, 0.4930332117756581, 0.5005637795638777, 2.25, 0.7, 2.0061348343645595, 0.6445266164629051, 2.1336393734684735, 0.6004776924431467, 2.200505430767083, 0.5758471548575522, 2.2761004836738583, 0.45123919137266133, 2.3788341317823827, 0.5069269261857872, 2.468490110648015, 0.5810693777212969, 2.3762059757285634, 0.6981584606577564, 2.4042813089720956, 0.7782334922531309, 2.3202018356781564, 0.7988332323295904, 1.5, 1.45, 1.4552185728306228, 1.3156590771250796, 1.5333760864287924, 1.2279424078735128, 1.676887547224873, 1.2022959276254994, 1.7671981075080985, 1.310989102307258, 1.6776592760948115, 1.4484411413717497, 1.6772186164833969, 1.5382824109256341, 1.6461300832468637, 1.647221325571947, 1.547460707539941, 1.7320041674318323, 1.4531866703202805, 1.5991085223321788},
     {1, 2, 2, 3, 3, 4, 4, 1, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 13, 14, 13, 15, 13, 16, 13, 17, 13, 18, 13, 19, 13, 20, 13, 21, 13, 22, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 22, 23, 24, 23, 25, 23, 26, 23, 27, 23, 28, 23, 29, 23, 30, 23, 31, 23, 32},
     4, "pq34uQ", 0.05, 30000},
    // Open fans in the unit square under a test that refuses nothing (a
    // size of 2): every try sparing what the fan's small angles make bad
    // ended thinner than the run it would replace, and the try splitting
    // bad shapes at their off-centres, which ends here in 202 and 3,521
    // cells without the test, was not made under it: the runs ended on the
    // point budget with 18,000 cells, points 3e-5 from the fan's point.
    {"fan12_10deg_pq33u", squarefanpoints(0.5, 0.5, 0.4, 12, 10, 4), squarefansegments(12), 4, "pq33uQ", 2, 2000},
    {"fan12_5deg_pq34u", squarefanpoints(0.4, 0.45, 0.35, 12, 5, 0), squarefansegments(12), 4, "pq34uQ", 2, 8000},
    // At 34 the off-centres ran out and the sparing try after them left
    // free triangles of 9.7 degrees, below the fan's 10: the runs ended on
    // the point budget with 17,663 and 18,247 cells; at 33 they end.
    {"fan11_10deg_pq34u", squarefanpoints(0.5, 0.5, 0.4, 11, 10, 15), squarefansegments(11), 4, "pq34uQ", 2, 2000},
    {"fan11_10deg_off_pq34u", squarefanpoints(0.4, 0.45, 0.35, 11, 10, 4), squarefansegments(11), 4, "pq34uQ", 2, 2000},
};

// "" when the run ends by itself, well formed, no edge longer than the
// size, with no more cells than the row allows.
std::string fansizecheck(const FanSizeCase& c) {
  UserTestGuard guard([&c](double* o, double* d, double* a, double) { return longerthan(c.h, o, d, a); });
  Input in;
  in.points = c.points;
  in.segments = c.segments;
  in.markers.assign(c.segments.size() / 2, 1);
  in.boundary = c.outline;
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = c.switches;
  triangulate(&switches[0], &rin, &rout, nullptr);
  if (*triangulate_error()) return std::string("error: ") + triangulate_error();
  Result r = takeresult(rout);
  // New points on the slanted segments lie on them up to rounding.
  ::testing::AssertionResult formed = wellformed(in, r, false);
  if (!formed) return std::string("not well formed: ") + formed.message();
  std::string warning = triangulate_warning();
  if (warning.find("budget") != std::string::npos) return "ended on the point budget: " + warning;
  if ((long)r.triangles.size() > c.mostcells) return std::to_string(r.triangles.size()) + " cells";
  for (const auto& t : r.triangles)
    for (int k = 0; k < 3; k++) {
      const xy &a = r.points[t[k] - 1], &b = r.points[t[(k + 1) % 3] - 1];
      if (std::hypot(b[0] - a[0], b[1] - a[1]) > c.h) return "an edge longer than the size";
    }
  return "";
}

TEST(TriangulateUserTest, SizesOnRaggedFansEndNearWhatTheyAsk) {
  for (const FanSizeCase& c : kFanSizeCases) EXPECT_EQ(inchild([&c] { return fansizecheck(c); }, 600), "") << c.name;
}

// The test gets the corners counterclockwise from the one with the smallest
// x, then y: origin (0,0), destination (4,0), apex (0,3), so the lengths
// origin-apex, destination-apex, origin-destination are 3, 5, 4.
TEST(TriangulateUserTest, PassesCornersInOrder) {
  std::vector<std::array<double, 4> > calls;
  UserTestGuard guard([&](double* o, double* d, double* a, double area) {
    calls.push_back({std::hypot(a[0] - o[0], a[1] - o[1]), std::hypot(a[0] - d[0], a[1] - d[1]),
                     std::hypot(d[0] - o[0], d[1] - o[1]), area});
    return 0;
  });
  Input in;
  in.points = {0, 3, 4, 0, 0, 0};
  in.segments = {1, 2, 2, 3, 3, 1};
  Result r;
  ASSERT_EQ(meshedwell(in, "pu", r), "");
  // The mesher may still split the hypotenuse, which the right angle's
  // corner encroaches upon; the first question is about the input triangle.
  ASSERT_GE(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::array<double, 4>{3, 5, 4, 6}));
}

// New points get the input points' attributes interpolated linearly: an
// attribute linear in x and y stays so.
TEST(TriangulatePointAttributes, LinearAttributesStayLinear) {
  Input in = square();
  in.numberofpointattributes = 2;
  for (std::size_t i = 0; i < in.points.size(); i += 2) {
    in.pointattributes.push_back(in.points[i]);
    in.pointattributes.push_back(2 * in.points[i] + 3 * in.points[i + 1]);
  }
  triangulateio rin = in.record(), rout = triangulateio();
  char switches[] = "pqa0.01";
  triangulate(switches, &rin, &rout, nullptr);
  ASSERT_STREQ(triangulate_error(), "");
  Result r = takeresult(rout);
  ASSERT_EQ(r.numberofpointattributes, 2);
  ASSERT_GT(r.points.size(), 4u);
  for (std::size_t i = 0; i < r.points.size(); i++) {
    EXPECT_NEAR(r.pointattributes[2 * i], r.points[i][0], 1e-12) << "point " << i + 1;
    EXPECT_NEAR(r.pointattributes[2 * i + 1], 2 * r.points[i][0] + 3 * r.points[i][1], 1e-12) << "point " << i + 1;
  }
}

struct Refusal {
  const char* name;
  const char* switches;
  std::function<void(Input&)> spoil;
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

const Refusal kRefusals[] = {
    {"z", "pzq", nullptr, "switch 'z' is not supported"},
    {"o2", "po2", nullptr, "switch 'o2' is not supported"},
    {"v", "pv", nullptr, "switch 'v' is not supported"},
    {"N", "pN", nullptr, "switch 'N' is not supported"},
    {"E", "pE", nullptr, "switch 'E' is not supported"},
    {"P", "pP", nullptr, "switch 'P' is not supported"},
    {"B", "pB", nullptr, "switch 'B' is not supported"},
    {"e", "pe", nullptr, "switch 'e' is not supported"},
    {"n", "pn", nullptr, "switch 'n' is not supported"},
    {"unknown", "pq#", nullptr, "switch '#' is not supported"},
    {"two_points", "p", [](Input& in) { in.points.resize(4); in.segments = {1, 2}; in.markers = {1}; },
     "needs at least three points"},
    {"segment_out_of_range", "p", [](Input& in) { in.segments[3] = 5; }, "segment 2 names point 5"},
    {"not_finite", "p", [](Input& in) { in.points[3] = NAN; }, "point 2 has a coordinate that is not a finite"},
    {"r_without_triangles", "r", nullptr, "switch 'r' needs the triangles"},
    {"points_without_segments", "pq", [](Input& in) { in.segments.clear(); in.markers.clear(); },
     "was given points and no segments"},
    {"region_bound_not_finite", "pqAa", [](Input& in) { in.regions = {0.5, 0.5, 1, NAN}; },
     "region 1 has an area bound that is not a finite number"},
};

class TriangulateRefusals : public ::testing::TestWithParam<Refusal> {};

// A refusal leaves the output empty and names what it refused; the next
// call starts clean.
TEST_P(TriangulateRefusals, EmptyResultNamingTheCause) {
  const Refusal& row = GetParam();
  Input in = square();
  if (row.spoil) row.spoil(in);
  triangulateio rin = in.record(), rout = triangulateio();
  std::string switches = row.switches;
  triangulate(&switches[0], &rin, &rout, nullptr);
  EXPECT_NE(std::string(triangulate_error()).find(row.message), std::string::npos) << triangulate_error();
  EXPECT_EQ(rout.pointlist, nullptr);
  EXPECT_EQ(rout.trianglelist, nullptr);
  EXPECT_EQ(rout.segmentlist, nullptr);
  EXPECT_EQ(rout.numberofpoints, 0);
  EXPECT_EQ(rout.numberoftriangles, 0);

  Input good = square();
  triangulateio gin = good.record();
  char pq[] = "pq";
  triangulate(pq, &gin, &rout, nullptr);
  EXPECT_STREQ(triangulate_error(), "");
  EXPECT_GT(takeresult(rout).triangles.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Triangulate, TriangulateRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

}  // namespace
