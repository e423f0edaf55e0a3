// The point grid of the mesh audit finds every point inside a box: points
// exactly on cell borders and on the grid's own bounds, a flat or a linear
// set (fewer axes than three), boxes reaching past the points or lying
// beside them, a box of one point, and points or bounds that are not
// finite. The audit's verdicts hang on it: a point it missed would break
// a segment's chain, a triangle it missed would leave a facet uncovered.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qembrasamples/pointgrid.h"

namespace {

typedef std::array<double, 3> xyz;
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct gridcase {
  const char* name;
  std::vector<xyz> points;
};
void PrintTo(const gridcase& c, std::ostream* os) { *os << c.name; }

// A lattice of n points a side from `at`, `step` apart, along x, then y
// and z as `axes` (1 to 3) asks: cell borders fall on its points wherever
// the extent divides evenly.
std::vector<xyz> lattice(int n, double step, xyz at, int axes) {
  std::vector<xyz> p;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < (axes > 1 ? n : 1); j++) {
      for (int k = 0; k < (axes > 2 ? n : 1); k++) {
        p.push_back({at[0] + step * i, at[1] + step * j, at[2] + step * k});
      }
    }
  }
  return p;
}

std::vector<gridcase> cases() {
  std::vector<xyz> mixed = lattice(6, 0.5, {-1, -1, -1}, 3);
  mixed.push_back({kNan, 0, 0});
  mixed.push_back({0, kInf, 0});
  mixed.push_back({0.25, 0.25, 0.25});
  mixed.push_back({0.25, 0.25, 0.25});  // twice
  std::vector<xyz> thin = lattice(9, 1.0, {0, 0, 0}, 2);
  thin.push_back({4, 4, 1e-300});  // the one point off the plane, by almost nothing
  return {
      {"Lattice", lattice(7, 1.0, {0, 0, 0}, 3)},
      {"FineLatticeFarOut", lattice(8, 1.0 / 3.0, {1e6, -1e6, 3e5}, 3)},
      {"FlatInZ", lattice(12, 0.25, {0, 0, 2}, 2)},
      {"AlongX", lattice(30, 0.1, {0, 5, 5}, 1)},
      {"AlmostFlat", thin},
      {"OnePoint", {{3, 4, 5}}},
      {"Nothing", {}},
      {"NotFinite", mixed},
  };
}

bool inside(const xyz& p, const xyz& lo, const xyz& hi) {
  for (int k = 0; k < 3; k++) {
    if (!(lo[k] <= p[k] && p[k] <= hi[k])) return false;
  }
  return true;
}

// Boxes on and between the points' own coordinates: each point alone,
// each pair's box, past every point, wholly outside, inside-out.
std::vector<std::array<xyz, 2>> boxes(const std::vector<xyz>& points) {
  std::vector<std::array<xyz, 2>> b = {{xyz{-1e9, -1e9, -1e9}, xyz{1e9, 1e9, 1e9}},
                                       {xyz{-1e9, -1e9, -1e9}, xyz{-1e8, -1e8, -1e8}},
                                       {xyz{5, 5, 5}, xyz{4, 4, 4}}};
  for (size_t i = 0; i < points.size(); i += 3) {
    const xyz& p = points[i];
    b.push_back({p, p});
    const xyz& q = points[(i * 7 + 5) % points.size()];
    xyz lo, hi;
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min(p[k], q[k]);
      hi[k] = std::max(p[k], q[k]);
    }
    b.push_back({lo, hi});
  }
  return b;
}

class PointGrid : public ::testing::TestWithParam<gridcase> {};

TEST_P(PointGrid, FindsEveryPointInsideABox) {
  const std::vector<xyz>& points = GetParam().points;
  const qembra_samples::pointgrid grid(points);
  for (const auto& box : boxes(points)) {
    std::vector<int> found;
    grid.inbox(box[0], box[1], found);
    std::vector<int> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
        << "a point found twice";
    for (int v : found) ASSERT_TRUE(v >= 0 && v < (int)points.size());
    for (size_t v = 0; v < points.size(); v++) {
      if (!inside(points[v], box[0], box[1])) continue;
      EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), (int)v))
          << "point " << v << " missed in the box (" << box[0][0] << ", " << box[0][1] << ", "
          << box[0][2] << ") - (" << box[1][0] << ", " << box[1][1] << ", " << box[1][2] << ")";
    }
  }
}

// A bound that is not a number or infinite gives every point, the ones
// that are not finite too: the caller's own test decides them all.
TEST_P(PointGrid, UnboundedBoxGivesEveryPoint) {
  const std::vector<xyz>& points = GetParam().points;
  const qembra_samples::pointgrid grid(points);
  std::vector<int> every(points.size());
  for (size_t v = 0; v < points.size(); v++) every[v] = (int)v;
  const std::array<xyz, 2> unbounded[] = {{xyz{kNan, 0, 0}, xyz{1, 1, 1}},
                                          {xyz{0, 0, 0}, xyz{1, kInf, 1}},
                                          {xyz{-kInf, -kInf, -kInf}, xyz{kInf, kInf, kInf}}};
  for (const auto& box : unbounded) {
    std::vector<int> found = {-1};  // appended to, not replaced
    grid.inbox(box[0], box[1], found);
    ASSERT_EQ(found.size(), points.size() + 1);
    std::sort(found.begin() + 1, found.end());
    EXPECT_TRUE(std::equal(every.begin(), every.end(), found.begin() + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, PointGrid, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<gridcase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
