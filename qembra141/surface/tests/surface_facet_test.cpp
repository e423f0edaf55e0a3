// The Delaunay triangulation of a facet's vertices: it covers the convex
// hull of the vertices in the facet's plane with every edge locally
// Delaunay (exact checks), for point sets of several shapes in planes of
// several attitudes; facets without area are refused.
#include "qembra141/surface/tests/surface_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qembra_141 {
namespace {

using namespace testing_surface;
using testing_mesh::thrown;

// Twenty points of a 0..15 grid from a fixed sequence, some inside and
// some outside the hull of those before them.
std::vector<uv> scattered() {
  std::vector<uv> out;
  uint32_t seed = 7;
  while (out.size() < 20) {
    seed = seed * 1103515245u + 12345u;
    const double x = (double)((seed >> 8) % 16);
    seed = seed * 1103515245u + 12345u;
    const double y = (double)((seed >> 8) % 16);
    bool seen = false;
    for (const uv& q : out) seen = seen || (q[0] == x && q[1] == y);
    if (!seen) out.push_back({x, y});
  }
  return out;
}

struct facetrow {
  const char* name;
  std::vector<uv> points;
};
void PrintTo(const facetrow& r, std::ostream* os) { *os << r.name; }

const facetrow facetrows[] = {
    {"three_points", {{0, 0}, {4, 0}, {0, 3}}},
    // Cocircular squares: points land on edges and inside subfaces.
    {"square_grid", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {2, 0}, {4, 2}, {2, 4}, {0, 2}}},
    {"convex_polygon", {{0, 0}, {5, 1}, {8, 4}, {7, 9}, {2, 8}, {-1, 4}, {3, 4}, {5, 5}}},
    {"cocircular_with_centre",
     {{5, 0}, {0, 5}, {-5, 0}, {0, -5}, {0, 0}, {4, 3}, {-3, 4}, {-4, -3}, {3, -4}, {3, 4}, {-4, 3}, {-3, -4},
      {4, -3}}},
    {"scattered", scattered()},
    // A copy of a vertex is found on it and not inserted.
    {"duplicate_vertex", {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {6, 0}, {3, 2}}},
    // The second vertex is the first one far enough from the first.
    {"first_two_coincide", {{0, 0}, {0, 0}, {4, 0}, {0, 4}, {4, 4}}},
    // The third is the first one off the line of the first two.
    {"first_three_collinear", {{0, 0}, {2, 0}, {4, 0}, {0, 3}, {4, 4}, {1, 1}}},
};

class SurfaceFacet : public ::testing::TestWithParam<std::tuple<facetrow, plane>> {};

TEST_P(SurfaceFacet, TriangulatesTheHullDelaunay) {
  const facetrow& r = std::get<0>(GetParam());
  const plane pl = std::get<1>(GetParam());
  std::vector<xyz> points;
  for (const uv& q : r.points) points.push_back(inplane(pl, q));
  facetmesh fm(points, "Q");
  Q& m = fm.m;
  std::vector<int> order;
  for (size_t i = 0; i < points.size(); i++) order.push_back((int)i);
  auto vertices = fm.vertexlist(order);

  std::string out;
  ASSERT_EQ(thrown([&] {
              m.incrflipdelaunaysub(1, 100.0 * m.behavior->coplanartol, vertices.get(), 0, nullptr, &fm.flipqueue);
            }, &out),
            0)
      << out;
  EXPECT_EQ(checkfacet(m, 1, fm.pts), "");
  EXPECT_TRUE(fm.flipqueue.empty());
  for (Q::point p : fm.pts) EXPECT_EQ(m.pointtype(p), 5) << "point " << m.pointmark(p);
  if (points.size() > 3) {
    ASSERT_NE(m.facetabovepts[1], nullptr);
    EXPECT_EQ(m.abovepoint, m.facetabovepts[1]);
    // The first three of the reordered list span the plane.
    Q::point first[3];
    for (int i = 0; i < 3; i++) first[i] = *static_cast<Q::point*>((*vertices)[i]);
    EXPECT_NE(orientsign(first[0], first[1], first[2], m.abovepoint), 0);
  } else {
    EXPECT_EQ(m.abovecount, 0);
    EXPECT_EQ(m.subfacepool->livecount, 1);
  }
}

std::string facetname(const ::testing::TestParamInfo<std::tuple<facetrow, plane>>& i) {
  return std::string(std::get<0>(i.param).name) + "_" + planename(std::get<1>(i.param));
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceFacet,
                         ::testing::Combine(::testing::ValuesIn(facetrows),
                                            ::testing::Values(FLAT_XY, SHIFTED_YZ, TILTED)),
                         facetname);

// Facets whose vertices are collinear within the tolerance.
struct refusedrow {
  const char* name;
  std::vector<uv> points;
  const char* message;
};
void PrintTo(const refusedrow& r, std::ostream* os) { *os << r.name; }

const refusedrow refusedrows[] = {
    {"collinear", {{0, 0}, {1, 0}, {2, 0}, {5, 0}},
     "Error:  Invalid PLC.\n  Facet 1 (0, 1, 2, ...) is not a valid polygon.\n"},
    {"three_collinear", {{0, 0}, {1, 1}, {3, 3}}, "Error:  Invalid PLC.\n  Facet 1 (0, 1, 2) is not a valid polygon.\n"},
    {"collinear_within_tolerance", {{0, 0}, {1, 0}, {2, 1e-9}, {3, 0}},
     "Error:  Invalid PLC.\n  Facet 1 (0, 1, 2, ...) is not a valid polygon.\n"},
    {"one_place", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, "Error:  Invalid PLC.\n  Facet 1 (0, 1, 2, ...) is not a valid polygon.\n"},
};

class SurfaceFacetRefused : public ::testing::TestWithParam<refusedrow> {};

TEST_P(SurfaceFacetRefused, AsAnInvalidFacet) {
  const refusedrow& r = GetParam();
  std::vector<xyz> points;
  for (const uv& q : r.points) points.push_back(inplane(TILTED, q));
  // A point off the line keeps the box from being flat.
  points.push_back({40, -30, 20});
  facetmesh fm(points, "");
  Q& m = fm.m;
  std::vector<int> order;
  for (size_t i = 0; i < r.points.size(); i++) order.push_back((int)i);
  auto vertices = fm.vertexlist(order);
  std::string out;
  EXPECT_EQ(thrown([&] {
              m.incrflipdelaunaysub(1, 100.0 * m.behavior->coplanartol, vertices.get(), 0, nullptr, &fm.flipqueue);
            }, &out),
            1);
  EXPECT_EQ(out, r.message);
  EXPECT_EQ(m.subfacepool->livecount, 0);
}

INSTANTIATE_TEST_SUITE_P(Surface, SurfaceFacetRefused, ::testing::ValuesIn(refusedrows),
                         [](const ::testing::TestParamInfo<refusedrow>& i) { return i.param.name; });

TEST(SurfaceFacetHoles, HolePointsMoveOntoThePlane) {
  std::vector<xyz> points;
  for (const uv& q : std::vector<uv>{{0, 0}, {6, 0}, {6, 6}, {0, 6}}) points.push_back(inplane(TILTED, q));
  facetmesh fm(points, "Q");
  Q& m = fm.m;
  auto vertices = fm.vertexlist({0, 1, 2, 3});
  // Off the plane along its normal (-6, 6, 3) by once and twice its length.
  const xyz on[2] = {inplane(TILTED, {2, 3}), inplane(TILTED, {5, 1})};
  double holes[6] = {on[0][0] - 6, on[0][1] + 6, on[0][2] + 3, on[1][0] + 12, on[1][1] - 12, on[1][2] - 6};
  m.incrflipdelaunaysub(1, 100.0 * m.behavior->coplanartol, vertices.get(), 2, holes, &fm.flipqueue);
  for (int i = 0; i < 2; i++) {
    for (int k = 0; k < 3; k++) EXPECT_NEAR(holes[3 * i + k], on[i][k], 1e-12) << "hole " << i;
  }
}

TEST(SurfaceFacetAreaBound, TheFacetsBoundReachesEverySubface) {
  std::vector<xyz> points;
  for (const uv& q : std::vector<uv>{{0, 0}, {8, 0}, {8, 8}, {0, 8}, {3, 5}, {4, 0}, {-2, 4}}) {
    points.push_back(inplane(FLAT_XY, q));
  }
  testing_mesh::meshinput d;
  d.points = points;
  d.switches = "pqQ";
  d.facetmarkers = {3};
  d.prepare = [](qembraio& in) {
    in.numberoffacetconstraints = 2;
    in.facetconstraintlist = new double[4]{7, 0.5, 3, 2.5};
  };
  testing_mesh::builtmesh bm(d);
  Q& m = bm.m;
  m.facetabovepts = new Q::point[2]();
  for (Q::point p : bm.pts) m.setpointtype(p, 7);
  Q::list vertices(sizeof(Q::point), nullptr, 256, 128);
  for (Q::point p : bm.pts) vertices.append(&p);
  Q::queue queue(sizeof(Q::badface));
  m.incrflipdelaunaysub(1, 100.0 * m.behavior->coplanartol, &vertices, 0, nullptr, &queue);
  const std::vector<Q::face> subs = subfacesof(m, 1);
  ASSERT_GT(subs.size(), 1u);
  for (const Q::face& s : subs) EXPECT_EQ(m.areabound(s.sh), 2.5);
}

TEST(SurfaceFacetPeriodic, TheLastMatchingGroupStaysAndNewSubfacesCopyIt) {
  std::vector<xyz> points;
  for (const uv& q : std::vector<uv>{{0, 0}, {8, 0}, {8, 8}, {0, 8}, {12, 4}}) points.push_back(inplane(TILTED, q));
  testing_mesh::meshinput d;
  d.points = points;
  d.switches = "pQ";
  d.facetmarkers = {3};
  // Facet marker 3 is the first side of group 0 and the second of group 1.
  d.prepare = [](qembraio& in) {
    in.numberofpbcgroups = 2;
    in.pbcgrouplist = new qembraio::pbcgroup[2]();
  };
  testing_mesh::builtmesh bm(d);
  Q& m = bm.m;
  ASSERT_TRUE(m.haspbc);
  m.facetpbctable = new Q::pbcdata[2]();
  m.facetpbctable[0].fmark[0] = 3;
  m.facetpbctable[0].fmark[1] = 9;
  m.facetpbctable[1].fmark[0] = 5;
  m.facetpbctable[1].fmark[1] = 3;
  m.facetabovepts = new Q::point[2]();
  Q::list vertices(sizeof(Q::point), nullptr, 256, 128);
  for (Q::point p : bm.pts) vertices.append(&p);
  Q::queue queue(sizeof(Q::badface));
  m.incrflipdelaunaysub(1, 100.0 * m.behavior->coplanartol, &vertices, 0, nullptr, &queue);
  const Q::shellface first = m.facetpbctable[0].ss[0].sh;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m.facetpbctable[1].ss[1].sh, first);
  EXPECT_EQ(m.facetpbctable[0].ss[1].sh, nullptr);
  EXPECT_EQ(m.facetpbctable[1].ss[0].sh, nullptr);
  const std::vector<Q::face> subs = subfacesof(m, 1);
  ASSERT_GT(subs.size(), 1u);
  for (const Q::face& s : subs) EXPECT_EQ(m.shellpbcgroup(s.sh), 1);
}

}  // namespace
}  // namespace qembra_141
