// Whole runs of 1.4.1 on larger point sets into the exchange structure:
// a random box with its corners, a lattice, integer points of a sphere,
// points near a sphere, boxes at 1e6 and 1e-6 and points given four times.
// Each mesh is checked in rationals (orientation, neighbours, empty
// spheres across every inner face, the volume of the box, hull faces with
// every point inside); input points come first and unchanged, every
// distinct point is a vertex, and a second run gives the same lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembra141/tests/wholerun_check.h"

namespace qembra_141 {
namespace {

typedef std::array<double, 3> xyz;

struct bigcase {
  const char* name;
  std::vector<xyz> (*points)();
  double boxvolume;  // negative: not a box
};
void PrintTo(const bigcase& c, std::ostream* os) { *os << c.name; }

std::vector<xyz> corners(double size) {
  std::vector<xyz> c;
  for (int i = 0; i < 8; i++) c.push_back({size * (i & 1), size * ((i >> 1) & 1), size * (i >> 2)});
  return c;
}

std::vector<xyz> randombox(int n, double size, unsigned seed) {
  std::vector<xyz> p = corners(size);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, size);
  for (int i = 0; i < n; i++) p.push_back({u(gen), u(gen), u(gen)});
  return p;
}

std::vector<xyz> box10000() { return randombox(10000, 1.0, 11); }
std::vector<xyz> boxlarge() { return randombox(2000, 1e6, 12); }
std::vector<xyz> boxsmall() { return randombox(2000, 1e-6, 13); }

std::vector<xyz> lattice11() {
  std::vector<xyz> p;
  for (int i = 0; i <= 10; i++)
    for (int j = 0; j <= 10; j++)
      for (int k = 0; k <= 10; k++) p.push_back({(double)i, (double)j, (double)k});
  return p;
}

// The integer points at distance 5 from the origin: many on one sphere.
std::vector<xyz> sphere25() {
  std::vector<xyz> p;
  for (int x = -5; x <= 5; x++)
    for (int y = -5; y <= 5; y++)
      for (int z = -5; z <= 5; z++)
        if (x * x + y * y + z * z == 25) p.push_back({(double)x, (double)y, (double)z});
  return p;
}

// Points spread over the unit sphere (nearly cospherical after rounding).
std::vector<xyz> sphere400() {
  std::vector<xyz> p;
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < 400; i++) {
    const double z = 1.0 - (2.0 * i + 1.0) / 400.0, r = std::sqrt(1.0 - z * z);
    p.push_back({r * std::cos(golden * i), r * std::sin(golden * i), z});
  }
  return p;
}

std::vector<xyz> fourtimes() {
  const std::vector<xyz> once = randombox(3000, 1.0, 14);
  std::vector<xyz> p;
  for (int k = 0; k < 4; k++) p.insert(p.end(), once.begin(), once.end());
  return p;
}

const bigcase bigcases[] = {
    {"box_10000_random", box10000, 1.0},   {"lattice_11", lattice11, 1000.0},
    {"sphere_25_integer", sphere25, -1},   {"sphere_400", sphere400, -1},
    {"box_at_1e6", boxlarge, -2},          {"box_at_1e_minus_6", boxsmall, -3},
    {"each_point_four_times", fourtimes, 1.0},
};

struct runresult {
  qembraio out;
  runresult() { out.initialize(); }
  ~runresult() { out.deinitialize(); }
};

void runonce(const std::vector<xyz>& pts, runresult& r) {
  testing_mesh::meshinput d;
  d.points = pts;
  qembraio in;
  in.initialize();
  testing_mesh::fillinput(in, d);
  std::string printed;
  ASSERT_EQ(testing_mesh::thrown([&] { tetrahedralize("nQ", &in, &r.out, nullptr); }, &printed), 0)
      << printed;
  EXPECT_EQ(printed, "");
  in.deinitialize();
}

class WholeRuns : public ::testing::TestWithParam<bigcase> {};

TEST_P(WholeRuns, SoundDelaunayAndRepeatable) {
  const bigcase& c = GetParam();
  const std::vector<xyz> pts = c.points();
  runresult a, b;
  runonce(pts, a);
  const qembraio& o = a.out;
  ASSERT_GT(o.numberoftetrahedra, 0);
  // The points come back unchanged: all of them in input order, or, where
  // points repeat, each distinct one once (the repeats are left out).
  std::set<xyz> distinct(pts.begin(), pts.end());
  std::set<xyz> given;
  for (int i = 0; i < o.numberofpoints; i++)
    given.insert({o.pointlist[3 * i], o.pointlist[3 * i + 1], o.pointlist[3 * i + 2]});
  EXPECT_EQ(given, distinct);
  if (distinct.size() == pts.size()) {
    ASSERT_EQ(o.numberofpoints, (int)pts.size());
    for (size_t i = 0; i < pts.size(); i++)
      for (int k = 0; k < 3; k++) ASSERT_EQ(o.pointlist[3 * i + k], pts[i][k]) << i;
  } else {
    EXPECT_EQ(o.numberofpoints, (int)distinct.size());
  }

  mpq_class expected6 = -1;
  if (c.boxvolume > 0) expected6 = 6 * mpq_class(c.boxvolume);
  if (c.boxvolume == -2) expected6 = 6 * mpq_class(1e6) * mpq_class(1e6) * mpq_class(1e6);
  if (c.boxvolume == -3) expected6 = 6 * mpq_class(1e-6) * mpq_class(1e-6) * mpq_class(1e-6);
  wholerun::tetlists t;
  t.points = o.pointlist;
  t.npoints = o.numberofpoints;
  t.corners = o.tetrahedronlist;
  t.neighbors = o.neighborlist;
  t.ntets = o.numberoftetrahedra;
  t.first = o.firstnumber;
  EXPECT_EQ(wholerun::faults(t, expected6), "");

  // Every distinct input point is a corner.
  std::set<xyz> used;
  for (int i = 0; i < 4 * o.numberoftetrahedra; i++) {
    const double* p = o.pointlist + 3 * (o.tetrahedronlist[i] - o.firstnumber);
    used.insert({p[0], p[1], p[2]});
  }
  EXPECT_EQ(used, distinct);

  runonce(pts, b);
  ASSERT_EQ(b.out.numberoftetrahedra, o.numberoftetrahedra);
  EXPECT_EQ(std::memcmp(b.out.tetrahedronlist, o.tetrahedronlist, sizeof(int) * 4 * o.numberoftetrahedra), 0);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, WholeRuns, ::testing::ValuesIn(bigcases),
                         [](const ::testing::TestParamInfo<bigcase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qembra_141
