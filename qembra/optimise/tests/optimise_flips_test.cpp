// Removing one bad tetrahedron: the edge of a ring of 3 to 6 tetrahedra
// removed with the counts of new tetrahedra, longer rings and rejected
// flips leaving the mesh as it was (a quality rejection deep inside the
// n-to-m transformation too), the combined removal over every edge of a
// scattered mesh, face flips, and peeling off the hull with and without
// the segment at the peeled edge.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;
typedef qembramesh::triface triface;

struct ringcase {
  const char* name;
  std::vector<double> degrees;  // ring points; the first two span the bad tetrahedron
  double height;                // of both ends of the edge over the ring's plane
  bool removed;
  int counter;  // the optimisation counter that grows
  int tets;     // tetrahedra afterwards
};
void PrintTo(const ringcase& c, std::ostream* os) { *os << c.name; }

const ringcase ringcases[] = {
    {"three_by_a_3_2_flip", {0, 170, 265}, 1, true, 3, 2},
    {"four_into_four", {0, 170, 215, 290}, 1, true, 4, 4},
    {"five_into_six", {0, 170, 215, 260, 310}, 1, true, 5, 6},
    {"six_into_eight", {0, 170, 210, 250, 290, 325}, 1, true, 6, 8},
    {"seven_is_unhandled", {0, 170, 210, 240, 270, 300, 330}, 1, false, 0, 7},
    {"flatter_new_tetrahedra_are_refused", {0, 170, 265}, 0.02, false, 0, 3},
};

class OptimiseRingTest : public ::testing::TestWithParam<ringcase> {};

TEST_P(OptimiseRingTest, EdgeRemovedOrMeshUnchanged) {
  const ringcase& c = GetParam();
  exactinit();
  builtmesh bm(ringmesh(c.degrees, c.height, c.height));
  bm.b.verbose = 2;
  sliverpool slivers(bm.m);
  badface rec = sliverat(bm, 0, 1, 2);
  ASSERT_GT(std::acos(rec.key) * 180 / M_PI, 165.0);
  const double worst = largestdihedral(bm.m);
  const std::string before = livedump(bm.m);
  bool removed = false;
  std::string out;
  thrown([&] { removed = bm.m.removeedge(&rec, true); }, &out);
  ASSERT_EQ(removed, c.removed) << out;
  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  expectconsistent(bm.m);
  if (!c.removed) {
    EXPECT_EQ(livedump(bm.m), before);
    if (c.degrees.size() == 7) { EXPECT_NE(out.find("  !! Unhandled case: n = 7.\n"), std::string::npos); }
    return;
  }
  EXPECT_EQ(bm.m.optcount[c.counter], 1);
  EXPECT_LT(largestdihedral(bm.m), worst);
  char done[64];
  std::snprintf(done, sizeof done, "  Done flip %d-to-%d. Qual: ", (int)c.degrees.size(), c.tets);
  EXPECT_NE(out.find(done), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseRingTest, ::testing::ValuesIn(ringcases));

// An ill record carries no quality test: the flip the quality value
// refuses above is made.
TEST(OptimiseRing, IllRecordFlipsWithoutQualityTest) {
  exactinit();
  builtmesh bm(ringmesh({0, 170, 265}, 0.02, 0.02));
  sliverpool slivers(bm.m);
  badface rec = sliverat(bm, 0, 1, 2);
  rec.key = -1.0;
  ASSERT_TRUE(bm.m.removeedge(&rec, false));
  EXPECT_EQ(bm.m.tetpool->livecount, 2);
  expectconsistent(bm.m);
}

// Quality values from easy to hard on a ring of four whose ears differ:
// every refused transformation leaves every record as it was, and some are
// refused by the 3-2 flip below the ear, which lowers the value it hands
// back.
TEST(OptimiseTransform, RefusalsDeepInTheRecursionRestoreTheMesh) {
  exactinit();
  int deep = 0, refused = 0;
  for (double key = -0.95; key < 0.9; key += 0.05) {
    builtmesh bm(ringmesh({0, 10, 50, 190}, 1, 1));
    triface ring[4], fresh[33];
    triface h{bm.tets[0], 0, 0};
    bm.m.findedge(&h, bm.pts[1], bm.pts[0]);
    // Odd versions step from one tetrahedron of the ring to the next.
    if ((h.ver & 1) == 0) bm.m.nextface(h);
    for (int i = 0; i < 4; i++) {
      ring[i] = h;
      bm.m.nextface(h);
    }
    const std::string before = livedump(bm.m);
    double v = key;
    if (bm.m.removeedgebytranNM(&v, 4, ring, fresh, nullptr, nullptr, nullptr)) {
      EXPECT_GE(v, key);
      continue;
    }
    refused++;
    if (v < key) deep++;
    EXPECT_EQ(livedump(bm.m), before) << key;
    expectconsistent(bm.m);
  }
  EXPECT_GT(refused, deep);
  EXPECT_GT(deep, 0);
}

// Two tetrahedra on both sides of a triangle crossed by the line of their
// far corners; the 2-3 flip is refused when its tetrahedra do not beat the
// quality value, which then stays as it was.
struct facecase {
  const char* name;
  double key;
  bool flipped;
};
void PrintTo(const facecase& c, std::ostream* os) { *os << c.name; }
const facecase facecases[] = {
    {"no_quality_test", -1.0, true},
    {"beats_the_value", -0.9, true},
    {"refused_on_quality", 0.9, false},
};

class OptimiseFaceTest : public ::testing::TestWithParam<facecase> {};

TEST_P(OptimiseFaceTest, TwoToThree) {
  const facecase& c = GetParam();
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, -1}, {0.3, 0.3, 1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  builtmesh bm(d);
  triface pair[2], fresh[3];
  pair[0] = triface{bm.tets[0], 0, 0};
  while (qembramesh::oppo(pair[0]) != bm.pts[3]) pair[0].loc++;
  qembramesh::tetneighbor(pair[0], pair[1]);
  const std::string before = livedump(bm.m);
  double v = c.key;
  ASSERT_EQ(bm.m.removefacebyflip23(&v, pair, fresh, nullptr), c.flipped);
  if (!c.flipped) {
    EXPECT_EQ(v, c.key);
    EXPECT_EQ(livedump(bm.m), before);
    return;
  }
  EXPECT_EQ(bm.m.flip23s, 1);
  bm.m.tetrahedrondealloc(pair[0].tet);
  bm.m.tetrahedrondealloc(pair[1].tet);
  EXPECT_EQ(bm.m.tetpool->livecount, 3);
  expectconsistent(bm.m);
  if (c.key > -1.0) { EXPECT_GT(v, c.key); }
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseFaceTest, ::testing::ValuesIn(facecases));

// Two tetrahedra over a plane quadrilateral p-v-q-w of the hull split along
// p-q, their shared apex u low beyond the side p-v: the angle at p-v is the
// worst. A 2-2 flip to the diagonal v-w keeps p-v between the same plane
// and the same face, so it cannot remove that angle; the flip and the flip
// back, each passed by rounding alone, would go on for ever. The record is
// kept and the mesh left as it was.
TEST(OptimiseFace, TwoToTwoThatKeepsTheBadEdgeIsNotMade) {
  exactinit();
  for (double x = -0.5; x <= 0.45; x += 0.05) {
    for (double h : {0.001, 0.01, 0.03}) {
      meshinput d;
      d.switches = "p";
      // p, q, v, w, u
      d.points = {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, {x, -0.5 - x - 0.3, h}};
      d.tets = {{0, 1, 4, 2}, {0, 1, 4, 3}};
      d.triangles = {{0, 1, 2}, {0, 1, 3}, {0, 2, 4}, {1, 2, 4}, {0, 3, 4}, {1, 3, 4}};
      d.segments = {{0, 2, 1, 3, 0}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
      builtmesh bm(d);
      bm.b.verbose = 2;
      sliverpool slivers(bm.m);
      badface rec = sliverat(bm, 0, 2, 1);
      ASSERT_GT(std::acos(rec.key) * 180 / M_PI, 165.0) << x << " " << h;
      const std::string before = livedump(bm.m);
      bool removed = true;
      std::string out;
      thrown([&] { removed = bm.m.removeedge(&rec, true); }, &out);
      EXPECT_FALSE(removed) << x << " " << h << "\n" << out;
      EXPECT_EQ(livedump(bm.m), before) << x << " " << h;
      expectconsistent(bm.m);
    }
  }
}

// The pyramid over a square split along 0-2 and, beneath it, a flat
// tetrahedron whose two hull faces meet at the other diagonal 1-3.
meshinput pyramid(const char* switches, bool diagonalsegment) {
  meshinput d;
  d.switches = switches;
  d.points = {{0, 0, 0}, {1, 0, -0.01}, {1, 1, 0}, {0, 1, -0.01}, {0.5, 0.5, 1}};
  d.tets = {{0, 1, 2, 4}, {0, 2, 3, 4}, {0, 1, 2, 3}};
  d.triangles = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}, {0, 1, 3}, {1, 2, 3}};
  d.segments = {{0, 1, 2, 3, 0}, {0, 4}, {1, 4}, {2, 4}, {3, 4}};
  if (diagonalsegment) d.segments.push_back({1, 3});
  return d;
}

struct peelcase {
  const char* name;
  const char* switches;
  bool optimise;  // else repair
  bool diagonalsegment;
  const char* printed;  // with -V
  int tets;
};
void PrintTo(const peelcase& c, std::ostream* os) { *os << c.name; }

const peelcase peelcases[] = {
    {"ill_tetrahedron_peeled", "pV", false, false, "Repairing mesh.\n  1 tets are peeled off.\n",
     2},
    {"segment_peeled_with_s4", "pVs4", true, true,
     "Optimizing mesh.\n  1 tets are peeled off.\n  1 faces are flipped.\n", 2},
    // Not peeled: the edge 0-2 goes by a 3-2 flip instead, the segment stays.
    {"segment_kept_with_s3", "pVs3", true, true, "Optimizing mesh.\n  1 edges are flipped.\n",
     2},
    {"segment_kept_with_Y", "pVs4Y", true, true, "Optimizing mesh.\n  1 edges are flipped.\n",
     2},
    {"segment_kept_below_the_bound", "pVs4q1.4q5q179.9", true, true, "Optimizing mesh.\n", 3},
};

class OptimisePeelTest : public ::testing::TestWithParam<peelcase> {};

// After the peel no record links to the freed subsegment: not the
// subfaces' edge words, not its neighbours' end links, not its points.
bool linksto(qembramesh& m, qembramesh::shellface gone) {
  bool found = false;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    for (int i = 8; i < 14; i++) found |= qembramesh::decodeptr(t[i]) == gone;
  }
  for (qembramesh::memorypool* pool : {m.subfacepool, m.subsegpool}) {
    pool->traversalinit();
    while (qembramesh::shellface s = m.shellfacetraverse(pool)) {
      for (int i : {0, 1, 2, 8, 9, 10}) found |= qembramesh::decodeptr(s[i]) == gone;
    }
  }
  m.pointpool->traversalinit();
  while (qembramesh::point p = m.pointtraverse()) {
    found |= qembramesh::decodeptr(m.point2sh(p)) == gone;
  }
  return found;
}

TEST_P(OptimisePeelTest, FlatTetrahedronUnderThePyramid) {
  const peelcase& c = GetParam();
  exactinit();
  builtmesh bm(pyramid(c.switches, c.diagonalsegment));
  qembramesh::shellface diagonal = c.diagonalsegment ? bm.subsegs.back()[0] : nullptr;
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.optimizemesh(c.optimise); }, &out), 0) << out;
  EXPECT_EQ(out, c.printed);
  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  EXPECT_EQ(bm.m.badtetpool, nullptr);
  expectconsistent(bm.m);
  if (diagonal == nullptr) return;
  if (bm.m.optcount[0] == 1) {
    EXPECT_EQ(bm.m.subsegpool->livecount, 8);
    EXPECT_FALSE(linksto(bm.m, diagonal));
  } else {
    EXPECT_EQ(bm.m.subsegpool->livecount, 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimisePeelTest, ::testing::ValuesIn(peelcases));

// Every edge of a Delaunay mesh of scattered points, each in a fresh copy
// of the mesh, removed without a quality test: a removal leaves a
// consistent mesh, a refusal leaves every record as it was; some edges go
// directly, some only by the combined removal.
TEST(OptimiseCombined, EveryEdgeOfAScatteredMesh) {
  exactinit();
  uint32_t seed = 7;
  auto random = [&] {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) & 0xffff) / 65536.0;
  };
  meshinput scattered;
  for (int i = 0; i < 25; i++) scattered.points.push_back({random(), random(), random()});
  qembraio in, out;
  in.initialize();
  out.initialize();
  fillinput(in, scattered);
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize("Q", &in, &out); }, &printed), 0) << printed;
  const meshinput d = readtetmesh(out);
  static const int edges[6][3] = {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {1, 2, 0}, {1, 3, 0}, {2, 3, 0}};
  int direct = 0, combined = 0;
  for (const auto& t : d.tets) {
    for (const auto& e : edges) {
      builtmesh bm(d);
      sliverpool slivers(bm.m);
      badface rec = sliverat(bm, t[e[0]], t[e[1]], t[e[2]]);
      rec.key = -1.0;
      const std::string before = livedump(bm.m);
      if (!bm.m.removeedge(&rec, false)) {
        EXPECT_EQ(livedump(bm.m), before);
        continue;
      }
      (bm.m.optcount[9] == 1 ? combined : direct)++;
      expectconsistent(bm.m);
    }
  }
  EXPECT_GT(direct, 0);
  EXPECT_GT(combined, 0);
  out.deinitialize();
  in.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
