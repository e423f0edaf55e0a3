// Splits of a tetrahedron, a face and an edge at a new point, their queues
// and their undos.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/tracedumps.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;

meshinput withpoint(meshinput d, std::array<double, 3> v) {
  d.points.push_back(v);
  return d;
}

meshinput onetet() {
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

// One split and its undo: the split leaves a sound mesh with the expected
// number of tetrahedra and hull faces and the queue the names give; the
// undo restores every word of every live record and the hull count.
struct splitcase {
  const char* name;
  meshinput (*make)();
  int handle[4];  // face (i, j, k | l) as the split's handle
  int kind;       // 0 tetrahedron, 1 face, 2 edge
  long newtets;
  long hullgrowth;
  int queued;     // entries with every outer neighbour present
};
void PrintTo(const splitcase& c, std::ostream* os) { *os << c.name; }

meshinput lone() { return withpoint(onetet(), {1, 1, 1}); }
meshinput cubecentre() { return withpoint(cube5(), {0.5, 0.5, 0.5}); }
meshinput cubeinnerface() { return withpoint(cube5(), {0.25, 0.25, 0.5}); }
meshinput cubehullface() { return withpoint(cube5(), {0.25, 0.25, 0}); }
meshinput cubehulledge() { return withpoint(cube5(), {0.5, 0.5, 0}); }
meshinput latticeedge() { return withpoint(lattice(3), {1.5, 1.5, 1.5}); }

class Split : public ::testing::TestWithParam<splitcase> {};

// Without shell words, and with a subsegment on every edge but the one
// split (whose words must follow their edges and come back with the undo).
TEST_P(Split, SplitThenUndo) {
  exactinit();
  const splitcase& c = GetParam();
  for (bool segs : {false, true}) {
    SCOPED_TRACE(segs ? "subsegments on edges" : "no shell words");
    meshinput in = c.make();
    if (segs) in.switches = "p";
    builtmesh bm(in);
    qembramesh& m = bm.m;
    m.checksubfaces = 0;
    edgemap words;
    if (segs) {
      std::array<int, 2> skip = {-1, -1};
      if (c.kind == 2) skip = {c.handle[0], c.handle[1]};
      writeedgewords(bm, words, skip);
    }
    qembramesh::point v = bm.pts.back();
    snapshot before = takesnapshot(m);
    const long tets = m.tetpool->livecount, hull = m.hullfacecount;
    triface t = facehandle(bm, c.handle[0], c.handle[1], c.handle[2], c.handle[3]);
    ASSERT_NE(t.tet, nullptr);
    flipqueue q;
    if (c.kind == 0) m.splittetrahedron(v, &t, &q);
    if (c.kind == 1) m.splittetface(v, &t, &q);
    if (c.kind == 2) m.splittetedge(v, &t, &q);
    EXPECT_EQ(validate(m), "");
    EXPECT_EQ(m.tetpool->livecount, tets + c.newtets);
    EXPECT_EQ(m.hullfacecount, hull + c.hullgrowth);
    if (segs) {
      EXPECT_TRUE(edgewordsfollowcorners(bm, words));
    }
    auto entries = drainfaces(bm, q);
    EXPECT_EQ((int)entries.size(), c.queued);
    const int vp = (int)bm.pts.size() - 1;
    for (const auto& e : entries) {
      // Every queued face is an outer face: v is not on it, and the corner
      // recorded is the one beyond it.
      EXPECT_NE(e[0], vp);
      EXPECT_NE(e[1], vp);
      EXPECT_NE(e[2], vp);
      EXPECT_EQ(e[3], beyond(bm, e[0], e[1], e[2], vp));
    }
    if (c.kind == 0) m.unsplittetrahedron(&t);
    if (c.kind == 1) m.unsplittetface(&t);
    if (c.kind == 2) m.unsplittetedge(&t);
    EXPECT_EQ(validate(m), "");
    EXPECT_EQ(m.hullfacecount, hull);
    EXPECT_EQ(takesnapshot(m), before);
  }
}

// The labels a split prints with -VVVV, each followed by the record.
std::multiset<std::string> splitdumps(const splitcase& c) {
  std::multiset<std::string> labels;
  auto add = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) labels.insert(n);
  };
  if (c.kind == 0) {
    add({"    Updating abcv ", "    Creating badv ", "    Creating cbdv ", "    Creating acdv "});
  } else if (c.kind == 1) {
    add({"    Updating abvd ", "    Creating bcvd ", "    Creating cavd "});
    if (c.hullgrowth == 0) add({"    Updating bave ", "    Creating cbve ", "    Creating acve "});
  } else {
    for (long i = 0; i < c.newtets; i++) {
      labels.insert("    Updating bots[" + std::to_string(i) + "] ");
      labels.insert("    Creating newtops[" + std::to_string(i) + "] ");
    }
  }
  return labels;
}

TEST_P(Split, FourVsDumpTheChangedRecords) {
  exactinit();
  const splitcase& c = GetParam();
  builtmesh bm(c.make());
  qembramesh& m = bm.m;
  m.checksubfaces = 0;
  bm.b.verbose = 4;
  triface t = facehandle(bm, c.handle[0], c.handle[1], c.handle[2], c.handle[3]);
  ASSERT_NE(t.tet, nullptr);
  qembramesh::point v = bm.pts.back();
  std::string out;
  EXPECT_EQ(thrown(
                [&] {
                  if (c.kind == 0) m.splittetrahedron(v, &t, nullptr);
                  if (c.kind == 1) m.splittetface(v, &t, nullptr);
                  if (c.kind == 2) m.splittetedge(v, &t, nullptr);
                },
                &out),
            0);
  EXPECT_EQ(tracedumps(out), splitdumps(c)) << out;
}

const splitcase kSplits[] = {
    {"lone tetrahedron", lone, {0, 1, 2, 3}, 0, 3, 0, 0},
    {"tetrahedron with four neighbours", cubecentre, {1, 3, 4, 6}, 0, 3, 0, 4},
    {"interior face", cubeinnerface, {1, 3, 4, 6}, 1, 4, 0, 3},
    {"hull face", cubehullface, {0, 1, 3, 4}, 1, 2, 2, 1},
    {"hull edge, open ring of three", cubehulledge, {1, 3, 4, 0}, 2, 3, 2, 2},
    {"interior edge, closed ring of six", latticeedge, {13, 26, 14, 17}, 2, 6, 0, 6},
};
INSTANTIATE_TEST_SUITE_P(Splits, Split, ::testing::ValuesIn(kSplits),
                         rowname<::testing::TestParamInfo<splitcase>>);

// The 1-to-4 split queues abcv, badv, cbdv, acdv in this order.
TEST(SplitTetrahedron, QueueOrderAndHandle) {
  exactinit();
  builtmesh bm(cubecentre());
  qembramesh& m = bm.m;
  triface t = {bm.tets[4], 0, 0};
  auto n = corners(bm, t);
  const int a = n[0], b = n[1], c = n[2], d = n[3], v = 8;
  std::vector<std::array<int, 4>> expect = {{a, b, c, beyond(bm, a, b, c, d)},
                                            {b, a, d, beyond(bm, b, a, d, c)},
                                            {c, b, d, beyond(bm, c, b, d, a)},
                                            {a, c, d, beyond(bm, a, c, d, b)}};
  flipqueue q;
  m.splittetrahedron(bm.pts[v], &t, &q);
  EXPECT_EQ(drainfaces(bm, q), expect);
  EXPECT_EQ(corners(bm, t), (std::array<int, 4>{a, b, c, v}));
  EXPECT_EQ(corners(bm, m.recenttet), (std::array<int, 4>{a, b, c, v}));
}

// A lone tetrahedron: nothing is queued and dummytet ends on face acd of
// acdv, the last hull face made.
TEST(SplitTetrahedron, HullFaceReferenceEndsOnTheLastOuterFace) {
  exactinit();
  builtmesh bm(lone());
  qembramesh& m = bm.m;
  triface t = {bm.tets[0], 0, 0};
  auto n = corners(bm, t);
  m.splittetrahedron(bm.pts[4], &t, nullptr);
  triface h = {qembramesh::decodeptr(m.dummytet[0]), qembramesh::lowbits(m.dummytet[0], 3), 0};
  auto k = corners(bm, h);
  std::sort(k.begin(), k.begin() + 3);
  std::array<int, 3> acd = {n[0], n[2], n[3]};
  std::sort(acd.begin(), acd.end());
  EXPECT_EQ((std::array<int, 3>{k[0], k[1], k[2]}), acd);
  EXPECT_EQ(k[3], 4);
}

// While subsegments sit on edges, an edge that carries one is not split:
// its subsegment would be left on one half.
TEST(SplitEdge, SubsegmentOnTheSplitEdgeIsAnInternalError) {
  exactinit();
  meshinput in = cubehulledge();
  in.switches = "p";
  builtmesh bm(in);
  qembramesh& m = bm.m;
  m.checksubfaces = 0;
  m.checksubsegs = 1;
  triface t = facehandle(bm, 1, 3, 4, 0);
  qembramesh::face seg;
  m.makeshellface(m.subsegpool, &seg);
  t.tet[8 + qembramesh::locver2edge[t.loc][t.ver]] = qembramesh::encode(seg.sh, 0);
  snapshot before = takesnapshot(m);
  std::string out;
  EXPECT_EQ(thrown([&] { m.splittetedge(bm.pts[8], &t, nullptr); }, &out), 2);
  EXPECT_NE(out.find("Internal error in splittetedge():"), std::string::npos);
  EXPECT_EQ(takesnapshot(m), before);
}

// A tetrahedron 1e-9 thick over its edge 0-1 from (0,0,0) to (2,0,0):
// the halves of its split turn over once the point lies more than half
// the thickness above the edge's line, on the side of corner 3.
meshinput flatoveredge(std::array<double, 3> v) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 1e-9}, v};
  d.tets = {{0, 1, 2, 3}};
  return d;
}

struct keepcase {
  const char* name;
  meshinput (*make)();
  int handle[4];
  bool keeps;
};
void PrintTo(const keepcase& c, std::ostream* os) { *os << c.name; }

const keepcase kKeeps[] = {
    {"flat tetrahedron, point on the edge", [] { return flatoveredge({1, 0, 0}); }, {0, 1, 2, 3},
     true},
    {"flat tetrahedron, point a hair below the edge",
     [] { return flatoveredge({1, 0, -1e-9}); }, {0, 1, 2, 3}, true},
    {"flat tetrahedron, point a hair above the edge",
     [] { return flatoveredge({1, 0, 1e-9}); }, {0, 1, 2, 3}, false},
    {"hull edge, open ring of three", cubehulledge, {1, 3, 4, 0}, true},
    {"interior edge, closed ring of six", latticeedge, {13, 26, 14, 17}, true},
};

class SplitKeepsOrientation : public ::testing::TestWithParam<keepcase> {};

// The test before an edge split answers whether every tetrahedron around
// the edge keeps its orientation, and changes nothing.
TEST_P(SplitKeepsOrientation, AnswersAndLeavesTheMesh) {
  exactinit();
  const keepcase& c = GetParam();
  builtmesh bm(c.make());
  qembramesh& m = bm.m;
  m.checksubfaces = 0;
  triface t = facehandle(bm, c.handle[0], c.handle[1], c.handle[2], c.handle[3]);
  ASSERT_NE(t.tet, nullptr);
  snapshot before = takesnapshot(m);
  EXPECT_EQ(m.edgesplitkeepsorientation(bm.pts.back(), t), c.keeps);
  EXPECT_EQ(takesnapshot(m), before);
  if (!c.keeps) return;
  // Where it answers yes, the split leaves a sound mesh.
  m.splittetedge(bm.pts.back(), &t, nullptr);
  EXPECT_EQ(validate(m), "");
}

INSTANTIATE_TEST_SUITE_P(Splits, SplitKeepsOrientation, ::testing::ValuesIn(kKeeps),
                         rowname<::testing::TestParamInfo<keepcase>>);

// With subsegments on all edges, every surviving old edge keeps its word
// and no edge at v has one; the undo restores them.
TEST(SplitTetrahedron, EdgeWordsFollowTheirEdges) {
  exactinit();
  meshinput in = cubecentre();
  in.switches = "p";
  builtmesh bm(in);
  qembramesh& m = bm.m;
  triface t = {bm.tets[4], 0, 0};
  edgemap words;
  writeedgewords(bm, words);
  snapshot before = takesnapshot(m);
  m.splittetrahedron(bm.pts[8], &t, nullptr);
  EXPECT_TRUE(edgewordsfollowcorners(bm, words));
  m.unsplittetrahedron(&t);
  EXPECT_EQ(takesnapshot(m), before);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
