// The constrained flip of one face and the repair pass over queued faces,
// with the entries a repair must pass over.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "qembra/flips/tests/flips_configs.h"
#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::badface badface;

// abcd over abce (a..e = 0..4) with subfaces on the hull, or only on the
// shared face abc; `e` inside the sphere through abcd at (0.5, 0.5),
// outside it at (0.1, 0.1).
meshinput twoshells(double ex, bool subfaceonabc, const char* switches = "pQ") {
  meshinput d = twotets(ex, ex);
  d.triangles = hulltriangles(d);
  if (subfaceonabc) d.triangles = {{0, 1, 2}};
  d.switches = switches;
  return d;
}

struct cflrow {
  const char* name;
  double ex;
  bool subfaceonabc;
  std::array<int, 4> face;   // org, dest, apex, fourth corner
  std::array<int, 4> front;  // likewise; {-1} for none
  bool flipped;
  int tets;
  bool evened;  // the call got past its first test and made the version even
};
void PrintTo(const cflrow& r, std::ostream* os) { *os << r.name; }

class ConstrainedFlip : public ::testing::TestWithParam<cflrow> {};

TEST_P(ConstrainedFlip, FlipsOnlyWhatMayGo) {
  exactinit();
  const cflrow& row = GetParam();
  builtmesh bm(twoshells(row.ex, row.subfaceonabc));
  qembramesh& m = bm.m;
  triface f = facehandle(bm, row.face[0], row.face[1], row.face[2], row.face[3]);
  ASSERT_NE(f.tet, nullptr);
  triface front, *fp = nullptr;
  if (row.front[0] >= 0) {
    front = facehandle(bm, row.front[0], row.front[1], row.front[2], row.front[3]);
    fp = &front;
  }
  const snapshot before = takesnapshot(m);
  flipqueue q;
  EXPECT_EQ(m.constrainedflip(&f, fp, &q), row.flipped);
  if (row.evened) {
    EXPECT_EQ(f.ver & 1, 0);
  }
  if (!row.flipped) {
    EXPECT_TRUE(takesnapshot(m) == before) << "the mesh changed";
  }
  EXPECT_EQ((int)livetets(m).size(), row.tets);
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(m.checkshells(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConstrainedFlip,
    ::testing::Values(
        cflrow{"a subface on the face", 0.1, true, {0, 1, 2, 3}, {-1}, false, 2, false},
        cflrow{"a hull face", 0.1, false, {0, 1, 3, 2}, {-1}, false, 2, false},
        cflrow{"inside the sphere without a front", 0.5, false, {0, 1, 2, 3}, {-1}, false, 2, true},
        cflrow{"outside the sphere a 2-3 flip", 0.1, false, {0, 1, 2, 3}, {-1}, true, 3, true},
        // The front (a, b, e) has the corner across the face as its apex.
        cflrow{"the front's apex across the face", 0.5, false, {0, 1, 2, 3}, {0, 1, 4, 2}, false, 2, true}),
    [](const ::testing::TestParamInfo<cflrow>& i) { return rowname(i); });

// The face abc of abcd holds e inside its sphere, so the flip goes on to
// the face of abce that the front crosses: bce, whose neighbour bcef takes
// a 2-3 flip. The front is a face of a tetrahedron of its own.
TEST(ConstrainedFlipWalk, GoesOnToTheFaceThatCrossesTheFront) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0},   {2, 0, 0},     {0, 2, 0},      {0.5, 0.5, 1},   {0.5, 0.5, -1},
              {2, 2, -1},  {0.5, 0.8, 0}, {0.8, 0.5, 0},  {1.5, 1.5, -1},  {0.5, 0.5, 3}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}, {1, 2, 4, 5}, {6, 7, 8, 9}};
  d.triangles = {{0, 1, 3}};
  d.switches = "pQVVV";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  triface f = facehandle(bm, 0, 1, 2, 3);
  triface front = facehandle(bm, 6, 7, 8, 9);
  flipqueue q;
  std::string out;
  bool flipped = false;
  EXPECT_EQ(thrown([&] { flipped = m.constrainedflip(&f, &front, &q); }, &out), 0);
  EXPECT_TRUE(flipped);
  EXPECT_EQ(m.flip23s, 1);
  const std::set<std::string> bce = {"    Next crossface (1, 2, 4).\n", "    Next crossface (2, 4, 1).\n",
                                     "    Next crossface (4, 1, 2).\n", "    Next crossface (2, 1, 4).\n",
                                     "    Next crossface (1, 4, 2).\n", "    Next crossface (4, 2, 1).\n"};
  const size_t at = out.find("    Next crossface (");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(bce.count(out.substr(at, out.find('\n', at) + 1 - at)), 1u) << out;
  EXPECT_EQ(canonicalform(bm).tets.count({0, 1, 2, 3}), 1u);
  EXPECT_EQ(canonicalform(bm).tets.count({0, 1, 2, 4}), 0u);
  EXPECT_EQ(counthull(m), m.hullfacecount);
  EXPECT_EQ(validate(m), "");
}

// A broken mesh: the faces of abcd and abce other than abc lead back to
// abc of the other one, so the walk towards the front fgh (of fghi), which
// cuts through both, comes back to faces it has left (d and e lie outside
// the other's sphere: nothing flips). The walk's bound stops it as an internal
// error instead of recursing until the stack overflows.
TEST(ConstrainedFlipWalk, ACycleOfBondsIsAnInternalError) {
  exactinit();
  meshinput d;
  d.points = {{0, 0, 0},     {1, 0, 0},      {0, 1, 0},   {0.2, 0.2, 1}, {0.2, 0.2, -1},
              {-1, 0.3, 0.5}, {-1, 0.3, -0.5}, {3, 0.3, 0}, {0.3, 5, 0}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}, {5, 6, 7, 8}};
  d.switches = "pQVVV";
  builtmesh bm(d);
  qembramesh& m = bm.m;
  triface abc = facehandle(bm, 0, 1, 2, 3);
  triface bac = facehandle(bm, 0, 1, 2, 4);
  for (const triface& side : {abc, bac}) {
    const triface& other = side.tet == abc.tet ? bac : abc;
    triface t = side;
    for (t.loc = 0; t.loc < 4; t.loc++)
      if (t.loc != side.loc) qembramesh::settetneighbor(t, other.tet, other.loc);
  }
  triface front = facehandle(bm, 5, 6, 7, 8);
  flipqueue q;
  std::string out;
  EXPECT_EQ(thrown([&] { m.constrainedflip(&abc, &front, &q); }, &out), 2);
  EXPECT_NE(out.find("Internal error in constrainedflip():  A walk over the mesh does not end.\n"),
            std::string::npos)
      << out;
  // It went round: more steps than the two tetrahedra have faces.
  EXPECT_GT(occurrences(out, "Next crossface"), 8);
  EXPECT_EQ(m.flip23s + m.flip32s + m.flip22s, 0);
}

struct repairrow {
  const char* name;
  // Queues the entries of the row (the face abc of abcd is at hand).
  std::function<void(builtmesh&, qembramesh::queue&, const triface&)> queue;
  long flips;
};
void PrintTo(const repairrow& r, std::ostream* os) { *os << r.name; }

badface* queued(builtmesh& bm, qembramesh::queue& q, triface t) {
  bm.m.enqueueflipface(t, &q);
  return static_cast<badface*>(q.back());
}

class RepairFlips : public ::testing::TestWithParam<repairrow> {};

TEST_P(RepairFlips, FlipsLiveFacesAndPassesOverStaleOnes) {
  exactinit();
  const repairrow& row = GetParam();
  builtmesh bm(twoshells(0.5, false, "pQVV"));
  qembramesh& m = bm.m;
  flipqueue q;
  triface abc = facehandle(bm, 0, 1, 2, 3);
  row.queue(bm, q, abc);
  const long entries = q.len();
  std::string out;
  EXPECT_EQ(thrown([&] { m.repairflips(&q); }, &out), 0);
  EXPECT_TRUE(q.empty());
  const long flips = m.flip23s + m.flip32s + m.flip22s + m.flip44s;
  EXPECT_EQ(flips, row.flips);
  char head[64], tail[64];
  std::snprintf(head, sizeof(head), "    Repair flip %ld faces.\n", entries);
  std::snprintf(tail, sizeof(tail), "    %ld flips.\n", row.flips);
  EXPECT_EQ(out.rfind(head, 0), 0u) << out;
  ASSERT_GE(out.size(), std::strlen(tail));
  EXPECT_EQ(out.substr(out.size() - std::strlen(tail)), tail) << out;
  // A placeholder left bonded to the mesh is no tetrahedron of it.
  if (std::string(row.name) != "a placeholder across") {
    EXPECT_EQ(counthull(m), m.hullfacecount);
    EXPECT_EQ(validate(m), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RepairFlips,
    ::testing::Values(
        repairrow{"an empty queue", [](builtmesh&, qembramesh::queue&, const triface&) {}, 0},
        repairrow{"a live face", [](builtmesh& bm, qembramesh::queue& q,
                                    const triface& t) { queued(bm, q, t); },
                  1},
        repairrow{"a face changed since",
                  [](builtmesh& bm, qembramesh::queue& q, const triface& t) {
                    queued(bm, q, t)->fapex = bm.pts[3];
                  },
                  0},
        repairrow{"a corner across changed since",
                  [](builtmesh& bm, qembramesh::queue& q, const triface& t) {
                    queued(bm, q, t)->foppo = bm.pts[3];
                  },
                  0},
        repairrow{"a freed tetrahedron",
                  [](builtmesh& bm, qembramesh::queue& q, const triface& t) {
                    triface dead;
                    bm.m.maketetrahedron(&dead);
                    bm.m.tetrahedrondealloc(dead.tet);
                    queued(bm, q, t)->tt.tet = dead.tet;
                  },
                  0},
        repairrow{"the outer space",
                  [](builtmesh& bm, qembramesh::queue& q, const triface& t) {
                    queued(bm, q, t)->tt.tet = bm.m.dummytet;
                  },
                  0},
        repairrow{"the face became a subface",
                  [](builtmesh& bm, qembramesh::queue& q, const triface& t) {
                    queued(bm, q, t);
                    face s = freesubface(bm, 0, 1, 2);
                    bm.m.findedge(&s, qembramesh::org(t), qembramesh::dest(t));
                    qembramesh::tetsubbond(t, s);
                    triface n;
                    qembramesh::tetneighbor(t, n);
                    bm.m.findedge(&n, qembramesh::dest(t), qembramesh::org(t));
                    qembramesh::sreverse(s);
                    qembramesh::tetsubbond(n, s);
                  },
                  0},
        // Across the hull face abd a placeholder stands, with no corner
        // for the sphere test.
        repairrow{"a placeholder across",
                  [](builtmesh& bm, qembramesh::queue& q, const triface&) {
                    triface abd = facehandle(bm, 0, 1, 3, 2);
                    facelist floor;
                    trifacelist ceil, fronts;
                    ceil.append(&abd);
                    bm.m.initializecavity(&floor, &ceil, &fronts);
                    qembramesh::uninfect(abd);
                    queued(bm, q, abd);
                  },
                  0}),
    [](const ::testing::TestParamInfo<repairrow>& i) { return rowname(i); });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
