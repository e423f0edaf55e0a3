// Repair and smoothing on small meshes: a flat tetrahedron inside the mesh
// and an ill one folded over two subfaces of a facet are flipped away, a
// sliver is flipped away only when the flip makes no worse one and loses
// no subface, else stripped off the hull; the mesh stays sound with its
// exact volume, and the -V lines say what was done.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <ostream>
#include <string>

#include "qembra141/cavity/tests/cavity_fixture.h"
#include "qembra141/tests/meshbuilder.h"
#include "vxtest/exactsigns.h"

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
typedef qembramesh Q;

// The square pyramid over (0,0,0)-(1,1,0) with its base split along the
// diagonal 0-2, and below it the tetrahedron 0 1 2 3, flat once point 3 is
// moved into the base plane; subfaces on its two hull faces, which meet at
// edge 1-3. (The builder takes no flat tetrahedron.)
meshinput flatpyramid() {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, -0.5}, {0.5, 0.5, 1}};
  d.tets = {{0, 1, 2, 4}, {0, 2, 3, 4}, {0, 1, 2, 3}};
  d.triangles = {{0, 1, 3}, {1, 2, 3}};
  return d;
}

// Three tetrahedra around the edge a b (points 0, 1) that crosses the
// triangle c d u (points 2, 3, 4): a b c d is flattened at its edge a b,
// the others are not. `h` is the height of a and -h that of b.
meshinput bipyramid(double h, bool subfaces) {
  meshinput d;
  d.points = {{0.48, 0.48, h}, {0.48, 0.48, -h}, {1, 0, 0}, {0, 1, 0}, {-1, -1, 0}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 3, 4}, {0, 1, 4, 2}};
  if (subfaces) d.triangles = {{0, 1, 2}, {0, 1, 3}};
  return d;
}

// The exact volume; `faults` are those the fixture has from the start.
mpq_class soundvolume(builtmesh& bm, const std::string& faults = "") {
  mpq_class volume;
  EXPECT_EQ(testing_mesh::audit(bm.m, &volume), faults);
  return volume;
}

// Six times the signed volume of a b c d, exactly: the determinant of
// (b - a, c - a, d - a).
mpq_class volume6(const double* a, const double* b, const double* c, const double* d) {
  return -vxtest::volume6(a, b, c, d);
}

// Whether some live tetrahedron has exactly these four corners.
bool hastet(builtmesh& bm, std::initializer_list<int> corners) {
  for (Q::tetrahedron t : testing_mesh::livetets(bm.m)) {
    int found = 0;
    for (int c : corners)
      for (int i = 0; i < 4; i++) found += Q::tetcorner(t, i) == bm.pts[c];
    if (found == 4) return true;
  }
  return false;
}

// Whether the subface with these corners is bonded to a tetrahedron that
// has them as a face.
bool subfaceon(builtmesh& bm, int a, int b, int c) {
  for (Q::shellface s : testing_mesh::liveshells(bm.m, bm.m.subfacepool)) {
    int found = 0;
    for (int p : {a, b, c})
      for (int i = 3; i < 6; i++) found += s[i] == bm.pts[p];
    if (found != 3) continue;
    Q::face f = {s, 0};
    Q::triface t;
    Q::stpivot(f, t);
    if (t.tet == bm.m.dummytet) {
      Q::sesym(f);
      Q::stpivot(f, t);
    }
    return t.tet != bm.m.dummytet && t.tet[4] != nullptr;
  }
  return false;
}

// Its diagonal 0-2 has three tetrahedra around it and crosses the plane of
// 1, 3 and the apex: the 3-2 flip removes it, and the hull subfaces stay.
TEST(RepairMesh, FlatTetrahedronInsideIsFlippedAway) {
  meshinput d = flatpyramid();
  d.switches = "rV";
  builtmesh bm(d);
  bm.pts[3][2] = 0.0;
  mpq_class before;
  testing_mesh::audit(bm.m, &before);
  std::string out;
  ASSERT_EQ(testing_mesh::thrown([&] { bm.m.repairmesh(); }, &out), 0) << out;
  EXPECT_EQ(out, "Repairing mesh.\n  1 tets are flipped away.\n");
  // The two subfaces alone make an open facet.
  std::string open;
  for (int i = 0; i < 4; i++) open += "subface edge without neighbour\n";
  EXPECT_EQ(soundvolume(bm, open), before);
  EXPECT_EQ(bm.m.tetpool->livecount, 2);
  EXPECT_FALSE(hastet(bm, {0, 1, 2, 3}));
  EXPECT_TRUE(hastet(bm, {0, 1, 3, 4}));
  EXPECT_TRUE(hastet(bm, {1, 2, 3, 4}));
  EXPECT_TRUE(subfaceon(bm, 0, 1, 3));
  EXPECT_TRUE(subfaceon(bm, 1, 2, 3));
  EXPECT_EQ(bm.m.hullfacecount, 6);
}

TEST(RepairMesh, IllTetrahedronIsFlippedAwayAndItsSubfacesMove) {
  meshinput d = bipyramid(0.05, true);
  d.switches = "rVV";
  builtmesh bm(d);
  // The facet of the two subfaces ends at their outer edges.
  std::string open;
  for (int i = 0; i < 4; i++) open += "subface edge without neighbour\n";
  const mpq_class before = soundvolume(bm, open);
  std::string out;
  ASSERT_EQ(testing_mesh::thrown([&] { bm.m.repairmesh(); }, &out), 0) << out;
  EXPECT_EQ(out.rfind("Repairing mesh.\n    Repair tet (", 0), 0u) << out;
  EXPECT_EQ(testing_mesh::occurrences(out, "Repair tet"), 1) << out;
  const std::string tail = ").\n  1 tets are flipped away.\n";
  ASSERT_GT(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
  EXPECT_EQ(soundvolume(bm, open), before);
  EXPECT_TRUE(hastet(bm, {2, 3, 4, 0}));
  EXPECT_TRUE(hastet(bm, {2, 3, 4, 1}));
  EXPECT_TRUE(subfaceon(bm, 0, 2, 3));
  EXPECT_TRUE(subfaceon(bm, 1, 2, 3));
  for (Q::tetrahedron t : testing_mesh::livetets(bm.m)) {
    Q::triface h = {t, 0, 0};
    EXPECT_FALSE(bm.m.checktet4ill(&h, false));
  }
}

struct slotcase {
  const char* name;
  std::array<int, 4> corners;  // the sliver's points in slot order
};
void PrintTo(const slotcase& c, std::ostream* os) { *os << c.name; }

// The worst edge a b (points 0, 1) in each of the six slot pairs.
const slotcase slotcases[] = {
    {"slots_0_1", {{0, 1, 2, 3}}}, {"slots_2_3", {{2, 3, 0, 1}}}, {"slots_3_1", {{2, 1, 3, 0}}},
    {"slots_1_2", {{3, 0, 1, 2}}}, {"slots_0_3", {{0, 2, 3, 1}}}, {"slots_2_0", {{1, 3, 0, 2}}},
};

class SliverTest : public ::testing::TestWithParam<slotcase> {};

// The entry is turned to the edge of the largest angle, whatever its
// slots, with that angle's cosine as key and its corners recorded.
TEST_P(SliverTest, EntryHoldsTheEdgeOfTheLargestAngle) {
  meshinput d = bipyramid(0.05, false);
  d.tets[0] = GetParam().corners;
  d.switches = "rqVVVs170";
  builtmesh bm(d);
  bm.m.maxdihedcos = std::cos(170.0 / 180.0 * M_PI);
  // The pool belongs to the stage that makes it; here to the test.
  const std::unique_ptr<Q::memorypool> pool(
      new Q::memorypool((int)sizeof(Q::badface), 8188, WORD_POINTER, 8));
  bm.m.badtetpool = pool.get();
  Q::triface t = {bm.tets[0], 0, 0};
  std::string out;
  bool found = false;
  testing_mesh::thrown([&] { found = bm.m.checktet4sliver(&t, false, true); }, &out);
  ASSERT_TRUE(found);
  bm.m.badtetpool->traversalinit();
  Q::badface* b = bm.m.badfacetraverse(bm.m.badtetpool);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::set<Q::point>({b->forg, b->fdest}), std::set<Q::point>({bm.pts[0], bm.pts[1]}));
  EXPECT_EQ(b->forg, Q::org(b->tt));
  EXPECT_EQ(b->foppo, Q::oppo(b->tt));
  EXPECT_NEAR(std::acos(b->key) * 180.0 / M_PI, 175.419, 1e-3);
  EXPECT_EQ(out.rfind("    Queueing sliver: (", 0), 0u) << out;
  EXPECT_NE(out.find("), maxdihed 175.4"), std::string::npos) << out;
  // The flat test does not take it.
  EXPECT_FALSE(bm.m.checktet4sliver(&t, true, false));
}

INSTANTIATE_TEST_SUITE_P(Slots, SliverTest, ::testing::ValuesIn(slotcases));

struct slivercase {
  const char* name;
  double height;
  const char* switches;
  const char* printed;  // the whole output
  bool flipped;
  bool stripped;  // off the hull, with its volume
  bool hullsubfaces;  // subfaces on the two hull faces at the opposite edge
  bool edgesubface = false;  // a subface on one of the sliver's faces at its edge a b
};
void PrintTo(const slivercase& c, std::ostream* os) { *os << c.name; }

const slivercase slivercases[] = {
    // The new tetrahedra reach 171.8 degrees, below the bound: flipped.
    {"flip_improves", 0.05, "rqVs173", "Smoothing mesh.\n  1 tets are flipped away.\n", true,
     false, false},
    // They would reach 178.4 degrees, worse than the sliver's 175.4; its
    // opposite edge has two hull faces, whose subfaces say they lie in one
    // facet, so it is stripped off.
    {"flip_worsens", 0.01, "rqVs173", "Smoothing mesh.\n  1 tets are stripped off.\n", false,
     true, true},
    // Without subfaces nothing says the two hull faces lie in one plane:
    // stripping would dent the hull, and the sliver stays.
    {"flip_worsens_bare_hull", 0.01, "rqVs173", "Smoothing mesh.\n  1 remaining tets.\n", false,
     false, false},
    // A subface on one of the two faces the flip would remove with the
    // edge: the sliver stays.
    {"flip_would_lose_a_subface", 0.05, "rqVs173", "Smoothing mesh.\n  1 remaining tets.\n", false,
     false, false, true},
    // Under -s176 the sliver (175.4 degrees) is none.
    {"angle_above_sliver", 0.05, "rqVs176", "Smoothing mesh.\n", false, false, false},
};

class Smoothing : public ::testing::TestWithParam<slivercase> {};

TEST_P(Smoothing, SliverIsFlippedOnlyWhenNoWorseOneResults) {
  const slivercase& c = GetParam();
  meshinput d = bipyramid(c.height, false);
  d.switches = c.switches;
  if (c.hullsubfaces) d.triangles = {{2, 3, 0}, {2, 3, 1}};
  if (c.edgesubface) d.triangles = {{0, 1, 2}};
  builtmesh bm(d);
  for (Q::point p : bm.pts) p[bm.m.pointmtrindex] = 0.0;
  std::string open;
  if (c.hullsubfaces) {
    for (int i = 0; i < 4; i++) open += "subface edge without neighbour\n";
  }
  if (c.edgesubface) {
    for (int i = 0; i < 3; i++) open += "subface edge without neighbour\n";
  }
  const mpq_class before = soundvolume(bm, open);
  std::string out;
  ASSERT_EQ(testing_mesh::thrown([&] { bm.m.smoothmesh(); }, &out), 0) << out;
  if (c.printed != nullptr) {
    EXPECT_EQ(out, c.printed);
  }
  const mpq_class sliver = abs(volume6(bm.pts[0], bm.pts[1], bm.pts[2], bm.pts[3])) / 6;
  EXPECT_EQ(soundvolume(bm, open), c.stripped ? before - sliver : before);
  EXPECT_EQ(bm.m.maxdihedcos, std::cos(bm.b.sliverangle / 180.0 * M_PI));
  EXPECT_EQ(hastet(bm, {2, 3, 4, 0}), c.flipped);
  EXPECT_EQ(hastet(bm, {0, 1, 2, 3}), !c.flipped && !c.stripped);
}

// A sliver a b c d (a, b up at 0.02, c, d down) of largest dihedral angle
// 175.4 degrees at its edges a b and c d, each with four tetrahedra around
// it, so that neither a flip nor a strip-off removes it.
meshinput buriedsliver() {
  meshinput d;
  d.points = {{1, 0, 0.02},   {-1, 0, 0.02},  {0, 1, -0.02},  {0, -1, -0.02},
              {0, 0.5, 1},    {0, -0.5, 1},   {0.5, 0, -1},   {-0.5, 0, -1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 4, 5}, {0, 1, 3, 5},
            {2, 3, 0, 6}, {2, 3, 6, 7}, {2, 3, 1, 7}};
  return d;
}

// With subfaces on its faces at a b it is ill, and stays: one round
// without success ends the repair.
TEST(RepairMesh, IllTetrahedronThatNothingRemovesIsCountedAfterOneRound) {
  meshinput d = buriedsliver();
  d.triangles = {{0, 1, 2}, {0, 1, 3}};
  d.switches = "rVV";
  builtmesh bm(d);
  std::string open;
  for (int i = 0; i < 4; i++) open += "subface edge without neighbour\n";
  const mpq_class before = soundvolume(bm, open);
  std::string out;
  ASSERT_EQ(testing_mesh::thrown([&] { bm.m.repairmesh(); }, &out), 0) << out;
  EXPECT_EQ(testing_mesh::occurrences(out, "    Repair tet ("), 1) << out;
  const std::string tail = ").\n  1 tets are unremoveable.\n";
  ASSERT_GT(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
  EXPECT_EQ(soundvolume(bm, open), before);
  EXPECT_TRUE(hastet(bm, {0, 1, 2, 3}));
  EXPECT_EQ(bm.m.badtetpool, nullptr);
}

// The second phase of smoothing puts a point at the middle of a b, in the
// volume.
TEST(Smoothing, SliverNeitherFlippedNorStrippedIsSplitInTheVolume) {
  meshinput d = buriedsliver();
  d.switches = "rqVs173";
  builtmesh bm(d);
  for (Q::point p : bm.pts) p[bm.m.pointmtrindex] = 0.0;
  // No -S: the run gives the stage a budget without limit.
  bm.m.steinersleft = -1;
  const mpq_class before = soundvolume(bm);
  const long points = bm.m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(testing_mesh::thrown([&] { bm.m.smoothmesh(); }, &out), 0) << out;
  EXPECT_EQ(soundvolume(bm), before);
  EXPECT_EQ(out, "Smoothing mesh.\n  1 smooth points.\n");
  EXPECT_EQ(bm.m.smoothvolpt, 1);
  EXPECT_EQ(bm.m.pointpool->livecount, points + 1);
  EXPECT_FALSE(hastet(bm, {0, 1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Slivers, Smoothing, ::testing::ValuesIn(slivercases));

}  // namespace
}  // namespace qembra_141
