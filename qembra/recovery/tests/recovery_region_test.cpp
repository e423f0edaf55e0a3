// Missing regions grown over a facet, the subfaces around a point, the
// cavity of the crossed kite and intersecting facets reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Four subfaces in the plane z = 0: t0 (0,1,2) and t1 (0,2,3) form the unit
// square, t2 (1,4,5) and t3 (1,5,2) the square to its right.
meshinput planarfacet(const std::vector<std::vector<int>>& segments) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
  d.triangles = {{0, 1, 2}, {0, 2, 3}, {1, 4, 5}, {1, 5, 2}};
  d.segments = segments;
  d.switches = "pQ";
  return d;
}

struct regionrow {
  const char* name;
  std::vector<std::vector<int>> segments;
  std::vector<int> marked;
  std::set<int> region;   // subfaces
  std::set<int> points;
};
void PrintTo(const regionrow& r, std::ostream* os) { *os << r.name; }

class MissingRegion : public ::testing::TestWithParam<regionrow> {};

TEST_P(MissingRegion, GrowsOverMarkedNeighboursUpToSegments) {
  const regionrow& row = GetParam();
  builtmesh bm(planarfacet(row.segments));
  qembramesh& m = bm.m;
  for (int i : row.marked) qembramesh::infect(face{bm.subfaces[i], 0});
  cavitylists c;
  face start = {bm.subfaces[0], 0};
  m.formmissingregion(&start, &c.missing, &c.equat, c.work.data());

  std::set<int> region, points;
  for (face s : items<face>(c.missing)) {
    region.insert((int)(std::find(bm.subfaces.begin(), bm.subfaces.end(), s.sh) - bm.subfaces.begin()));
    EXPECT_TRUE(qembramesh::infected(s));
  }
  EXPECT_EQ(region, row.region);
  EXPECT_EQ(c.missing.len(), (int)row.region.size()) << "a subface listed twice";
  for (point p : items<point>(c.equat)) points.insert(pos(bm, p));
  EXPECT_EQ(points, row.points);
  EXPECT_EQ(c.equat.len(), (int)row.points.size()) << "a point listed twice";
  for (int i = 0; i < (int)bm.pts.size(); i++) EXPECT_EQ(c.work[i], row.points.count(i) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissingRegion,
    ::testing::Values(regionrow{"one subface", {}, {0}, {0}, {0, 1, 2}},
                      regionrow{"all connected", {}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}},
                      regionrow{"a segment parts them", {{1, 2}}, {0, 1, 2, 3}, {0, 1}, {0, 1, 2, 3}},
                      regionrow{"an unmarked subface stops", {}, {0, 2, 3}, {0, 2, 3}, {0, 1, 2, 4, 5}}),
    [](const ::testing::TestParamInfo<regionrow>& i) { return rowname(i); });

struct cavsubrow {
  const char* name;
  std::array<double, 3> point;
  std::vector<std::vector<int>> segments;
  std::vector<int> start;
  std::set<int> expected;
};
void PrintTo(const cavsubrow& r, std::ostream* os) { *os << r.name; }

class CavitySubfaces : public ::testing::TestWithParam<cavsubrow> {};

TEST_P(CavitySubfaces, SpreadToCircumcirclesHoldingThePoint) {
  exactinit();
  const cavsubrow& row = GetParam();
  builtmesh bm(planarfacet(row.segments));
  qembramesh& m = bm.m;
  double above[3] = {0.5, 0.5, 1.0};
  m.abovepoint = above;
  double p[3] = {row.point[0], row.point[1], row.point[2]};
  facelist l;
  for (int i : row.start) {
    face s = {bm.subfaces[i], 0};
    l.append(&s);
  }
  m.collectcavsubs(p, &l);
  std::set<int> got;
  for (face s : items<face>(l)) {
    got.insert((int)(std::find(bm.subfaces.begin(), bm.subfaces.end(), s.sh) - bm.subfaces.begin()));
    EXPECT_FALSE(qembramesh::infected(s));
  }
  EXPECT_EQ(got, row.expected);
  EXPECT_EQ(l.len(), (int)row.expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CavitySubfaces,
    ::testing::Values(
        cavsubrow{"inside the square's circle", {0.5, 0.4, 0}, {}, {0}, {0, 1}},
        cavsubrow{"a segment stops the spread", {0.5, 0.4, 0}, {{0, 2}}, {0}, {0}},
        // (2, 0), a corner of t2, lies on the circle of its neighbour t3.
        cavsubrow{"on a circle adds nothing", {2, 0, 0}, {}, {2}, {2}},
        cavsubrow{"an empty list stays empty", {0.5, 0.4, 0}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<cavsubrow>& i) { return rowname(i); });

TEST(Cavity, TheKiteCavitySortsItsBoundaryBySide) {
  exactinit();
  kitemesh k;
  builtmesh& bm = *k.bm;
  cavitylists c;
  formkitecavity(k, c);
  // Every apex around pq is a region vertex: no further crossing edge.
  EXPECT_EQ(c.crossedges.len(), 1);
  EXPECT_EQ(c.crosstets.len(), 4);
  for (triface t : items<triface>(c.crosstets)) EXPECT_TRUE(qembramesh::infected(t));
  // abc runs counterclockwise seen from above, so p (above) is negative.
  ASSERT_EQ(c.negpts.len(), 1);
  ASSERT_EQ(c.pospts.len(), 1);
  EXPECT_EQ(pos(bm, *static_cast<point*>(c.negpts[0])), 4);
  EXPECT_EQ(pos(bm, *static_cast<point*>(c.pospts[0])), 5);
  EXPECT_EQ(c.negfaces.len(), 4);
  EXPECT_EQ(c.posfaces.len(), 4);
  for (triface f : items<triface>(c.negfaces)) {
    std::array<int, 3> cs = {pos(bm, qembramesh::org(f)), pos(bm, qembramesh::dest(f)),
                             pos(bm, qembramesh::apex(f))};
    EXPECT_EQ(std::count(cs.begin(), cs.end(), 4), 1);
  }
  // Both subfaces are crossed (pq through abc, the face pqd through acd).
  EXPECT_EQ(c.crosssh.len(), 2);
  for (face s : k.missing) EXPECT_FALSE(qembramesh::infected(s));
  std::set<int> horizon;
  for (point p : items<point>(c.horiz)) horizon.insert(pos(bm, p));
  EXPECT_EQ(horizon, (std::set<int>{0, 1, 2, 3}));
  EXPECT_TRUE(std::all_of(c.work.begin(), c.work.end(), [](int w) { return w == 0; }));
  EXPECT_EQ(c.missingq.len(), 0);
}

// A subface on a face around the crossing edge: two facets intersect.
TEST(Cavity, IntersectingFacetsAreAnInvalidPlc) {
  exactinit();
  kitemesh k({{4, 5, 0}});
  builtmesh& bm = *k.bm;
  cavitylists c;
  std::string out;
  int code = thrown([&] { formkitecavity(k, c); }, &out);
  EXPECT_EQ(code, 1);
  // The vertical subface pqa, in the version its face link holds.
  face pqa = {bm.subfaces.back(), 0};
  std::set<std::string> expected;
  for (int ver = 0; ver < 6; ver++) {
    pqa.shver = ver;
    char line[128];
    std::snprintf(line, sizeof(line), "  Two subfaces (0, 1, 2) and (%d, %d, %d)\n",
                  pos(bm, qembramesh::sorg(pqa)), pos(bm, qembramesh::sdest(pqa)),
                  pos(bm, qembramesh::sapex(pqa)));
    expected.insert(std::string("Error:  Invalid PLC.\n") + line +
                    "  are found intersecting each other.\n"
                    "  Hint:  Use -d switch to find all intersecting facets.\n");
  }
  EXPECT_EQ(expected.count(out), 1u) << out;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
