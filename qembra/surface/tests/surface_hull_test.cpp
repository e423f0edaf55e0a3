// Insertion outside the hull: in the volume, a table of points that see
// one, two or three hull faces of a tetrahedron or lie in the plane of a
// neighbouring one; in a facet, the fan of new subfaces.
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::triface triface;

struct hullcase {
  const char* name;
  std::array<double, 3> p;
  long tets, hull;
  int covered, glued;  // queue entries with p opposite, and the others
};
void PrintTo(const hullcase& c, std::ostream* os) { *os << c.name; }

class HullInsertion : public ::testing::TestWithParam<hullcase> {};

// Every hull face has all points on its inner side (or on its plane).
std::string convex(builtmesh& bm) {
  qembramesh& m = bm.m;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface f = {t, loc, 0}, n;
      qembramesh::tetneighbor(f, n);
      if (n.tet != m.dummytet) continue;
      for (qembramesh::point p : bm.pts) {
        if (orientation(qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f), p) > 0.0) {
          return "a point lies beyond a hull face";
        }
      }
    }
  }
  return "";
}

TEST_P(HullInsertion, CoversTheVisibleFaces) {
  exactinit();
  const hullcase& c = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, c.p};
  d.tets = {{0, 1, 2, 3}};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  ASSERT_EQ(m.hullfacecount, 4);
  triface g = facehandle(bm, 0, 1, 2, 3);  // the face z = 0, seen by every row
  flipqueue q;
  m.inserthullsite(bm.pts[4], &g, &q);
  EXPECT_EQ(g.ver & 1, 1);
  EXPECT_EQ(validate(m), "");  // hull count, gluing, orientation
  EXPECT_EQ(convex(bm), "");
  EXPECT_EQ(m.tetpool->livecount, c.tets);
  EXPECT_EQ(m.hullfacecount, c.hull);
  int covered = 0, others = 0;
  for (const auto& e : drainfaces(bm, q)) {
    if (e[3] == 4) {
      covered++;
      // A covered face is an old face: p is none of its corners.
      EXPECT_TRUE(e[0] != 4 && e[1] != 4 && e[2] != 4);
    } else {
      others++;
      EXPECT_TRUE(e[0] == 4 || e[1] == 4 || e[2] == 4);  // a glued new face
    }
  }
  EXPECT_EQ(covered, c.covered);
  EXPECT_EQ(others, c.glued);
}

const hullcase kHull[] = {
    {"one visible face", {0.2, 0.2, -1}, 2, 6, 1, 0},
    {"two visible faces", {-1, 0.25, -1}, 3, 6, 2, 0},
    {"three visible faces around a vertex", {-1, -1, -1}, 4, 4, 3, 1},
    {"a neighbour in the point's plane stays", {0, 0.25, -1}, 2, 6, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Tetrahedron, HullInsertion, ::testing::ValuesIn(kHull),
                         rowname<::testing::TestParamInfo<hullcase>>);

// In a facet: the triangle (0, 1, 2) and the subface beyond 1-2 already
// there; a point beyond the boundary edges it sees gets a fan.
struct fancase {
  const char* name;
  std::array<double, 3> p;
  long made;
  std::vector<std::array<int, 2>> queue;
};
void PrintTo(const fancase& c, std::ostream* os) { *os << c.name; }

class FacetFan : public ::testing::TestWithParam<fancase> {};

TEST_P(FacetFan, CoversTheVisibleBoundaryEdges) {
  exactinit();
  const fancase& c = GetParam();
  meshinput d;
  // 0-1-3-2 a convex quadrilateral in two subfaces; point 4 outside.
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, c.p};
  d.triangles = {{0, 1, 2}, {1, 3, 2}};
  builtmesh bm(d);
  qembramesh& m = bm.m;
  double above[3] = {1, 1, 1};
  m.abovepoint = above;
  const long before = m.subfacepool->livecount;
  face e = subfaceat(bm, 0, 1, 2);  // the boundary edge 0-1
  flipqueue q;
  m.collectvisiblesubs(7, bm.pts[4], &e, &q);
  EXPECT_EQ(e.shver & 1, 0);
  EXPECT_EQ(checkshells(m), "");
  EXPECT_EQ(m.subfacepool->livecount - before, c.made);
  EXPECT_EQ(drainedges(bm, q), c.queue);
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    if (sh[3] == bm.pts[4] || sh[4] == bm.pts[4] || sh[5] == bm.pts[4]) {
      EXPECT_EQ(m.shellmark({sh, 0}), 7);
    }
  }
  // dummysh's link 0 is a boundary edge of the fan, from p to a corner.
  face start = qembramesh::shellword(m.dummysh, 0), n;
  EXPECT_EQ(qembramesh::sorg(start), bm.pts[4]);
  qembramesh::sneighbor(start, n);
  EXPECT_EQ(n.sh, m.dummysh);
}

const fancase kFans[] = {
    {"beyond one edge", {2, -1, 0}, 1, {{0, 1}}},
    // Sees 0-1 and, around 1, the edge 1-3.
    {"beyond two edges", {6, -1, 0}, 2, {{0, 1}, {1, 3}}},
    // In line with 1-3: the fan stops there.
    {"in line with the next edge", {4, -1, 0}, 1, {{0, 1}}},
    // Sees 0-1 and, around 0, the edge 2-0.
    {"beyond the edge before", {-1, -1, 0}, 2, {{0, 1}, {2, 0}}},
};
INSTANTIATE_TEST_SUITE_P(Facet, FacetFan, ::testing::ValuesIn(kFans),
                         rowname<::testing::TestParamInfo<fancase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
