// The point a facet's planar tests look from (a vertex of the
// tetrahedralization, or a new point when none is off the plane), the
// edge-flip pass on single quadrilaterals, and the planar Delaunay
// triangulation of a facet with many points.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::point point;

// The unit square 1-4 at z = 0 as facet 1, and two more points at height
// `h` so that the points span a volume.
plcinput squareover(double h) {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, h}, {0.2, 0.7, -h}};
  p.facets = {{{{1, 2, 3, 4}}, {}}};
  return p;
}

struct abovecase {
  const char* name;
  double h;
  bool delaunay;
  const char* printed;
  int unused;            // unused points counted afterwards
  double abovez;         // |z| of the above point
};
void PrintTo(const abovecase& c, std::ostream* os) { *os << c.name; }

// Without tetrahedra, or with every vertex around the facet's corner of
// smallest index within 100 * -T of its plane, a new point stands at the
// mean half extent of the box above that corner (point 1 at the origin).
const abovecase abovecases[] = {
    {"no_tetrahedra", 1.0, false, "    Calculated abovepoint 7 for facet 1.\n", 1,
     (0.5 + 0.5 + 1.0) / 3},
    {"vertex_of_the_tetrahedralization", 1.0, true, "    Chosen abovepoint ", 0, 1.0},
    // Off the plane for the Delaunay step (-T), in it for the above point
    // (100 * -T).
    {"vertices_nearly_in_the_plane", 1e-7, true, "    Calculated abovepoint 7 for facet 1.\n", 1,
     (0.5 + 0.5 + 1e-7) / 3},
};

class AbovePoint : public ::testing::TestWithParam<abovecase> {};

TEST_P(AbovePoint, ChosenOnceForTheFacet) {
  const abovecase& c = GetParam();
  surfacerun r("pVV", [&](qembraio& in) { fillplc(in, squareover(c.h)); }, c.delaunay);
  ASSERT_EQ(r.code, 0) << r.printed;
  qembramesh& m = r.m();
  EXPECT_EQ(occurrences(r.printed, c.printed), 1) << r.printed;
  EXPECT_EQ(occurrences(r.printed, "abovepoint"), 1) << r.printed;
  EXPECT_EQ(m.abovecount, 1);
  EXPECT_EQ(m.unusedcount, c.unused);
  point a = m.facetabovepoints[1];
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, m.abovepoint);
  EXPECT_NEAR(std::fabs(a[2]), c.abovez, 1e-15);
  if (c.unused > 0) {
    EXPECT_EQ(a[0], 0.0);
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(m.pointtype(a), qembramesh::UNUSEDPOINT);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AbovePoint, ::testing::ValuesIn(abovecases));

struct flipcase {
  const char* name;
  std::vector<std::array<double, 3>> quad;  // a, b, c, d: subfaces abc, acd
  double abovez;
  bool segment;    // a subsegment on the diagonal ac
  bool stale;      // the diagonal is flipped after it was queued
  int queued[2];   // the queued edge by positions
  long flips;
  std::array<int, 2> diagonal;  // afterwards
};
void PrintTo(const flipcase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::array<double, 3>> kLong = {{0, 0, 0}, {2, -1, 0}, {4, 0, 0}, {2, 1, 0}};
const std::vector<std::array<double, 3>> kShort = {{0, 0, 0}, {1, -2, 0}, {2, 0, 0}, {1, 2, 0}};
const std::vector<std::array<double, 3>> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

const flipcase flipcases[] = {
    {"not_delaunay", kLong, 1, false, false, {0, 2}, 1, {1, 3}},
    {"seen_from_below", kLong, -1, false, false, {0, 2}, 1, {1, 3}},
    {"delaunay", kShort, 1, false, false, {0, 2}, 0, {0, 2}},
    // Four points on a circle: the in-circle value is 0, no flip.
    {"cocircular", kSquare, 1, false, false, {0, 2}, 0, {0, 2}},
    {"segment", kLong, 1, true, false, {0, 2}, 0, {0, 2}},
    {"stale_entry", kLong, 1, false, true, {0, 2}, 0, {1, 3}},
    {"hull_edge", kLong, 1, false, false, {0, 1}, 0, {0, 2}},
};

class EdgeFlips : public ::testing::TestWithParam<flipcase> {};

TEST_P(EdgeFlips, OnlyEdgesNotLocallyDelaunayFlip) {
  const flipcase& c = GetParam();
  exactinit();
  meshinput d;
  d.points = c.quad;
  d.triangles = {{0, 1, 2}, {0, 2, 3}};
  if (c.segment) d.segments = {{0, 2}};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  for (auto sh : bm.subfaces) m.setshellmark(face{sh, 0}, 1);
  double above[3] = {2, 0, c.abovez};
  m.facetabovepoints = new point[2]{nullptr, above};
  flipqueue q;
  face e = subfacewithedge(bm, c.queued[0], c.queued[1]);
  m.enqueueflipedge(e, &q);
  if (c.stale) m.flip22sub(&e, nullptr);
  EXPECT_EQ(m.flipsub(&q), c.flips);
  EXPECT_TRUE(q.empty());
  EXPECT_NE(subfacewithedge(bm, c.diagonal[0], c.diagonal[1]).sh, nullptr);
  EXPECT_EQ(m.abovecount, 0) << "the facet's above point is taken from the table";
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeFlips, ::testing::ValuesIn(flipcases));

// Points in a square spread by a fixed sequence: the facet's triangulation
// is Delaunay, covers the square (2n - 2 - 4 triangles for n points with
// the four corners on the hull) and has the square's sides as segments.
TEST(FacetDelaunay, ManyPointsGiveADelaunayTriangulation) {
  plcinput p;
  p.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  unsigned state = 7;
  for (int i = 0; i < 40; i++) {
    double xy[2];
    for (double& v : xy) {
      state = (state * 1366u + 150889u) % 714025u;
      v = 0.05 + 0.9 * state / 714025.0;
    }
    p.points.push_back({xy[0], xy[1], 0});
  }
  p.points.push_back({0.5, 0.5, 1});
  std::vector<int> corners = {1, 2, 3, 4};
  p.facets = {{{corners}, {}}};
  for (int i = 5; i <= 44; i++) p.facets[0].polygons.push_back({i});
  surfacerun r("pQ", [&](qembraio& in) { fillplc(in, p); });
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.subfaces().size(), 2u * 44 - 2 - 4);
  EXPECT_EQ(r.subsegments(), (std::vector<std::array<int, 2>>{{1, 2}, {1, 4}, {2, 3}, {3, 4}}));
  EXPECT_EQ(locallydelaunay(r.m()), "");
  EXPECT_EQ(checkshells(r.m()), "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
