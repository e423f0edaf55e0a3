// A facet meshed by the surface operations alone: points by subface and
// edge splits and by fans outside the hull, an edge-flip pass, segments by
// scouting and constrained flips, then the carving of the exterior and a
// hole. Also the carving on its own, on small facets.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::point point;

// An L (a bottom arm 6 x 0.5, a left arm 3 x 5.5) with the square hole
// (1, 1)-(2, 2). The reflex corner 6 = (3, 0.5) is so shallow that the
// Delaunay edges from the bottom arm cross the segment 6-5: it is missing
// before recovery. Point 3 lies on the first triangle's edge 0-1, points 4
// and 5 outside its hull, the rest inside.
meshinput lfacet() {
  meshinput d;
  d.points = {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {3, 0, 0},   {6, 0.5, 0}, {3, 6, 0},
              {3, 0.5, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
  d.triangles = {{0, 1, 2}};
  return d;
}
const std::array<int, 2> kSegments[] = {{0, 3}, {3, 1},  {1, 4},  {4, 6}, {6, 5}, {5, 2},
                                        {2, 0}, {7, 8}, {8, 9}, {9, 10}, {10, 7}};

struct insertions {
  int onface = 0, onedge = 0, outside = 0;
};

TEST(FacetDriver, MeshesTheLShapedFacetWithItsHole) {
  exactinit();
  builtmesh bm(lfacet());
  qembramesh& m = bm.m;
  double above[3] = {2, 2, 1};
  m.abovepoint = above;
  m.dummysh[0] = qembramesh::encode(bm.subfaces[0], 0);
  flipqueue q;

  insertions k;
  for (int i = 3; i < (int)bm.pts.size(); i++) {
    point p = bm.pts[i];
    face s = {m.dummysh, 0};
    switch (m.locatesub(p, &s, 0, 0.0)) {
      case qembramesh::ONFACE:
        m.splitsubface(p, &s, &q);
        k.onface++;
        break;
      case qembramesh::ONEDGE:
        m.splitsubedge(p, &s, &q);
        k.onedge++;
        break;
      case qembramesh::OUTSIDE:
        m.collectvisiblesubs(1, p, &s, &q);
        k.outside++;
        break;
      default:
        FAIL() << "point " << i << " located on a vertex";
    }
    ASSERT_TRUE(edgeflippass(m, q));
    ASSERT_EQ(checkshells(m), "") << "after point " << i;
  }
  EXPECT_EQ(k.onedge, 2);  // 3 on a boundary edge, a hole corner on an inner one
  EXPECT_EQ(k.outside, 2);
  EXPECT_EQ(k.onface, 4);
  // 11 points, 6 of them on the hull: 2 * 11 - 6 - 2 triangles.
  EXPECT_EQ(livesubfacelist(m).size(), 14u);
  EXPECT_EQ(locallydelaunay(bm.m), "");
  ASSERT_EQ(subfacewithedge(bm, 6, 5).sh, nullptr) << "the fixture must miss a segment";

  int constrained = 0;
  for (const auto& sg : kSegments) {
    face s = {m.dummysh, 0};
    ASSERT_EQ(m.locatesub(bm.pts[sg[0]], &s, 0, 0.0), qembramesh::ONVERTEX);
    ASSERT_EQ(qembramesh::sorg(s), bm.pts[sg[0]]);
    if (!m.scoutsegmentsub(&s, bm.pts[sg[1]])) {
      m.constrainededge(&s, bm.pts[sg[1]], &q);
      constrained++;
    }
    ASSERT_TRUE(edgeflippass(m, q));
    ASSERT_EQ(checkshells(m), "") << "after segment " << sg[0] << "-" << sg[1];
  }
  EXPECT_GE(constrained, 1);
  EXPECT_EQ(livesubseglist(m).size(), 11u);

  qembramesh::memorypool viri((int)sizeof(qembramesh::shellface), 1024, WORD_POINTER, 0);
  double hole[3] = {1.5, 1.5, 0};
  m.carveholessub(1, hole, &viri);
  EXPECT_EQ(viri.livecount, 0);
  ASSERT_EQ(checkshells(m), "");

  // Euler: 11 boundary vertices and one hole give 11 + 2 - 2 triangles,
  // covering 19.5 - 1 exactly, all of one orientation.
  std::vector<qembramesh::shellface> kept = livesubfacelist(m);
  EXPECT_EQ(kept.size(), 11u);
  double sum = 0.0;
  int positive = 0;
  for (qembramesh::shellface sh : kept) {
    double a2 = area2(sh[3], sh[4], sh[5]);
    sum += a2;
    positive += a2 > 0.0;
  }
  EXPECT_TRUE(positive == 0 || positive == (int)kept.size());
  EXPECT_EQ(std::fabs(sum), 37.0);
  for (const auto& sg : kSegments) {
    face s = subfacewithedge(bm, sg[0], sg[1]), seg;
    ASSERT_NE(s.sh, nullptr) << sg[0] << "-" << sg[1];
    qembramesh::ssubseg(s, seg);
    EXPECT_NE(seg.sh, m.dummysh) << sg[0] << "-" << sg[1];
  }
  EXPECT_EQ(livesubseglist(m).size(), 11u);
  qembramesh::shellface start = qembramesh::decodeptr(m.dummysh[0]);
  ASSERT_NE(start, m.dummysh);
  EXPECT_FALSE(qembramesh::isdeadshell(start));
}

// Carving small facets: the square (0,0)-(2,2) cut by its diagonal 0-2
// into the subfaces (0, 1, 2) and (0, 2, 3).
struct carvecase {
  const char* name;
  std::vector<std::vector<int>> segments;
  std::vector<double> holes;
  size_t keptsubfaces, keptsubsegs;
  int diagonalside;  // apex of the subface the diagonal's subsegment names, -1 none
};
void PrintTo(const carvecase& c, std::ostream* os) { *os << c.name; }

class FacetCarving : public ::testing::TestWithParam<carvecase> {};

TEST_P(FacetCarving, KeepsWhatSegmentsEnclose) {
  exactinit();
  const carvecase& c = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  d.triangles = {{0, 1, 2}, {0, 2, 3}};
  d.segments = c.segments;
  builtmesh bm(d);
  qembramesh& m = bm.m;
  double above[3] = {1, 1, 1};
  m.abovepoint = above;
  m.dummysh[0] = qembramesh::encode(bm.subfaces[0], 0);  // the hull edge 0-1
  qembramesh::memorypool viri((int)sizeof(qembramesh::shellface), 1024, WORD_POINTER, 0);
  std::vector<double> holes = c.holes;
  m.carveholessub((int)holes.size() / 3, holes.data(), &viri);
  EXPECT_EQ(checkshells(m), "");
  EXPECT_EQ(livesubfacelist(m).size(), c.keptsubfaces);
  EXPECT_EQ(livesubseglist(m).size(), c.keptsubsegs);
  qembramesh::shellface start = qembramesh::decodeptr(m.dummysh[0]);
  if (c.keptsubfaces == 0) {
    EXPECT_EQ(start, m.dummysh);
  } else {
    EXPECT_FALSE(qembramesh::isdeadshell(start));
  }
  if (c.diagonalside >= 0) {
    face diag = subfacewithedge(bm, 0, 2), seg;
    ASSERT_NE(diag.sh, nullptr);
    qembramesh::ssubseg(diag, seg);
    ASSERT_NE(seg.sh, m.dummysh);
    face owner = qembramesh::shellword(seg.sh, 0);
    ASSERT_FALSE(qembramesh::isdeadshell(owner.sh));
    EXPECT_EQ(pos(bm, qembramesh::sapex(owner)), c.diagonalside);
  }
}

const carvecase kCarving[] = {
    {"every hull edge a segment keeps both", {{0, 1, 2, 3, 0}}, {}, 2, 4, -1},
    {"no segment removes everything", {}, {}, 0, 0, -1},
    {"the diagonal keeps its protected side", {{0, 1, 2, 0}}, {}, 1, 3, 1},
    {"a hole point removes its subface", {{0, 1, 2, 3, 0}, {0, 2}}, {0.5, 1.5, 0}, 1, 3, 1},
    {"a hole point outside the box does nothing", {{0, 1, 2, 3, 0}}, {5, 5, 0}, 2, 4, -1},
    {"a hole point on the diagonal removes one side",
     {{0, 1, 2, 3, 0}, {0, 2}},
     {1, 1, 0},
     1,
     3,
     -2},
    {"two hole points remove both sides and the diagonal",
     {{0, 1, 2, 3, 0}, {0, 2}},
     {0.5, 1.5, 0, 1.5, 0.5, 0},
     0,
     0,
     -1},
};
INSTANTIATE_TEST_SUITE_P(Squares, FacetCarving, ::testing::ValuesIn(kCarving),
                         rowname<::testing::TestParamInfo<carvecase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
