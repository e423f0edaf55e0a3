// Segment recovery inside a facet: the subsegment an edge gets (with its
// length bound under -q), the line that leaves the facet, following a
// segment along existing edges and recovering one by flips.
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;

// The edge 3-5 shared by the subfaces (3, 5, 4) and (5, 3, 2); points 0
// and 1 only make the numbers.
meshinput sharededge(const std::vector<double>& constraints) {
  meshinput d;
  d.points = {{5, 5, 0}, {6, 5, 0}, {1, -1, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  d.triangles = {{3, 5, 4}, {5, 3, 2}};
  d.segmentconstraints = constraints;
  d.switches = "q";
  return d;
}

struct boundcase {
  const char* name;
  std::vector<double> constraints;
  double expected;
};
void PrintTo(const boundcase& c, std::ostream* os) { *os << c.name; }

class InsertSubseg : public ::testing::TestWithParam<boundcase> {};

TEST_P(InsertSubseg, TakesTheFirstMatchingLengthBound) {
  exactinit();
  builtmesh bm(sharededge(GetParam().constraints));
  qembramesh& m = bm.m;
  face s = subfaceat(bm, 3, 5, 4);
  m.insertsubseg(&s);
  face seg, other = subfaceat(bm, 5, 3, 2), carried;
  qembramesh::ssubseg(s, seg);
  ASSERT_NE(seg.sh, m.dummysh);
  EXPECT_EQ(pos(bm, seg.sh[3]), 3);
  EXPECT_EQ(pos(bm, seg.sh[4]), 5);
  EXPECT_EQ(m.areabound(seg), GetParam().expected);
  qembramesh::ssubseg(other, carried);
  EXPECT_EQ(carried.sh, seg.sh);
  // With a neighbour across the edge the subsegment names the neighbour.
  EXPECT_EQ(qembramesh::shellword(seg.sh, 0).sh, other.sh);
  EXPECT_EQ(checkshells(m), "");

  // A second call on either side leaves the subsegment alone.
  m.setareabound(seg, 9.0);
  m.insertsubseg(&other);
  EXPECT_EQ(m.subsegpool->livecount, 1);
  EXPECT_EQ(m.areabound(seg), 9.0);
}

const boundcase kBounds[] = {
    {"listed in the other order", {5, 3, 1.5}, 1.5},
    {"listed in the same order", {3, 5, 2.5}, 2.5},
    {"numbers truncated", {3.9, 5.2, 0.75}, 0.75},
    {"first match wins", {1, 2, 4, 5, 3, 1.5, 3, 5, 2.5}, 1.5},
    {"no match", {3, 4, 1, 2, 5, 1}, 0.0},
};
INSTANTIATE_TEST_SUITE_P(Constraints, InsertSubseg, ::testing::ValuesIn(kBounds),
                         rowname<::testing::TestParamInfo<boundcase>>);

TEST(InsertSubseg, BoundaryEdgeNamesItsOnlySubface) {
  exactinit();
  builtmesh bm(sharededge({}));
  face s = subfaceat(bm, 3, 4, 5);  // edge 3-4 has no neighbour
  bm.m.insertsubseg(&s);
  face seg;
  qembramesh::ssubseg(s, seg);
  ASSERT_NE(seg.sh, bm.m.dummysh);
  EXPECT_EQ(qembramesh::shellword(seg.sh, 0).sh, s.sh);
}

// The square (0,0)-(2,2) in two subfaces; point 4 lies outside it.
TEST(FindDirectionSub, LineLeavingTheFacetIsAnInternalError) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {-1, 1, 0}};
  d.triangles = {{0, 1, 2}, {0, 2, 3}};
  builtmesh bm(d);
  double above[3] = {1, 1, 1};
  bm.m.abovepoint = above;
  face s = subfaceat(bm, 0, 1, 2);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.finddirectionsub(&s, bm.pts[4]); }, &out), 2);
  EXPECT_EQ(out.find("Internal error in finddirectionsub():  Unable to find a\n"
                     "  subface leading from 0 to 4.\n  Please report this bug"),
            0u)
      << out;
}

// A strip along 0-1-2 with apexes above: the segment 0-2 runs along two
// edges through the vertex 1.
TEST(ScoutSegmentSub, FollowsTheLineThroughAVertex) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0}};
  d.triangles = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  double above[3] = {2, 1, 1};
  m.abovepoint = above;
  face s = subfaceat(bm, 0, 1, 3);
  qembramesh::sprevedge(s);  // origin 3: the line from 0 must be found by turning
  qembramesh::sprevedge(s);
  qembramesh::sprevedge(s);
  ASSERT_TRUE(m.scoutsegmentsub(&s, bm.pts[2]));
  EXPECT_EQ(qembramesh::sdest(s), bm.pts[2]);
  EXPECT_EQ(m.subsegpool->livecount, 2);
  for (auto e : {std::array<int, 2>{0, 1}, std::array<int, 2>{1, 2}}) {
    face f = subfacewithedge(bm, e[0], e[1]), seg;
    qembramesh::ssubseg(f, seg);
    EXPECT_NE(seg.sh, m.dummysh);
  }
  EXPECT_EQ(checkshells(m), "");
}

// The segment 0-1 crosses the edges 3-2, 3-4 and 5-4; flips recover it.
TEST(ConstrainedEdge, FlipsTheCrossedEdgesAway) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {1, -1, 0}, {3, 1, 0}, {3, -1, 0}};
  d.triangles = {{0, 3, 2}, {2, 3, 4}, {3, 5, 4}, {4, 5, 1}};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  double above[3] = {2, 0.5, 1};
  m.abovepoint = above;
  face s = subfaceat(bm, 0, 3, 2);
  ASSERT_FALSE(m.scoutsegmentsub(&s, bm.pts[1]));
  EXPECT_EQ(qembramesh::sorg(s), bm.pts[0]);
  flipqueue q;
  m.constrainededge(&s, bm.pts[1], &q);
  face f = subfacewithedge(bm, 0, 1), seg;
  ASSERT_NE(f.sh, nullptr);
  qembramesh::ssubseg(f, seg);
  EXPECT_NE(seg.sh, m.dummysh);
  EXPECT_EQ(m.subsegpool->livecount, 1);
  EXPECT_GE(q.len(), 12);
  EXPECT_EQ(q.len() % 4, 0);  // four entries per flip
  EXPECT_EQ(checkshells(m), "");
  EXPECT_EQ(livesubfacelist(m).size(), 4u);
}

// A point above the facet that lies in its plane makes every side test
// zero: the recovery then walks in circles, and must stop with an internal
// error instead of running forever.
TEST(ConstrainedEdge, DegenerateAbovePointEndsInAnInternalError) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {1, -1, 0}, {3, 1, 0}, {3, -1, 0}};
  d.triangles = {{0, 3, 2}, {2, 3, 4}, {3, 5, 4}, {4, 5, 1}};
  builtmesh bm(d);
  double inplane[3] = {2, 0.5, 0};
  bm.m.abovepoint = inplane;
  qembramesh::face s = subfaceat(bm, 0, 3, 2);
  flipqueue q;
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.constrainededge(&s, bm.pts[1], &q); }, &out), 2);
  EXPECT_NE(out.find("Internal error in scoutsegmentsub():  A walk over the mesh does not end."),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
