// The corners of a surface found inside an edge through the grid of its
// points: exactly on the edge and a rounding off it across a cube's side,
// from the edge's origin on, and along an edge longer than the grid holds
// points for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/surface_junctions.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef double* point;

struct junctioncase {
  const char* name;
  std::vector<std::vector<double>> points;  // the first two: the edge's ends
  double edgelength;                        // the grid's cube width (at least)
  std::vector<int> found;                   // indices into points, in order
};

void PrintTo(const junctioncase& c, std::ostream* os) { *os << c.name; }

// The double next under 2 lies a rounding under y = 2, where a cube of
// width 2 ends: the edge's cubes alone would miss it.
const double kUnder = 2.0 - 2.2204460492503131e-16;

const junctioncase junctioncases[] = {
    {"OnAndARoundingOffAcrossACubeSide",
     {{0, 2, 0}, {4, 2, 0}, {1, 2, 0}, {3, kUnder, 0}, {2, 2.001, 0}, {5, 2, 0}, {0, 0, 0}},
     2.0,
     {2, 3}},
    {"FromTheOriginOn",
     {{4, 2, 0}, {0, 2, 0}, {1, 2, 0}, {3, kUnder, 0}, {2, 2.001, 0}, {0, 0, 0}},
     2.0,
     {3, 2}},
    {"AlongAnEdgeAcrossTheGrid",
     {{0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {2.5, 2.5, 2.5}, {5, 5, 5.1}, {10, 0, 0}, {0, 10, 0}},
     0.5,
     {3, 2}},
};

class SurfaceJunctions : public ::testing::TestWithParam<junctioncase> {};

TEST_P(SurfaceJunctions, FindsTheCornersInsideTheEdge) {
  const junctioncase& c = GetParam();
  exactinit();
  std::vector<std::vector<double>> coords = c.points;
  std::vector<point> points;
  for (auto& p : coords) points.push_back(p.data());
  const innerpoints::cornergrid<point> grid(points, c.edgelength);
  std::vector<point> expected;
  for (int i : c.found) expected.push_back(points[i]);
  EXPECT_EQ(grid.inside(points[0], points[1]), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SurfaceJunctions, ::testing::ValuesIn(junctioncases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
