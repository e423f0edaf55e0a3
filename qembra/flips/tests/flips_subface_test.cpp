// Flips with subfaces attached: the coplanar pair under a 2-2 or 4-4 flip,
// the subface edge flips themselves, and subfaces carried by 2-3 and 3-2
// flips.
#include <gtest/gtest.h>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;

// The pyramid (and its double) with the base pair abc, abd as subfaces,
// the square's border a-c-b-d-a as one segment, and optionally every hull
// face as a subface too, with segments on the side edges.
meshinput facetpyramid(bool mirror, bool hullsubfaces) {
  meshinput d = pyramid(mirror);
  d.triangles = {{0, 1, 2}, {1, 0, 3}};
  if (hullsubfaces) {
    for (const auto& t : hulltriangles(d)) {
      std::array<int, 3> k = t;
      std::sort(k.begin(), k.end());
      if (k != std::array<int, 3>{0, 1, 2} && k != std::array<int, 3>{0, 1, 3}) {
        d.triangles.push_back(t);
      }
    }
  }
  d.segments = {{0, 2, 1, 3, 0}};
  // Hull subfaces meeting without a segment would count as one facet.
  if (hullsubfaces) d.segments.insert(d.segments.end(), {{0, 4}, {1, 4}, {2, 4}, {3, 4}});
  return d;
}

struct pyramidcase {
  const char* name;
  bool mirror, hullsubfaces;
};
void PrintTo(const pyramidcase& c, std::ostream* os) { *os << c.name; }

class CoplanarPair : public ::testing::TestWithParam<pyramidcase> {};

TEST_P(CoplanarPair, SubfacesFlipWithTheTetrahedra) {
  exactinit();
  builtmesh bm(facetpyramid(GetParam().mirror, GetParam().hullsubfaces));
  qembramesh& m = bm.m;
  ASSERT_EQ(validate(m), "");
  canonical before = canonicalform(bm);
  triface t = facehandle(bm, 0, 1, 4, 2);
  ASSERT_EQ(m.categorizeface(t), GetParam().mirror ? qembramesh::T44 : qembramesh::T22);
  m.flip22(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  canonical after = canonicalform(bm);
  EXPECT_EQ(after.subfaces.count({0, 2, 3}), 1u);
  EXPECT_EQ(after.subfaces.count({1, 2, 3}), 1u);
  EXPECT_EQ(after.subfaces.count({0, 1, 2}), 0u);
  // Each border subsegment links to the subface that now holds its edge.
  for (qembramesh::shellface seg : bm.subsegs[0]) {
    face s = qembramesh::shellword(seg, 0);
    ASSERT_FALSE(qembramesh::isdeadshell(s.sh));
    face back;
    qembramesh::ssubseg(s, back);
    EXPECT_EQ(back.sh, seg);
  }
  m.flip22(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(canonicalform(bm), before);
}

const pyramidcase kPyramids[] = {
    {"T22 base pair", false, false},
    {"T22 with every hull face a subface", false, true},
    {"T44 facet inside", true, false},
};
INSTANTIATE_TEST_SUITE_P(Pyramids, CoplanarPair, ::testing::ValuesIn(kPyramids),
                         rowname<::testing::TestParamInfo<pyramidcase>>);

face basesubface(builtmesh& bm) {
  face s = {bm.subfaces[0], 0};
  bm.m.findedge(&s, bm.pts[0], bm.pts[1]);
  return s;
}

// flip22sub always queues four entries; those of segment edges without
// another subface are empty entries the consumer skips.
TEST(Flip22Sub, QueuesFourEntriesAndSwapsBack) {
  exactinit();
  builtmesh bm(facetpyramid(false, false));
  qembramesh& m = bm.m;
  face s = basesubface(bm);
  flipqueue q;
  m.flip22sub(&s, &q);
  EXPECT_EQ(q.len(), 4);
  int empty = 0;
  while (!q.empty()) {
    auto* b = static_cast<qembramesh::badface*>(q.pop());
    if (b->ss.sh == m.dummysh && b->forg == nullptr && b->fdest == nullptr) empty++;
  }
  EXPECT_EQ(empty, 4);
  // The handle's record now reads (d, c, a).
  EXPECT_EQ(pos(bm, qembramesh::sorg(s)), 3);
  EXPECT_EQ(pos(bm, qembramesh::sdest(s)), 2);
  EXPECT_EQ(pos(bm, qembramesh::sapex(s)), 0);
  // Flipping the edge dc again restores the triangles, records exchanged.
  m.flip22sub(&s, nullptr);
  std::set<std::array<int, 3>> tri;
  for (qembramesh::shellface sh : bm.subfaces) {
    std::array<int, 3> k = {pos(bm, sh[3]), pos(bm, sh[4]), pos(bm, sh[5])};
    std::sort(k.begin(), k.end());
    tri.insert(k);
  }
  EXPECT_EQ(tri, (std::set<std::array<int, 3>>{{0, 1, 2}, {0, 1, 3}}));
}

TEST(FlipEdgeRecursive, ConvexQuadrilateralFlipsOnce) {
  exactinit();
  builtmesh bm(facetpyramid(false, false));
  qembramesh& m = bm.m;
  m.abovepoint = bm.pts[4];
  face s = basesubface(bm);
  qembramesh::point c = qembramesh::sapex(s);
  m.flipedgerecursive(&s, nullptr);
  EXPECT_EQ(qembramesh::sorg(s), c);
  EXPECT_EQ(pos(bm, qembramesh::sdest(s)), 5 - pos(bm, c));
}

// Subfaces on the outer faces move with a 2-3 flip and back with the 3-2
// flip, word for word.
TEST(Flip23, SubfacesOnTheOuterFacesComeBack) {
  exactinit();
  meshinput in = twotets();
  in.triangles = hulltriangles(in);
  // Every hull edge a segment: the hull faces are facets of their own.
  in.segments = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4}};
  builtmesh bm(in);
  qembramesh& m = bm.m;
  ASSERT_EQ(validate(m), "");
  snapshot before = takesnapshot(m);
  triface t = {bm.tets[0], 0, 0};
  ASSERT_EQ(m.categorizeface(t), qembramesh::T23);
  m.flip23(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  m.flip32(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(takesnapshot(m), before);
}


// A segment on the diagonal ab forbids the flip that would remove it.
TEST(FaceClassify, SegmentOnTheEdgeForbidsTheFlip) {
  exactinit();
  meshinput in = facetpyramid(false, false);
  in.segments.push_back({0, 1});
  builtmesh bm(in);
  triface t = facehandle(bm, 0, 1, 4, 2);
  EXPECT_EQ(bm.m.categorizeface(t), qembramesh::FORBIDDENEDGE);
  int o = pos(bm, qembramesh::org(t)), d = pos(bm, qembramesh::dest(t));
  EXPECT_EQ(o + d, 1);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
