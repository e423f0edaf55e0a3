// Growing a facet triangulation by points outside it: every point is joined
// to the hull edges it sees and the queued edges are flipped; the result
// triangulates the hull of the points, Delaunay in the facet's plane, in
// planes of several attitudes.
#include "qembra141/surface/tests/surface_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qembra_141 {
namespace {

using namespace testing_surface;

struct hullrow {
  const char* name;
  std::vector<uv> points;  // every point outside the hull of those before
};
void PrintTo(const hullrow& r, std::ostream* os) { *os << r.name; }

const hullrow hullrows[] = {
    {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
    {"hexagon", {{0, 0}, {5, 1}, {8, 4}, {7, 9}, {2, 8}, {-1, 4}}},
    // Twelve points on the circle of radius 5, in turn round it.
    {"cocircular_twelve",
     {{5, 0}, {4, 3}, {3, 4}, {0, 5}, {-3, 4}, {-4, 3}, {-5, 0}, {-4, -3}, {-3, -4}, {0, -5}, {3, -4}, {4, -3}}},
    // Points of a parabola, then one below its vertex that sees hull
    // edges on both sides of the first one it meets.
    {"fan_both_sides", {{-3, 9}, {3, 9}, {0, 0}, {-2, 4}, {2, 4}, {-1, 1}, {1, 1}, {0, -10}}},
};

class SurfaceHull : public ::testing::TestWithParam<std::tuple<hullrow, plane>> {};

TEST_P(SurfaceHull, GrowsToTheDelaunayTriangulationOfTheHull) {
  const hullrow& r = std::get<0>(GetParam());
  const plane pl = std::get<1>(GetParam());
  std::vector<xyz> points;
  for (const uv& q : r.points) points.push_back(inplane(pl, q));
  facetmesh fm(points, "Q");
  Q& m = fm.m;

  // The first subface, as the facet triangulation makes it.
  Q::face first;
  m.makeshellface(m.subfacepool, &first);
  for (int k = 0; k < 3; k++) first.sh[3 + k] = fm.pts[k];
  m.setshellmark(first.sh, 1);
  m.dummysh[0] = Q::encode(first.sh, 0);
  m.getfacetabovepoint(&first);
  ASSERT_NE(m.abovepoint, nullptr);
  EXPECT_NE(orientsign(fm.pts[0], fm.pts[1], fm.pts[2], m.abovepoint), 0);

  for (size_t i = 3; i < fm.pts.size(); i++) {
    Q::face s{m.dummysh, 0};
    ASSERT_EQ(m.locatesub(fm.pts[i], &s, 0, 0.0), Q::OUTSIDE) << "point " << i;
    m.collectvisiblesubs(1, fm.pts[i], &s, &fm.flipqueue);
    // The null shell's first link: the last new hull edge on the left,
    // from the new point, on the hull.
    Q::face left = Q::shellword(m.dummysh, 0), beyond;
    EXPECT_EQ(Q::sorg(left), fm.pts[i]);
    Q::spivot(left, beyond);
    EXPECT_EQ(beyond.sh, m.dummysh);
    m.flipsub(&fm.flipqueue);
  }
  EXPECT_EQ(checkfacet(m, 1, fm.pts), "");
  EXPECT_TRUE(fm.flipqueue.empty());
}

std::string hullname(const ::testing::TestParamInfo<std::tuple<hullrow, plane>>& i) {
  return std::string(std::get<0>(i.param).name) + "_" + planename(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceHull,
                         ::testing::Combine(::testing::ValuesIn(hullrows),
                                            ::testing::Values(FLAT_XY, SHIFTED_YZ, TILTED)),
                         hullname);

}  // namespace
}  // namespace qembra_141
