// The above point of a facet: computed along the facet's normal from its
// lowest-numbered corner when the mesh has no tetrahedra, chosen among the
// vertices around that corner when it has, however the tetrahedron at the
// corner is found.
#include "qembra141/surface/tests/surface_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

namespace qembra_141 {
namespace {

using namespace testing_surface;
using testing_mesh::builtmesh;
using testing_mesh::meshinput;
using testing_mesh::thrown;

// Corner orders of the given subface: the lowest-numbered point (0) as
// its origin, destination or apex.
struct pivotrow {
  const char* name;
  int order[3];
};
void PrintTo(const pivotrow& r, std::ostream* os) { *os << r.name; }

const pivotrow pivotrows[] = {
    {"pivot_is_origin", {0, 1, 2}},
    {"pivot_is_destination", {2, 0, 1}},
    {"pivot_is_apex", {1, 2, 0}},
};

class SurfaceAboveComputed : public ::testing::TestWithParam<std::tuple<pivotrow, plane>> {};

TEST_P(SurfaceAboveComputed, LiesOnTheNormalAtTheMeanHalfExtent) {
  const pivotrow& r = std::get<0>(GetParam());
  const plane pl = std::get<1>(GetParam());
  std::vector<xyz> points;
  for (const uv& q : std::vector<uv>{{1, 1}, {5, 1}, {5, 4}, {1, 4}}) points.push_back(inplane(pl, q));
  // A point off the plane widens the box (no tetrahedra are made).
  points.push_back({-2, 9, 6});
  facetmesh fm(points, "VV");
  Q& m = fm.m;
  Q::face s;
  m.makeshellface(m.subfacepool, &s);
  for (int k = 0; k < 3; k++) s.sh[3 + k] = fm.pts[r.order[k]];
  m.setshellmark(s.sh, 1);
  const long before = m.pointpool->livecount;

  std::string out;
  ASSERT_EQ(thrown([&] { m.getfacetabovepoint(&s); }, &out), 0);
  const Q::point h = m.abovepoint;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(m.facetabovepts[1], h);
  EXPECT_EQ(m.pointpool->livecount, before + 1);
  EXPECT_EQ(m.unusedcount, 1);
  EXPECT_EQ(m.abovecount, 1);
  EXPECT_EQ(m.pointtype(h), 0);
  EXPECT_NE(orientsign(fm.pts[0], fm.pts[1], fm.pts[2], h), 0);
  EXPECT_EQ(out, "    Calculated abovepoint " + std::to_string(m.pointmark(h)) + " for facet 1.\n");

  // From the pivot 0, at the mean half extent of the box, square to the
  // facet's edges.
  double lo[3], hi[3];
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = points[0][k];
  for (const xyz& p : points) {
    for (int k = 0; k < 3; k++) {
      lo[k] = std::fmin(lo[k], p[k]);
      hi[k] = std::fmax(hi[k], p[k]);
    }
  }
  const double L = ((hi[0] - lo[0]) + (hi[1] - lo[1]) + (hi[2] - lo[2])) / 6.0;
  const Q::point p0 = fm.pts[0];
  double dist2 = 0, along1 = 0, along3 = 0;
  for (int k = 0; k < 3; k++) {
    const double w = h[k] - p0[k];
    dist2 += w * w;
    along1 += w * (fm.pts[1][k] - p0[k]);
    along3 += w * (fm.pts[3][k] - p0[k]);
  }
  EXPECT_NEAR(std::sqrt(dist2), L, 1e-12 * L);
  EXPECT_NEAR(along1, 0.0, 1e-12 * L * L);
  EXPECT_NEAR(along3, 0.0, 1e-12 * L * L);
}

std::string pivotname(const ::testing::TestParamInfo<std::tuple<pivotrow, plane>>& i) {
  return std::string(std::get<0>(i.param).name) + "_" + planename(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceAboveComputed,
                         ::testing::Combine(::testing::ValuesIn(pivotrows),
                                            ::testing::Values(FLAT_XY, SHIFTED_YZ, TILTED)),
                         pivotname);

// How the tetrahedron at the pivot is found: through the subface's bond,
// through the pivot's tetrahedron link, or by point location.
enum finding { BY_BOND, BY_POINT_LINK, BY_LOCATION };
struct chosenrow {
  const char* name;
  finding how;
};
void PrintTo(const chosenrow& r, std::ostream* os) { *os << r.name; }

const chosenrow chosenrows[] = {
    {"by_bond", BY_BOND},
    {"by_point_link", BY_POINT_LINK},
    {"by_location", BY_LOCATION},
};

class SurfaceAboveChosen : public ::testing::TestWithParam<chosenrow> {};

TEST_P(SurfaceAboveChosen, IsTheFarthestVertexAroundThePivot) {
  const chosenrow& r = GetParam();
  meshinput d = testing_mesh::lattice(3);
  d.triangles = testing_mesh::hulltriangles(d);
  d.switches = "pVV";
  builtmesh bm(d);
  Q& m = bm.m;
  m.facetabovepts = new Q::point[bm.subfaces.size() + 1]();
  // A hull subface in the plane z = 0 with the pivot (its lowest-numbered
  // corner) inside the lattice's bottom.
  Q::face s{nullptr, 0};
  for (Q::shellface sh : bm.subfaces) {
    if (sh[3][2] == 0 && sh[4][2] == 0 && sh[5][2] == 0) {
      s.sh = sh;
      break;
    }
  }
  ASSERT_NE(s.sh, nullptr);
  Q::point pivot = s.sh[3];
  for (int k = 4; k < 6; k++) {
    if (m.pointmark(s.sh[k]) < m.pointmark(pivot)) pivot = s.sh[k];
  }
  if (r.how != BY_BOND) {
    s.sh[6] = Q::encode(m.dummytet, 0);
    s.sh[7] = Q::encode(m.dummytet, 0);
  }
  if (r.how == BY_POINT_LINK) {
    for (Q::tetrahedron t : bm.tets) {
      if (t[4] == pivot || t[5] == pivot || t[6] == pivot || t[7] == pivot) {
        m.setpoint2tet(pivot, Q::encode(t, 0));
        break;
      }
    }
  }
  const long before = m.pointpool->livecount;

  std::string out;
  ASSERT_EQ(thrown([&] { m.getfacetabovepoint(&s); }, &out), 0);
  const Q::point h = m.abovepoint;
  EXPECT_EQ(m.pointpool->livecount, before);
  EXPECT_EQ(m.unusedcount, 0);
  EXPECT_EQ(m.facetabovepts[m.shellmark(s.sh)], h);
  EXPECT_EQ(out, "    Chosen abovepoint " + std::to_string(m.pointmark(h)) + " for facet " +
                     std::to_string(m.shellmark(s.sh)) + ".\n");
  // A corner of a tetrahedron at the pivot, as far off the plane as any.
  double farthest = 0;
  bool neighbour = false;
  for (Q::tetrahedron t : bm.tets) {
    const std::set<Q::point> c = {t[4], t[5], t[6], t[7]};
    if (c.count(pivot) == 0) continue;
    for (Q::point p : c) farthest = std::fmax(farthest, std::fabs(p[2]));
    neighbour = neighbour || c.count(h) != 0;
  }
  EXPECT_TRUE(neighbour);
  EXPECT_GT(farthest, 0.0);
  EXPECT_EQ(std::fabs(h[2]), farthest);
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceAboveChosen, ::testing::ValuesIn(chosenrows),
                         [](const ::testing::TestParamInfo<chosenrow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
