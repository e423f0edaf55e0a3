// The tests that queue bad tetrahedra: ill tetrahedra recorded at the edge
// opposite the shared one, every edge above the dihedral bound recorded
// with its own key, the walk over all tetrahedra, and stale records.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::triface triface;

struct illcase {
  const char* name;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::vector<int>> segments;
  bool ill;
  std::set<int> edge;  // the recorded edge (positions)
};
void PrintTo(const illcase& c, std::ostream* os) { *os << c.name; }

const illcase illcases[] = {
    {"two_subfaces_without_segment", {{0, 1, 2}, {0, 1, 3}}, {}, true, {2, 3}},
    {"two_subfaces_at_a_segment", {{0, 1, 2}, {0, 1, 3}}, {{0, 1}}, false, {}},
    {"segment_elsewhere", {{0, 2, 3}, {1, 2, 3}}, {{0, 2}}, true, {0, 1}},
    {"one_subface", {{0, 1, 2}}, {}, false, {}},
    {"no_subface", {}, {}, false, {}},
};

class OptimiseIllTest : public ::testing::TestWithParam<illcase> {};

TEST_P(OptimiseIllTest, RecordedAtTheOppositeEdge) {
  const illcase& c = GetParam();
  exactinit();
  meshinput d;
  d.switches = "p";
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.triangles = c.triangles;
  d.segments = c.segments;
  // A tetrahedron without subfaces has no shell words to read.
  if (c.triangles.empty()) d.switches = "";
  builtmesh bm(d);
  sliverpool slivers(bm.m);
  triface t{bm.tets[0], 0, 0};
  ASSERT_EQ(bm.m.checktet4ill(&t, false), c.ill);
  EXPECT_TRUE(slivers.records().empty());
  if (!c.ill) return;
  EXPECT_EQ((std::set<int>{bm.position(qembramesh::org(t)), bm.position(qembramesh::dest(t))}),
            c.edge);
  triface q{bm.tets[0], 3, 5};
  ASSERT_TRUE(bm.m.checktet4ill(&q, true));
  auto recs = slivers.records();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0]->key, -1.0);
  EXPECT_EQ((std::set<int>{bm.position(recs[0]->forg), bm.position(recs[0]->fdest)}), c.edge);
  // The shared edge runs from the apex to the opposite corner.
  std::set<int> shared{bm.position(recs[0]->fapex), bm.position(recs[0]->foppo)};
  for (int p : c.edge) EXPECT_EQ(shared.count(p), 0u);
  EXPECT_TRUE(bm.m.slivercurrent(recs[0]));
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseIllTest, ::testing::ValuesIn(illcases));

struct optcase {
  const char* name;
  std::array<double, 3> fourth;  // the corner over the triangle (0,0,0) (1,0,0) (0,1,0)
  double bound;                  // degrees
  int records;
};
void PrintTo(const optcase& c, std::ostream* os) { *os << c.name; }

const optcase optcases[] = {
    {"corner_tetrahedron", {0, 0, 1}, 165, 0},
    {"cap_over_the_centroid", {1.0 / 3, 1.0 / 3, 0.01}, 165, 3},
    {"cap_with_a_looser_bound", {1.0 / 3, 1.0 / 3, 0.01}, 179.5, 0},
    {"sliver_over_the_hypotenuse", {0.6, 0.6, 0.01}, 165, 2},
    {"right_angles_at_a_tight_bound", {0, 0, 1}, 80, 3},
};

class OptimiseDihedralTest : public ::testing::TestWithParam<optcase> {};

// Every edge above the bound is recorded once, at that edge, with the
// cosine of its own angle; none below it is.
TEST_P(OptimiseDihedralTest, OneRecordPerBadEdge) {
  const optcase& c = GetParam();
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, c.fourth};
  d.tets = {{0, 1, 2, 3}};
  builtmesh bm(d);
  bm.m.cosmaxdihed = std::cos(c.bound * M_PI / 180.0);
  sliverpool slivers(bm.m);
  triface t{bm.tets[0], 0, 0};
  EXPECT_EQ(bm.m.checktet4opt(&t, false), c.records > 0);
  EXPECT_TRUE(slivers.records().empty());
  bm.m.checktet4opt(&t, true);
  auto recs = slivers.records();
  ASSERT_EQ((int)recs.size(), c.records);
  std::set<std::set<int>> edges;
  for (badface* b : recs) {
    double angle = dihedralangle(b->forg, b->fdest, b->fapex, b->foppo);
    EXPECT_GT(angle, c.bound);
    EXPECT_NEAR(std::acos(b->key) * 180.0 / M_PI, angle, 1e-6);
    edges.insert({bm.position(b->forg), bm.position(b->fdest)});
    EXPECT_TRUE(bm.m.slivercurrent(b));
  }
  EXPECT_EQ((int)edges.size(), c.records);
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseDihedralTest, ::testing::ValuesIn(optcases));

// tallslivers tests every live tetrahedron with the test of its mode; a
// record goes stale when its tetrahedron is freed or its corners change.
TEST(OptimiseTally, EveryTetrahedronOnceAndStaleRecords) {
  exactinit();
  meshinput d = ringmesh({0, 170, 265}, 1, 1);
  builtmesh bm(d);
  bm.m.cosmaxdihed = std::cos(165 * M_PI / 180.0);
  sliverpool slivers(bm.m);
  bm.m.tallslivers(true);
  auto recs = slivers.records();
  ASSERT_FALSE(recs.empty());
  for (badface* b : recs) {
    EXPECT_GT(dihedralangle(b->forg, b->fdest, b->fapex, b->foppo), 165.0);
  }
  // The hull faces of the ring meet at its segment: none is ill.
  sliverpool ill(bm.m);
  bm.m.tallslivers(false);
  EXPECT_TRUE(ill.records().empty());

  badface b = *recs[0];
  EXPECT_TRUE(bm.m.slivercurrent(&b));
  std::swap(b.forg, b.fdest);
  EXPECT_FALSE(bm.m.slivercurrent(&b));
  std::swap(b.forg, b.fdest);
  bm.m.tetrahedrondealloc(b.tt.tet);
  EXPECT_FALSE(bm.m.slivercurrent(&b));
  b.tt.tet = nullptr;
  EXPECT_FALSE(bm.m.slivercurrent(&b));
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
