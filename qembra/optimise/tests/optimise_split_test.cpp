// Splitting a sliver: on the segment along its edge opposite the bad one,
// at its centroid when -Y keeps segments whole, and a refused centroid
// point leaving the mesh and the point pool exactly as they were.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::triface triface;
typedef qembramesh::point point;

meshinput sevenring(const char* switches) {
  meshinput d = ringmesh({0, 170, 210, 240, 270, 300, 330}, 1, 1);
  d.switches = switches;
  return d;
}

// One flat tetrahedron alone, all four faces on the hull; its diagonals
// 0-1 and 2-3 carry no segment.
meshinput flatalone() {
  meshinput d;
  d.switches = "p";
  d.points = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0.05}, {0, 1, 0.05}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = hulltriangles(d);
  return d;
}

struct splitcase {
  const char* name;
  std::function<meshinput()> input;
  int p, q, r;  // the sliver's bad edge p-q, in the tetrahedron holding r
  bool split;
  qembramesh::pointkind type;  // of the new point
  int subsegments;             // added
};
void PrintTo(const splitcase& c, std::ostream* os) { *os << c.name; }

const splitcase splitcases[] = {
    // The ring's edge 2-3 is opposite the bad edge 0-1 and lies on the
    // ring's segment.
    {"on_the_segment", [] { return sevenring("p"); }, 0, 1, 2, true, qembramesh::SEGSTEINERPOINT,
     1},
    {"at_the_centroid_with_Y", [] { return sevenring("pY"); }, 0, 1, 2, true,
     qembramesh::VOLUMEPOINT, 0},
    // No place inside the lone sliver makes four tetrahedra that are all
    // less flat than itself.
    {"refused_at_the_centroid", flatalone, 0, 1, 2, false, qembramesh::VOLUMEPOINT, 0},
};

point newpoint(builtmesh& bm) {
  bm.m.pointpool->traversalinit();
  while (point p = bm.m.pointtraverse()) {
    if (bm.position(p) < 0) return p;
  }
  return nullptr;
}

class OptimiseSplitSliverTest : public ::testing::TestWithParam<splitcase> {};

TEST_P(OptimiseSplitSliverTest, SplitOrLeftAsItWas) {
  const splitcase& c = GetParam();
  exactinit();
  builtmesh bm(c.input());
  bm.b.verbose = 2;
  sliverpool slivers(bm.m);
  bm.m.cosmaxdihed = std::cos(165 * M_PI / 180.0);
  badface rec = sliverat(bm, c.p, c.q, c.r);
  ASSERT_GT(std::acos(rec.key) * 180 / M_PI, 165.0);
  const std::string before = livedump(bm.m);
  const long points = bm.m.pointpool->livecount, subsegs = bm.m.subsegpool->livecount;
  qembramesh::list tets((int)sizeof(triface), nullptr, 256, 128);
  qembramesh::list ceil((int)sizeof(triface), nullptr, 256, 128);
  bool split = false;
  std::string out;
  ASSERT_EQ(thrown([&] { split = bm.m.splitsliver(&rec, &tets, &ceil); }, &out), 0) << out;
  ASSERT_EQ(split, c.split) << out;
  EXPECT_EQ(tets.len(), 0);
  EXPECT_EQ(ceil.len(), 0);
  // A split destroys the sliver; a refusal leaves it standing.
  EXPECT_EQ(bm.m.slivercurrent(&rec), !c.split);
  if (!c.split) {
    EXPECT_EQ(bm.m.pointpool->livecount, points);
    EXPECT_EQ(livedump(bm.m), before);
    EXPECT_EQ(newpoint(bm), nullptr);
    return;
  }
  EXPECT_EQ(bm.m.pointpool->livecount, points + 1);
  EXPECT_EQ(bm.m.subsegpool->livecount, subsegs + c.subsegments);
  const point p = newpoint(bm);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(bm.m.pointtype(p), c.type);
  expectconsistent(bm.m);
  // Every tetrahedron left too flat waits in the pool again.
  for (badface* b : slivers.records()) EXPECT_TRUE(bm.m.slivercurrent(b));
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseSplitSliverTest, ::testing::ValuesIn(splitcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
