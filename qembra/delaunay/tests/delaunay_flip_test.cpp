// The flip passes on small fixtures: stale entries, the segment rule of
// `lawson`, the tolerance retries of `flip`, and the undo of recorded
// flips and of insertions, which must give the mesh back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/exactgeom.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::triface triface;
typedef qembramesh::point point;

// Two tetrahedra over abc with e far below: after a 2-3 flip the three
// tetrahedra around de are not Delaunay and a 3-2 flip restores them.
meshinput farapart() {
  meshinput d = twotets();
  d.points[4][2] = -3;
  return d;
}

int countchain(qembramesh::badface* b) {
  int n = 0;
  for (; b != nullptr; b = b->nextitem) n++;
  return n;
}

TEST(Lawson, ThreeAroundAnEdgeFlipBackToTwo) {
  exactinit();
  builtmesh bm(farapart());
  canonical before = canonicalform(bm);
  triface t = facehandle(bm, 0, 1, 2, 3);
  bm.m.flip23(&t, nullptr);
  flipqueue q;
  bm.m.enqueueflipface(t, &q);
  EXPECT_EQ(bm.m.lawson(nullptr, &q), 1);
  EXPECT_EQ(validate(bm.m), "");
  EXPECT_EQ(canonicalform(bm), before);
}

// A queued face that a flip has since removed is dropped without a test.
TEST(FlipQueue, StaleEntriesAreDropped) {
  exactinit();
  for (int pass = 0; pass < 2; pass++) {
    builtmesh bm(twotets());
    flipqueue q;
    triface t = facehandle(bm, 0, 1, 2, 3);
    bm.m.enqueueflipface(t, &q);
    bm.m.flip23(&t, nullptr);
    const long before = bm.m.flip23s + bm.m.flip32s;
    long done = pass == 0 ? bm.m.lawson(nullptr, &q) : bm.m.flip(&q, nullptr);
    EXPECT_EQ(done, 0) << pass;
    EXPECT_EQ(bm.m.flip23s + bm.m.flip32s, before);
    EXPECT_TRUE(q.empty());
  }
}

// With subsegments linked per edge, the 3-2 flip that removes the edge de
// queues its subsegment as missing and clears the edge in every
// tetrahedron around it; with subfaces linked a subsegment forbids it.
TEST(Lawson, SegmentRule) {
  exactinit();
  {
    meshinput d = farapart();
    d.switches = "p";
    d.tets = {{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}};
    builtmesh bm(d);
    edgemap words;
    writeedgewords(bm, words);
    point dd = bm.pts[3], ee = bm.pts[4];
    double* w = words.at(std::make_pair(std::min(dd, ee), std::max(dd, ee)));
    qembramesh::shellface seg = qembramesh::decodeptr(w);
    seg[3] = dd;
    seg[4] = ee;
    qembramesh::list missing((int)sizeof(qembramesh::badface), nullptr);
    flipqueue q;
    triface t = facehandle(bm, 4, 3, 0, 1);
    bm.m.enqueueflipface(t, &q);
    EXPECT_EQ(bm.m.lawson(&missing, &q), 1);
    ASSERT_EQ(missing.len(), 1);
    auto* b = static_cast<qembramesh::badface*>(missing[0]);
    EXPECT_EQ(b->ss.sh, seg);
    EXPECT_EQ(b->forg, dd);
    EXPECT_EQ(b->fdest, ee);
    EXPECT_EQ(validate(bm.m), "");
    EXPECT_EQ(bm.m.tetpool->livecount, 2);
    EXPECT_TRUE(edgewordsfollowcorners(bm, words));
  }
  {
    meshinput d = farapart();
    d.tets = {{4, 3, 0, 1}, {4, 3, 1, 2}, {4, 3, 2, 0}};
    d.triangles = {{3, 4, 0}};
    d.segments = {{3, 4}};
    builtmesh bm(d);
    ASSERT_EQ(bm.m.checksubfaces, 1);
    flipqueue q;
    triface t = facehandle(bm, 4, 3, 1, 0);
    bm.m.enqueueflipface(t, &q);
    EXPECT_EQ(bm.m.lawson(nullptr, &q), 0);
    EXPECT_EQ(bm.m.tetpool->livecount, 3);
  }
}

// Faces abc of four tetrahedra on five points where two edges of abc have
// three tetrahedra around them: never flippable, whatever the tolerance.
// With subfaces linked, 32 answers are asked, the warning printed under -V
// and the tolerance given back.
TEST(Flip, UndecidableFaceAfterThirtyTwoTries) {
  exactinit();
  for (int linked = 0; linked < 2; linked++) {
    meshinput d = twotets();
    d.switches = "pV";
    d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {1, 2, 3, 4}};
    builtmesh bm(d);
    bm.m.checksubfaces = linked;
    flipqueue q;
    triface t = facehandle(bm, 0, 1, 2, 3);
    bm.m.enqueueflipface(t, &q);
    std::string out;
    long done = -1;
    EXPECT_EQ(thrown([&] { done = bm.m.flip(&q, nullptr); }, &out), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(bm.b.coplanartolerance, 1e-8);
    bool warned = out.find("Warning:  Can't flip a degenerate tetrahedron.\n") != std::string::npos;
    EXPECT_EQ(warned, linked == 1) << out;
  }
}

struct undocase {
  const char* name;
  xyz at;
  qembramesh::insertsiteresult kind;
};
void PrintTo(const undocase& c, std::ostream* os) { *os << c.name; }

const undocase undocases[] = {
    {"in_tetrahedron", {0.3, 0.55, 0.9}, qembramesh::INSERTINTET},
    {"on_face", {0.4, 0.4, 0.9}, qembramesh::INSERTONFACE},
    {"on_edge", {0.5, 0.5, 0.5}, qembramesh::INSERTONEDGE},
};

class Undo : public ::testing::TestWithParam<undocase> {};

// A point split into the lattice, the flips that follow recorded: undoing
// the flips gives the split mesh back, undoing the split the lattice.
TEST_P(Undo, FlipsThenSiteRoundTrip) {
  const undocase& c = GetParam();
  exactinit();
  builtmesh bm(lattice(3));
  qembramesh& m = bm.m;
  canonical lattice0 = canonicalform(bm);
  point p;
  m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = c.at[k];
  flipqueue q;
  triface t;
  ASSERT_EQ(m.insertsite(p, &t, false, &q), c.kind);
  point corner[4] = {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t),
                     qembramesh::oppo(t)};
  canonical split = canonicalform(bm);

  qembramesh::badface* chain = nullptr;
  long done = m.flip(&q, &chain);
  EXPECT_EQ(countchain(chain), done);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(nonlocallydelaunay(m), 0);
  m.undoflip(chain);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(canonicalform(bm), split);

  // From a handle elsewhere in the mesh.
  triface from = {bm.tets.back(), 0, 0};
  m.undosite(c.kind, &from, corner[0], corner[1], corner[2], corner[3]);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(canonicalform(bm), lattice0);
  EXPECT_EQ(m.tetpool->livecount, 48);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Undo, ::testing::ValuesIn(undocases),
                         rowname<::testing::TestParamInfo<undocase>>);

// Kinds that inserted nothing leave the mesh alone.
TEST(Undo, NothingToUndoForDuplicateOrOutside) {
  exactinit();
  builtmesh bm(lattice(2));
  canonical before = canonicalform(bm);
  triface t = {bm.tets[0], 0, 0};
  point c[4] = {bm.pts[0], bm.pts[1], bm.pts[3], bm.pts[7]};
  bm.m.undosite(qembramesh::DUPLICATESITE, &t, c[0], c[1], c[2], c[3]);
  bm.m.undosite(qembramesh::OUTSIDESITE, &t, c[0], c[1], c[2], c[3]);
  EXPECT_EQ(canonicalform(bm), before);
}

// The square pyramid with its base stretched along ab, so that ab fails
// the Delaunay test: a 2-2 flip on the hull, with the mirror image below a
// 4-4 flip. Both passes flip it; the recorded flips are undone exactly.
TEST(Flip, CoplanarFlipsRecordedAndUndone) {
  exactinit();
  for (int mirror = 0; mirror < 2; mirror++) {
    for (int pass = 0; pass < 2; pass++) {
      meshinput d = pyramid(mirror == 1);
      d.points[1] = {1.2, 1.2, 0};
      builtmesh bm(d);
      canonical before = canonicalform(bm);
      triface t = facehandle(bm, 0, 1, 4, 2);
      flipqueue q;
      bm.m.enqueueflipface(t, &q);
      if (pass == 1) {
        EXPECT_GE(bm.m.lawson(nullptr, &q), 1);
        EXPECT_EQ(bm.m.flip22s + bm.m.flip44s, 1);
        EXPECT_EQ(validate(bm.m), "");
        continue;
      }
      qembramesh::badface* chain = nullptr;
      long done = bm.m.flip(&q, &chain);
      ASSERT_GE(done, 1);
      EXPECT_EQ(countchain(chain), done);
      EXPECT_EQ(bm.m.flip22s + bm.m.flip44s, 1);
      EXPECT_EQ(validate(bm.m), "");
      EXPECT_EQ(nonlocallydelaunay(bm.m), 0);
      bm.m.undoflip(chain);
      EXPECT_EQ(validate(bm.m), "");
      EXPECT_EQ(canonicalform(bm), before) << mirror;
    }
  }
}

// A second record chain starts empty.
TEST(Flip, RecordChainRestartsPerCall) {
  exactinit();
  builtmesh bm(farapart());
  triface t = facehandle(bm, 0, 1, 2, 3);
  bm.m.flip23(&t, nullptr);
  flipqueue q;
  bm.m.enqueueflipface(t, &q);
  qembramesh::badface* chain = nullptr;
  EXPECT_EQ(bm.m.flip(&q, &chain), 1);
  ASSERT_EQ(countchain(chain), 1);
  EXPECT_EQ(chain->key, (double)qembramesh::T32);
  EXPECT_EQ(bm.m.flip(&q, &chain), 0);
  EXPECT_EQ(chain, nullptr);
  EXPECT_EQ(bm.m.fliprecpool->livecount, 0);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
