// Locations re-read with the coplanarity tolerance: the fifteen zero
// patterns of adjustlocate, the point-in-tetrahedron test, and the walk over
// the subfaces of a facet.
#include "qembra141/tests/meshbuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
using testing_mesh::thrown;
typedef qembramesh Q;
typedef Q::point point;

// Weights of o, d, A, T (sum 4) put p on a vertex, an edge, a face or
// inside; the corners the handle must name afterwards.
struct adjustrow {
  const char* name;
  std::array<int, 4> weights;
  Q::locateresult result;
  std::string corners;  // letters of o, d, A, T
};
void PrintTo(const adjustrow& r, std::ostream* os) { *os << r.name; }

const adjustrow adjustrows[] = {
    {"vertex_d", {0, 4, 0, 0}, Q::ONVERTEX, "d"},
    {"vertex_o", {4, 0, 0, 0}, Q::ONVERTEX, "o"},
    {"edge_od", {2, 2, 0, 0}, Q::ONEDGE, "od"},
    {"vertex_A", {0, 0, 4, 0}, Q::ONVERTEX, "A"},
    {"edge_dA", {0, 2, 2, 0}, Q::ONEDGE, "dA"},
    {"edge_Ao", {2, 0, 2, 0}, Q::ONEDGE, "Ao"},
    {"face_odA", {1, 1, 2, 0}, Q::ONFACE, "odA"},
    {"vertex_T", {0, 0, 0, 4}, Q::ONVERTEX, "T"},
    {"edge_dT", {0, 2, 0, 2}, Q::ONEDGE, "dT"},
    {"edge_To", {2, 0, 0, 2}, Q::ONEDGE, "To"},
    {"face_odT", {1, 1, 0, 2}, Q::ONFACE, "odT"},
    {"edge_AT", {0, 0, 2, 2}, Q::ONEDGE, "AT"},
    {"face_dAT", {0, 1, 1, 2}, Q::ONFACE, "dAT"},
    {"face_AoT", {1, 0, 1, 2}, Q::ONFACE, "AoT"},
    {"inside", {1, 1, 1, 1}, Q::INTETRAHEDRON, "odAT"},
    // Beyond one face: the handle names that face.
    {"beyond_odA", {2, 2, 2, -2}, Q::OUTSIDE, "odA"},
    {"beyond_odT", {2, 2, -2, 2}, Q::OUTSIDE, "odT"},
    {"beyond_dAT", {-2, 2, 2, 2}, Q::OUTSIDE, "dAT"},
    {"beyond_AoT", {2, -2, 2, 2}, Q::OUTSIDE, "AoT"},
};

class LocationAdjust : public ::testing::TestWithParam<adjustrow> {};

TEST_P(LocationAdjust, ZerosDecide) {
  const adjustrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  d.tets = {{0, 1, 2, 3}};
  builtmesh bm(d);
  for (int loc = 0; loc < 4; loc++) {
    Q::triface h{bm.tets[0], loc, 1};
    h.ver = 0;
    const point c[4] = {Q::org(h), Q::dest(h), Q::apex(h), Q::oppo(h)};
    h.ver = 1;  // adjustlocate puts it on the counterclockwise ring
    double p[3] = {0, 0, 0};
    for (int i = 0; i < 4; i++)
      for (int k = 0; k < 3; k++) p[k] += r.weights[i] * c[i][k] / 4.0;
    EXPECT_EQ(bm.m.adjustlocate(p, &h, Q::OUTSIDE, 0.0), r.result);
    std::set<point> expected, got;
    for (char letter : r.corners) expected.insert(c[std::string("odAT").find(letter)]);
    switch (r.corners.size()) {
      case 1: got = {Q::org(h)}; break;
      case 2: got = {Q::org(h), Q::dest(h)}; break;
      case 3: got = {Q::org(h), Q::dest(h), Q::apex(h)}; break;
      default: got = {h.tet[4], h.tet[5], h.tet[6], h.tet[7]};
    }
    EXPECT_EQ(got, expected) << "face " << loc;
  }
}

INSTANTIATE_TEST_SUITE_P(Location, LocationAdjust, ::testing::ValuesIn(adjustrows),
                         [](const ::testing::TestParamInfo<adjustrow>& i) { return i.param.name; });

TEST(LocationAdjustGiven, EarlierResultsSkipTheirTests) {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  d.tets = {{0, 1, 2, 3}};
  builtmesh bm(d);
  Q& m = bm.m;
  Q::triface h{bm.tets[0], 0, 0};
  const point o = Q::org(h), dd = Q::dest(h);
  const double inside[3] = {1, 1, 1};
  EXPECT_EQ(m.adjustlocate(inside, &h, Q::ONVERTEX, 0.0), Q::ONVERTEX);
  EXPECT_EQ(Q::org(h), o);
  // An edge location never leaves through the handle's face or the first
  // side face: both count as zero.
  EXPECT_EQ(m.adjustlocate(inside, &h, Q::ONEDGE, 0.0), Q::ONEDGE);
  EXPECT_EQ(Q::dest(h), dd);
  // Within the tolerance of a face, a point just outside is on it.
  h = Q::triface{bm.tets[0], 0, 0};
  const point a = Q::apex(h);
  double near[3];
  for (int k = 0; k < 3; k++) near[k] = (o[k] + dd[k] + a[k]) / 4.0;
  const point t = Q::oppo(h);
  for (int k = 0; k < 3; k++) near[k] -= (t[k] - near[k]) * 1e-12;
  EXPECT_EQ(m.adjustlocate(near, &h, Q::OUTSIDE, 0.0), Q::OUTSIDE);
  h = Q::triface{bm.tets[0], 0, 0};
  EXPECT_EQ(m.adjustlocate(near, &h, Q::OUTSIDE, 1e-8), Q::ONFACE);
}

TEST(LocationIntettest, InsideAndNearlyOnTheHull) {
  builtmesh bm(testing_mesh::cube5());
  Q& m = bm.m;
  Q::tetrahedron corner = bm.tets[0];  // corners 0, 1, 3, 4: three hull faces
  const double centroid[3] = {0.25, 0.25, 0.25};
  Q::triface t{corner, 2, 3};
  EXPECT_TRUE(m.intettest(centroid, &t, 0.0));
  EXPECT_EQ(t.loc, 0);
  // Just below the bottom (a hull face): out exactly, in with a tolerance.
  const double below[3] = {0.25, 0.25, -1e-13};
  EXPECT_FALSE(m.intettest(below, &t, 0.0));
  EXPECT_TRUE(m.intettest(below, &t, 1e-8));
  // Beyond the inner face towards the middle tetrahedron: out either way.
  const double inner[3] = {0.5, 0.5, 0.5};
  EXPECT_FALSE(m.intettest(inner, &t, 1e-8));
  Q::triface n;
  Q::sym(t, n);
  EXPECT_NE(n.tet, m.dummytet) << "the handle names the face crossed";
}

// The bottom facet of a 3 x 3 x 3 lattice (coordinates times 3), bounded
// by subsegments; abovepoint above it.
meshinput bottomfacet() {
  meshinput d = testing_mesh::lattice(3);
  for (auto& p : d.points)
    for (double& c : p) c *= 3.0;
  d.triangles = testing_mesh::hulltriangles(d);
  d.segments = {{0, 1, 2}, {2, 5, 8}, {8, 7, 6}, {6, 3, 0}};
  d.switches = "p";
  return d;
}

TEST(LocationFacet, WalkOverTheSubfacesOfOneFacet) {
  const meshinput d = bottomfacet();
  builtmesh bm(d);
  Q& m = bm.m;
  double above[3] = {3, 3, 9};
  m.abovepoint = above;
  std::vector<size_t> bottom;
  for (size_t i = 0; i < d.triangles.size(); i++) {
    const auto& t = d.triangles[i];
    if (d.points[t[0]][2] == 0 && d.points[t[1]][2] == 0 && d.points[t[2]][2] == 0) bottom.push_back(i);
  }
  ASSERT_EQ(bottom.size(), 8u);
  for (size_t start : bottom) {
    for (size_t target : bottom) {
      const auto& t = d.triangles[target];
      const point c[3] = {bm.pts[t[0]], bm.pts[t[1]], bm.pts[t[2]]};
      // The centroid: in that subface.
      double p[3];
      for (int k = 0; k < 3; k++) p[k] = (c[0][k] + c[1][k] + c[2][k]) / 3.0;
      Q::face s{bm.subfaces[start], 0};
      EXPECT_EQ(m.locatesub(p, &s, 0, 0.0), Q::ONFACE);
      EXPECT_EQ(s.sh, bm.subfaces[target]);
      // Edge midpoints: on that edge.
      for (int e = 0; e < 3; e++) {
        const point x = c[e], y = c[(e + 1) % 3];
        for (int k = 0; k < 3; k++) p[k] = (x[k] + y[k]) / 2.0;
        s = Q::face{bm.subfaces[start], 0};
        EXPECT_EQ(m.locatesub(p, &s, 1, 0.0), Q::ONEDGE);
        EXPECT_EQ(std::set<point>({Q::sorg(s), Q::sdest(s)}), std::set<point>({x, y}));
      }
    }
    // Off the facet beyond its segment at x = 6: stopped at the segment
    // with the flag, and with no coplanar subface beyond it without.
    for (int flag : {0, 1}) {
      const double off[3] = {7, 3, 0};
      Q::face s{bm.subfaces[start], 0};
      EXPECT_EQ(m.locatesub(off, &s, flag, 0.0), Q::OUTSIDE);
      EXPECT_EQ(Q::sorg(s)[0] + Q::sdest(s)[0], 12.0) << "on the edge at x = 6";
    }
  }
  // With a tolerance and the above point far off: a point a little beyond
  // the segment at x = 6 (a sixth of its subsegment's length) is still
  // outside; one beyond it by a rounding of its coordinates is on it.
  double far[3] = {3, 3, 9000};
  m.abovepoint = far;
  for (size_t start : bottom) {
    const double beyond[3] = {6.5, 4, 0};
    Q::face s{bm.subfaces[start], 0};
    EXPECT_EQ(m.locatesub(beyond, &s, 1, 1e-6), Q::OUTSIDE);
    EXPECT_EQ(Q::sorg(s)[0] + Q::sdest(s)[0], 12.0) << "stopped at the segment x = 6";
    const double rounded[3] = {6.0 + 1e-12, 4, 0};
    s = Q::face{bm.subfaces[start], 0};
    EXPECT_EQ(m.locatesub(rounded, &s, 1, 1e-6), Q::ONEDGE);
    EXPECT_EQ(Q::sorg(s)[0] + Q::sdest(s)[0], 12.0) << "on the segment x = 6";
  }
  m.abovepoint = above;
  // From the dummy: its link leads to a subface.
  m.dummysh[0] = Q::encode(bm.subfaces[bottom[0]], 0);
  const double centre[3] = {1, 1, 0};
  Q::face s{m.dummysh, 0};
  EXPECT_NE(m.locatesub(centre, &s, 0, 0.0), Q::OUTSIDE);
  EXPECT_NE(s.sh, m.dummysh);
}

}  // namespace
}  // namespace qembra_141
