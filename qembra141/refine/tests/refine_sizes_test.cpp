// Point sizes: the size map of a background mesh (a linear attribute is
// reproduced exactly, on the hull within the tolerance, nothing outside),
// new points from the background mesh or from their neighbours, and local
// feature sizes from vertices, segments and facets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "qembra141/refine/tests/refine_fixture.h"

namespace qembra_141 {
namespace {

using namespace testing_mesh;
typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;
typedef std::array<double, 3> xyz;

// The background attributes: a linear size and a second, constant value.
double linear(const double* p) { return 1.0 + p[0] + 2.0 * p[1] + 3.0 * p[2]; }

meshinput background() {
  meshinput d = cube5();
  d.switches = "r";
  for (const auto& p : d.points) d.pointattributes.push_back({linear(p.data()), 7.0});
  return d;
}

// Points inside the unit cube: a tetrahedron and, apart from it (no face
// shared), a second one.
meshinput twopieces() {
  meshinput d;
  d.points = {{0.1, 0.1, 0.1}, {0.5, 0.1, 0.1}, {0.1, 0.5, 0.1}, {0.1, 0.1, 0.5},
              {0.9, 0.9, 0.9}, {0.6, 0.9, 0.9}, {0.9, 0.6, 0.9}, {0.9, 0.9, 0.6}};
  d.tets = {{0, 1, 2, 3}, {4, 5, 6, 7}};
  d.switches = "rqb";
  return d;
}

TEST(RefineSizeMap, EveryVertexOfEveryPieceTakesTheInterpolatedValues) {
  builtmesh bg(background());
  meshinput d = lattice(4);
  for (auto& p : d.points) {
    for (double& c : p) c = 0.05 + c * 0.3;  // inside the unit cube
  }
  d.switches = "rqbVV";
  // A lattice of 20250 tetrahedra: a visit as deep as the mesh.
  meshinput deep = lattice(16);
  for (auto& p : deep.points) {
    for (double& c : p) c = 0.01 + c * 0.06;
  }
  deep.switches = "rqb";
  for (const meshinput& data : {d, twopieces(), deep}) {
    builtmesh bm(data, &bg.m);
    std::string out;
    EXPECT_EQ(thrown([&] { bm.m.interpolatesizemap(); }, &out), 0);
    if (data.switches.find('V') != std::string::npos) {
      EXPECT_NE(out.find("  Interpolating size map.\n"), std::string::npos) << out;
    }
    for (size_t i = 0; i < bm.pts.size(); i++) {
      point p = bm.pts[i];
      EXPECT_NEAR(p[3], linear(p), 1e-13) << i;
      EXPECT_NEAR(p[4], 7.0, 1e-13) << i;
      EXPECT_DOUBLE_EQ(bm.m.refinesize(p), p[3]);
      EXPECT_EQ(bm.m.pointmark(p), (int)i) << "index markers restored";
      EXPECT_NE(bm.m.point2bgmtet(p), nullptr);
    }
    for (auto t : bm.tets) EXPECT_FALSE(qembramesh::infected(triface{t, 0, 0}));
  }
}

// Hand values at single points: inside, on a background face, on the hull
// just outside within the tolerance, and outside.
struct sizerow {
  const char* name;
  xyz p;
  bool found;
  double size;
  long outside;  // counted by the search
};
void PrintTo(const sizerow& r, std::ostream* os) { *os << r.name; }

class RefineSizePoint : public ::testing::TestWithParam<sizerow> {};

TEST_P(RefineSizePoint, InterpolatedFromTheBackground) {
  const sizerow& r = GetParam();
  builtmesh bg(background());
  builtmesh bm(twopieces(), &bg.m);
  point p;
  bm.m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = r.p[k];
  p[3] = -1.0;
  p[4] = -2.0;
  triface start = bg.m.recenttet;
  long outside = 0;
  EXPECT_EQ(bm.m.interpolatepointsize(p, &start, &outside), r.found);
  EXPECT_EQ(outside, r.outside);
  EXPECT_NEAR(p[3], r.size, 1e-10);
  if (r.found) {
    EXPECT_NEAR(p[4], 7.0, 1e-10);
    EXPECT_EQ(qembramesh::decodeptr(bm.m.point2bgmtet(p)), start.tet);
  } else {
    EXPECT_EQ(p[4], -2.0) << "values stay as they were";
    EXPECT_EQ(bm.m.point2bgmtet(p), nullptr);
    EXPECT_EQ(start.tet, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, RefineSizePoint,
    ::testing::Values(sizerow{"centre", {0.5, 0.5, 0.5}, true, 4.0, 0},
                      sizerow{"corner", {1, 1, 1}, true, 7.0, 0},
                      sizerow{"hull_face", {1, 0.25, 0.5}, true, 4.0, 0},
                      sizerow{"hull_within_tolerance", {1 + 1e-12, 0.25, 0.5}, true, 4.0, 1},
                      sizerow{"outside", {1.5, 0.25, 0.5}, false, -1.0, 1}),
    [](const ::testing::TestParamInfo<sizerow>& i) { return std::string(i.param.name); });

TEST(RefineSizes, NewPointFromTheBackgroundOrItsNeighbours) {
  builtmesh bg(background());
  builtmesh bm(twopieces(), &bg.m);
  bm.m.interpolatesizemap();
  point p;
  bm.m.makepoint(&p);
  p[0] = 0.2;
  p[1] = 0.2;
  p[2] = 0.2;
  qembramesh::list near(sizeof(point), nullptr);
  near.append(&bm.pts[0]);
  bm.m.setnewpointsize(p, &near);
  EXPECT_NEAR(p[3], linear(p), 1e-13);

  // Without a background mesh: weights 1 / distance^2 (1 and 1/5) on sizes
  // 1 and 2.
  meshinput d = cube5();
  d.switches = "rq";
  builtmesh plain(d);
  const int sizeslot = plain.m.pointmtrindex;
  plain.pts[0][sizeslot] = 1.0;  // (0,0,0)
  plain.pts[2][sizeslot] = 2.0;  // (1,1,0)
  point q;
  plain.m.makepoint(&q);
  q[0] = -1.0;
  q[1] = 0.0;
  q[2] = 0.0;  // at distance 1 from (0,0,0) and sqrt(5) from (1,1,0)
  qembramesh::list two(sizeof(point), nullptr);
  two.append(&plain.pts[0]);
  two.append(&plain.pts[2]);
  plain.m.setnewpointsize(q, &two);
  EXPECT_NEAR(plain.m.refinesize(q), (1.0 + 2.0 / 5.0) / (1.0 + 1.0 / 5.0), 1e-15);
}

// Local feature sizes. A lone tetrahedron A(0,0,0) B(2,0,0) Q(1,-3,0) P
// with its edges as segments and its faces as facets (with above points):
// P's size is the least of its distances to A, B and Q, to the segments
// A B, B Q, Q A where P's foot lies within them, and to the facet A B Q
// where P's foot lies on it.
struct lfsrow {
  const char* name;
  xyz p;
  double size;
};
void PrintTo(const lfsrow& r, std::ostream* os) { *os << r.name; }

class RefineFeatureSize : public ::testing::TestWithParam<lfsrow> {};

TEST_P(RefineFeatureSize, OfTheVertexAboveTheFacet) {
  const lfsrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, -3, 0}, r.p};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = hulltriangles(d);
  // Every edge is a segment: the facets end there.
  d.segments = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  d.switches = "rq";
  builtmesh bm(d);
  const int facets = (int)bm.subfaces.size();
  std::vector<xyz> above(facets + 1);
  bm.m.facetabovepts = new point[facets + 1]();
  for (auto sh : bm.subfaces) {
    const int f = bm.m.shellmark(sh);
    // A point off the facet's plane: its centroid moved along the normal.
    double n[3], len;
    bm.m.facenormal(sh[3], sh[4], sh[5], n, &len);
    for (int k = 0; k < 3; k++) above[f][k] = (sh[3][k] + sh[4][k] + sh[5][k]) / 3.0 + n[k] / len;
    bm.m.facetabovepts[f] = above[f].data();
  }
  bm.m.calclocalfeaturesizes();
  EXPECT_NEAR(bm.m.refinesize(bm.pts[3]), r.size, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Points, RefineFeatureSize,
    ::testing::Values(
        // Foot (1,0,0) in the segment: 1 (the vertices are sqrt(2) away).
        lfsrow{"segment_within_span", {1, 0, 1}, 1.0},
        // Foot (3,0,0) beyond B: the line of A B does not count; B is
        // sqrt(2) away, Q A sqrt(9.1).
        lfsrow{"segment_line_beyond_span", {3, 0, 1}, std::sqrt(2.0)},
        // Foot (1,-1,0) inside the facet: 0.5.
        lfsrow{"facet_below", {1, -1, 0.5}, 0.5},
        // Foot (3,-1,0) outside the facet, (3,0,0) beyond A B; B is 1.5
        // away, B Q only sqrt(2.25 - 0.4).
        lfsrow{"facet_plane_beyond", {3, -1, 0.5}, std::sqrt(1.85)}),
    [](const ::testing::TestParamInfo<lfsrow>& i) { return std::string(i.param.name); });

// A facet without an above point yet gets one found for it, and the
// facet term counts as with a given one.
TEST(RefineSizes, FeatureSizeFindsMissingAbovePoints) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, -3, 0}, {1, -1, 0.5}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = hulltriangles(d);
  d.segments = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  d.switches = "rq";
  builtmesh bm(d);
  const int facets = (int)bm.subfaces.size();
  bm.m.facetabovepts = new point[facets + 1]();
  bm.m.calclocalfeaturesizes();
  EXPECT_NEAR(bm.m.refinesize(bm.pts[3]), 0.5, 1e-14);
  const face abq = subfaceof(bm, 0, 1, 2);
  const point above = bm.m.facetabovepts[bm.m.shellmark(abq.sh)];
  ASSERT_NE(above, nullptr);
  EXPECT_NE(orientation(bm.pts[0], bm.pts[1], bm.pts[2], above), 0.0);
}

TEST(RefineSizes, FeatureSizeOfVerticesIsTheNearestNeighbourAndReported) {
  meshinput d = cube5();
  d.switches = "rqVV";
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.calclocalfeaturesizes(); }, &out), 0);
  for (point p : bm.pts) EXPECT_EQ(bm.m.refinesize(p), 1.0);
  EXPECT_NE(out.find("  Calculating local feature sizes.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  smallest lfs = 1 (0).\n  largest  lfs = 1 (0).\n"), std::string::npos) << out;

  // Only the points: no links, no subfaces; the same sizes.
  meshinput n = cube5();
  n.switches = "q";
  builtmesh plain(n);
  plain.m.calclocalfeaturesizes();
  for (point p : plain.pts) EXPECT_EQ(plain.m.refinesize(p), 1.0);
}

}  // namespace
}  // namespace qembra_141
