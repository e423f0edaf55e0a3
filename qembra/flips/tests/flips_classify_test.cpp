// Classification of faces and the flip queue entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;

struct classcase {
  const char* name;
  meshinput (*make)();
  bool withsubface;  // a subface on the triangle `sub`
  int face[4];       // i j k | l
  bool odd;          // start at the other version of the edge
  qembramesh::facecategory expected;
  int edge[2];       // the edge of the returned handle, either direction
  int sub[3] = {0, 1, 2};
};
void PrintTo(const classcase& c, std::ostream* os) { *os << c.name; }

meshinput f2() { return twotets(); }
meshinput f2off() { return twotets(2.5, 2.5); }
meshinput f4() { return pyramid(false); }
meshinput f5() { return pyramid(true); }

class Classify : public ::testing::TestWithParam<classcase> {};

TEST_P(Classify, ClassAndHandle) {
  exactinit();
  const classcase& c = GetParam();
  meshinput in = c.make();
  if (c.withsubface) in.triangles = {{c.sub[0], c.sub[1], c.sub[2]}};
  builtmesh bm(in);
  triface t = facehandle(bm, c.face[0], c.face[1], c.face[2], c.face[3]);
  ASSERT_NE(t.tet, nullptr);
  if (c.odd) t.ver ^= 1;
  const triface before = t;
  qembramesh::facecategory got = bm.m.categorizeface(t);
  EXPECT_EQ(got, c.expected);
  EXPECT_EQ(t.tet, before.tet);
  EXPECT_EQ(t.loc, before.loc);
  if (c.expected == qembramesh::N40 && c.edge[0] < 0) {
    EXPECT_EQ(t.ver, before.ver);  // a hull face is not touched
    return;
  }
  EXPECT_EQ(t.ver % 2, 0);
  int o = pos(bm, qembramesh::org(t)), d = pos(bm, qembramesh::dest(t));
  EXPECT_EQ(std::min(o, d), std::min(c.edge[0], c.edge[1]));
  EXPECT_EQ(std::max(o, d), std::max(c.edge[0], c.edge[1]));
}

const classcase kCases[] = {
    {"T23 at the shared face", f2, false, {0, 1, 2, 3}, false, qembramesh::T23, {0, 1}},
    {"T23 from the odd version", f2, false, {0, 1, 2, 3}, true, qembramesh::T23, {0, 1}},
    {"T23 from the other side", f2, false, {1, 0, 2, 4}, false, qembramesh::T23, {0, 1}},
    {"subface on the face forbids", f2, true, {0, 1, 2, 3}, false, qembramesh::FORBIDDENFACE,
     {0, 1}},
    {"de passes beyond bc", f2off, false, {0, 1, 2, 3}, false, qembramesh::N32, {1, 2}},
    {"hull face", f2, false, {0, 1, 3, 2}, true, qembramesh::N40, {-1, -1}},
    {"T22 square pyramid", f4, false, {0, 1, 4, 2}, false, qembramesh::T22, {0, 1}},
    {"T22 from the edge be", f4, false, {1, 4, 0, 2}, false, qembramesh::T22, {0, 1}},
    {"T44 double pyramid", f5, false, {0, 1, 4, 2}, false, qembramesh::T44, {0, 1}},
    // The flip would take away the far face ab-f, and its subface with it.
    {"T44 with a subface on the far face", f5, true, {0, 1, 4, 2}, false, qembramesh::N40,
     {0, 1}, {0, 1, 5}},
};
INSTANTIATE_TEST_SUITE_P(Faces, Classify, ::testing::ValuesIn(kCases),
                         rowname<::testing::TestParamInfo<classcase>>);

// After a 2-to-3 flip the edge de has degree three: the face of the
// returned handle classifies as T32 at that edge.
TEST(FaceClassify, ThreeAroundAnEdgeIsT32) {
  exactinit();
  builtmesh bm(twotets());
  triface t = facehandle(bm, 0, 1, 2, 3);
  bm.m.flip23(&t, nullptr);
  for (int odd = 0; odd < 2; odd++) {
    triface h = t;
    h.ver ^= odd;
    EXPECT_EQ(bm.m.categorizeface(h), qembramesh::T32);
    int o = pos(bm, qembramesh::org(h)), d = pos(bm, qembramesh::dest(h));
    EXPECT_EQ(std::min(o, d), 3);
    EXPECT_EQ(std::max(o, d), 4);
  }
}

TEST(FlipQueue, FaceEntriesSkipTheHullAndRecordCorners) {
  exactinit();
  builtmesh bm(twotets());
  flipqueue q;
  triface hull = facehandle(bm, 0, 1, 3, 2);
  bm.m.enqueueflipface(hull, &q);
  EXPECT_TRUE(q.empty());
  triface inner = facehandle(bm, 0, 1, 2, 3);
  bm.m.enqueueflipface(inner, &q);
  auto got = drainfaces(bm, q);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::array<int, 4>{0, 1, 2, 4}));
}

// A face entry records the face's own corners: once the face is flipped
// away its record holds other corners under the same handle, and the
// entry reads as stale.
TEST(FlipQueue, EntryOfAFlippedFaceIsRecognisedAsStale) {
  exactinit();
  builtmesh bm(twotets());
  flipqueue q;
  triface f = {bm.tets[0], 0, 0};
  bm.m.enqueueflipface(f, &q);
  auto* b = static_cast<qembramesh::badface*>(q.pop());
  auto live = [&] {
    return qembramesh::org(b->tt) == b->forg && qembramesh::dest(b->tt) == b->fdest &&
           qembramesh::apex(b->tt) == b->fapex;
  };
  EXPECT_TRUE(live());
  bm.m.flip23(&f, nullptr);
  EXPECT_FALSE(live());
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
