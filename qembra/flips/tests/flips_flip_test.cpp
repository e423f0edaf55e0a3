// The 2-3, 3-2, 2-2 and 4-4 flips: corners, links, queues, undo, and a
// storm of random flips undone in reverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;
typedef qembramesh::point point;

TEST(Flip23, UndoneByFlip32WordForWord) {
  exactinit();
  builtmesh bm(twotets());
  qembramesh& m = bm.m;
  triface t = {bm.tets[0], 0, 0};
  ASSERT_EQ(corners(bm, t), (std::array<int, 4>{0, 1, 2, 3}));
  snapshot before = takesnapshot(m);
  m.flip23(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(corners(bm, t), (std::array<int, 4>{4, 3, 0, 1}));  // (e, d, a | b)
  EXPECT_EQ(corners(bm, m.recenttet), (std::array<int, 4>{4, 3, 1, 2}));
  EXPECT_EQ(m.tetpool->livecount, 3);
  EXPECT_EQ(m.flip23s, 1);
  snapshot three = takesnapshot(m);
  qembramesh::tetrahedron made = nullptr;
  for (auto& r : three) {
    if (r.first != bm.tets[0] && r.first != bm.tets[1]) made = (qembramesh::tetrahedron)r.first;
  }
  m.flip32(&t, nullptr);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.flip32s, 1);
  EXPECT_EQ(takesnapshot(m), before);
  EXPECT_EQ(corners(bm, t), (std::array<int, 4>{0, 1, 2, 3}));
  // The released record is the next one handed out: the flip is redone in
  // the same three records.
  m.flip23(&t, nullptr);
  EXPECT_EQ(takesnapshot(m), three);
  EXPECT_NE(three.count(made), 0u);
}

// The volume bound of the tetrahedron a 2-3 flip makes: the first old
// tetrahedron's under -a (with -p; without -p or -r -a is dropped); under
// -ra 1.4.3 leaves it at "no bound" (a
// rebuilt mesh's bounds are the given ones), 1.4.2 copies it all the same.
struct flipboundcase {
  const char* name;
  const char* switches;
  double made142, made143;
};
void PrintTo(const flipboundcase& c, std::ostream* os) { *os << c.name; }

const flipboundcase flipboundcases[] = {
    {"pa", "pa", 0.3, 0.3},
    {"ra", "ra", 0.3, 0.0},
    {"ra_fixed_too", "raa0.02", 0.3, 0.0},
};

class Flip23Bound : public ::testing::TestWithParam<flipboundcase> {};

TEST_P(Flip23Bound, NewTetrahedronTakesOverOrNot) {
  const flipboundcase& c = GetParam();
  exactinit();
  meshinput data = twotets();
  data.switches = c.switches;
  builtmesh bm(data);
  qembramesh& m = bm.m;
  ASSERT_TRUE(m.behavior->regionvolume);
  m.setvolumebound(bm.tets[0], 0.3);
  m.setvolumebound(bm.tets[1], 0.7);
  triface t = {bm.tets[0], 0, 0};
  m.flip23(&t, nullptr);
  ASSERT_EQ(validate(m), "");
  std::vector<qembramesh::tetrahedron> live = livetets(m);
  ASSERT_EQ(live.size(), 3u);
  for (qembramesh::tetrahedron r : live) {
    if (r == bm.tets[0]) {
      EXPECT_EQ(m.volumebound(r), 0.3);
    } else if (r == bm.tets[1]) {
      EXPECT_EQ(m.volumebound(r), 0.7);
    } else {
      EXPECT_EQ(m.volumebound(r), version::kVersion >= 143 ? c.made143 : c.made142);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, Flip23Bound, ::testing::ValuesIn(flipboundcases));

TEST(Flip22, SquarePyramidAndItsDoubleFlipBack) {
  exactinit();
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "T44" : "T22");
    builtmesh bm(pyramid(mirror));
    qembramesh& m = bm.m;
    canonical before = canonicalform(bm);
    triface t = facehandle(bm, 0, 1, 4, 2);
    ASSERT_EQ(m.categorizeface(t), mirror ? qembramesh::T44 : qembramesh::T22);
    // Names as the flip reads its handle: (b, a, e | c), d across.
    const int b = pos(bm, qembramesh::org(t)), a = pos(bm, qembramesh::dest(t));
    const int c = pos(bm, qembramesh::oppo(t)), d = 5 - c;  // c, d are 2 and 3
    ASSERT_EQ(a + b, 1);
    flipqueue q;
    m.flip22(&t, &q);
    EXPECT_EQ(validate(m), "");
    EXPECT_EQ(t.ver % 2, 1);
    // Afterwards the edge cd (positions 2, 3) replaces ab.
    int o = pos(bm, qembramesh::org(t)), de = pos(bm, qembramesh::dest(t));
    EXPECT_EQ(o, d);
    EXPECT_EQ(de, c);
    EXPECT_EQ(pos(bm, qembramesh::apex(t)), 4);
    EXPECT_EQ(mirror ? m.flip44s : m.flip22s, 1);
    // All outer faces are on the hull except, with the mirror, acd and bcd.
    auto entries = drainfaces(bm, q);
    if (mirror) {
      ASSERT_EQ(entries.size(), 2u);
      EXPECT_EQ(entries[0], (std::array<int, 4>{d, c, a, 5}));
      EXPECT_EQ(entries[1], (std::array<int, 4>{c, d, b, 5}));
    } else {
      EXPECT_TRUE(entries.empty());
    }
    canonical after = canonicalform(bm);
    EXPECT_EQ(after.tets.count({0, 2, 3, 4}), 1u);
    m.flip22(&t, nullptr);
    EXPECT_EQ(validate(m), "");
    EXPECT_EQ(canonicalform(bm), before);
  }
}

// With a subsegment on every edge (none on the edge a flip removes), each
// flip leaves every edge word on its edge and the new edge without one;
// the inverse flip restores every word.
TEST(FlipEdgeWords, WordsFollowTheirEdges) {
  exactinit();
  for (int odd = 0; odd < 2; odd++) {
    meshinput in = twotets();
    in.switches = "p";
    builtmesh bm(in);
    qembramesh& m = bm.m;
    edgemap words;
    writeedgewords(bm, words);
    snapshot before = takesnapshot(m);
    triface t = {bm.tets[0], 0, odd};
    m.flip23(&t, nullptr);
    EXPECT_TRUE(edgewordsfollowcorners(bm, words));
    m.flip32(&t, nullptr);
    if (odd == 0) {
      EXPECT_EQ(takesnapshot(m), before);
    } else {
      EXPECT_EQ(validate(m), "");
    }
  }
  meshinput in = pyramid(true);
  in.switches = "p";
  builtmesh bm(in);
  qembramesh& m = bm.m;
  edgemap words;
  writeedgewords(bm, words, {0, 1});
  canonical before = canonicalform(bm);
  triface t = facehandle(bm, 0, 1, 4, 2);
  ASSERT_EQ(m.categorizeface(t), qembramesh::T44);
  m.flip22(&t, nullptr);
  EXPECT_TRUE(edgewordsfollowcorners(bm, words));
  m.flip22(&t, nullptr);
  EXPECT_TRUE(edgewordsfollowcorners(bm, words));
  EXPECT_EQ(canonicalform(bm), before);
}

struct flipdone {
  qembramesh::facecategory kind;
  std::array<int, 4> handle;  // corners of the returned handle
};

// Random flips allowed by the classification on a Delaunay mesh of 30
// points, checked after each, then undone in reverse.
TEST(FlipStorm, RandomFlipsUndoneInReverse) {
  exactinit();
  std::mt19937 rng(7);
  auto bm = delaunay(randompoints(30, 7));
  qembramesh& m = bm->m;
  ASSERT_EQ(validate(m), "");
  canonical start = canonicalform(*bm);
  std::vector<flipdone> done;
  int attempts = 0;
  while (done.size() < 2000 && attempts < 200000) {
    attempts++;
    std::vector<qembramesh::tetrahedron> live;
    m.tetpool->traversalinit();
    while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) live.push_back(t);
    triface t = {live[rng() % live.size()], (int)(rng() % 4), (int)(rng() % 6)};
    qembramesh::facecategory k = m.categorizeface(t);
    if (k == qembramesh::T23) {
      m.flip23(&t, nullptr);
    } else if (k == qembramesh::T32) {
      m.flip32(&t, nullptr);
    } else if (k == qembramesh::T22 || k == qembramesh::T44) {
      m.flip22(&t, nullptr);
    } else {
      continue;
    }
    done.push_back({k, corners(*bm, t)});
    std::string v = validate(m);
    ASSERT_EQ(v, "") << "after flip " << done.size();
  }
  ASSERT_GE(done.size(), 1000u);
  for (size_t i = done.size(); i-- > 0;) {
    const auto& h = done[i].handle;
    triface t = facehandle(*bm, h[0], h[1], h[2], h[3]);
    ASSERT_NE(t.tet, nullptr);
    switch (done[i].kind) {
      case qembramesh::T23: m.flip32(&t, nullptr); break;
      case qembramesh::T32: m.flip23(&t, nullptr); break;
      default: m.flip22(&t, nullptr); break;
    }
    ASSERT_EQ(validate(m), "") << "undoing flip " << i;
  }
  EXPECT_EQ(canonicalform(*bm), start);
}

// Every 2-to-3 flip on a mesh with neighbours queues the outer faces in
// the order abd, abe, bcd, bce, cad, cae, each with the corner beyond it.
TEST(Flip23, QueuesTheOuterFacesInOrder) {
  exactinit();
  std::mt19937 rng(11);
  auto bm = delaunay(randompoints(30, 11));
  qembramesh& m = bm->m;
  int checked = 0;
  for (int tries = 0; tries < 5000 && checked < 20; tries++) {
    std::vector<qembramesh::tetrahedron> live;
    m.tetpool->traversalinit();
    while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) live.push_back(t);
    triface t = {live[rng() % live.size()], (int)(rng() % 4), 0};
    if (m.categorizeface(t) != qembramesh::T23) continue;
    triface n;
    qembramesh::tetneighbor(t, n);
    std::array<int, 4> h = corners(*bm, t);
    int e = pos(*bm, qembramesh::oppo(n));
    const int a = h[0], b = h[1], c = h[2], d = h[3];
    // Beyond an outer face lies the tetrahedron holding its corners whose
    // fourth corner is not the one of a, b, c missing from the face.
    auto outside = [&](int x, int y, int z) {
      int inner = a + b + c + d + e - x - y - z - (z == d || x == d || y == d ? e : d);
      return beyond(*bm, x, y, z, inner);
    };
    const int faces[6][3] = {{d, a, b}, {a, e, b}, {d, b, c}, {b, e, c}, {d, c, a}, {c, e, a}};
    std::vector<std::array<int, 4>> expect;
    for (const auto& f : faces) {
      int w = outside(f[0], f[1], f[2]);
      if (w >= 0) expect.push_back({f[0], f[1], f[2], w});
    }
    flipqueue q;
    m.flip23(&t, &q);
    EXPECT_EQ(drainfaces(*bm, q), expect);
    EXPECT_EQ(validate(m), "");
    m.flip32(&t, nullptr);
    checked++;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
