// Subface and subsegment splits and their undos: a table of round trips
// (alone, under tetrahedra on one or both sides, at a segment of three
// facets, on a chained subsegment) that must restore every link word, the
// queue they fill, the cycle order at the new edge and the trace lines.
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/surface/tests/surface_fixture.h"
#include "qembra/tests/tracedumps.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::triface triface;
typedef qembramesh::point point;

// The square (0,0)-(2,2) in two subfaces, its bottom and right sides one
// segment; point 4 lies inside (0, 1, 2).
meshinput square() {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1.5, 0.5, 0}};
  d.triangles = {{0, 1, 2}, {0, 2, 3}};
  d.segments = {{0, 1, 2}};
  return d;
}
// Three facets on the segment 0-1 (the z axis), each turned to run 0 -> 1;
// point 5 is the segment's midpoint.
meshinput book() {
  meshinput d;
  d.points = {{0, 0, 0}, {0, 0, 2}, {2, 0, 1}, {-1, -2, 1}, {-1, 2, 1}, {0, 0, 1}};
  d.triangles = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}};
  d.segments = {{0, 1}};
  return d;
}
// A strip along the segment 0-1-2 (two subsegments); point 5 halves 0-1.
meshinput strip() {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 2, 0}, {3, 2, 0}, {1, 0, 0}};
  d.triangles = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}};
  d.segments = {{0, 1, 2}};
  return d;
}
// The unit cube in five tetrahedra with subfaces on every hull face, or on
// the interior face (1, 3, 4) only; point 8 is the point to insert.
meshinput cubehull(std::array<double, 3> v) {
  meshinput d = cube5();
  d.points.push_back(v);
  d.triangles = hulltriangles(d);
  return d;
}
meshinput cubeonehullface() { return cubehull({0.25, 0.25, 0}); }
meshinput cubehulldiagonal() { return cubehull({0.5, 0.5, 0}); }
meshinput cubeinnerface() {
  meshinput d = cube5();
  d.points.push_back({0.25, 0.25, 0.5});
  d.triangles = {{1, 3, 4}};
  return d;
}

enum splitkind { SUBFACE, SUBEDGE, TETFACE, TETEDGE };

struct splitcase {
  const char* name;
  meshinput (*make)();
  splitkind kind;
  std::array<int, 4> handle;  // subface (i, j, k) or tetrahedron face (i, j, k | l)
  int v;
  long newsubfaces, newsubsegs;
  std::vector<std::array<int, 2>> queue;  // recorded (origin, destination)
  // Every subface at the edge is turned to start at the same end, so where
  // neighbours run the edge in opposite directions a restored neighbour
  // link may name the same edge in the other direction.
  bool directionsrestored = true;
};

// The snapshot with the direction bit of subface neighbour links cleared.
snapshot undirected(qembramesh& m, snapshot s) {
  for (qembramesh::shellface sh : livesubfacelist(m)) {
    auto it = s.find(sh);
    if (it == s.end()) continue;
    for (int k = 0; k < 3; k++) {
      it->second[k] = reinterpret_cast<const void*>(
          reinterpret_cast<uintptr_t>(it->second[k]) & ~(uintptr_t)1);
    }
  }
  return s;
}
void PrintTo(const splitcase& c, std::ostream* os) { *os << c.name; }

class SplitRoundTrip : public ::testing::TestWithParam<splitcase> {};

TEST_P(SplitRoundTrip, RestoresEveryLinkWord) {
  exactinit();
  const splitcase& c = GetParam();
  builtmesh bm(c.make());
  qembramesh& m = bm.m;
  closelonesegments(m);
  ASSERT_EQ(checkshells(m), "");
  const snapshot before = shellsnapshot(m);
  const long subfaces = m.subfacepool->livecount, subsegs = m.subsegpool->livecount;
  point v = bm.pts[c.v];
  flipqueue q;
  face s = subfaceat(bm, c.handle[0], c.handle[1], c.handle[2]);
  triface t;
  switch (c.kind) {
    case SUBFACE:
      m.splitsubface(v, &s, &q);
      // The handle comes back as abv reversed.
      EXPECT_EQ(pos(bm, qembramesh::sorg(s)), c.handle[1]);
      EXPECT_EQ(pos(bm, qembramesh::sdest(s)), c.handle[0]);
      EXPECT_EQ(qembramesh::sapex(s), v);
      break;
    case SUBEDGE:
      m.splitsubedge(v, &s, &q);
      break;
    case TETFACE:
      t = facehandle(bm, c.handle[0], c.handle[1], c.handle[2], c.handle[3]);
      m.splittetface(v, &t, nullptr);
      break;
    case TETEDGE:
      t = facehandle(bm, c.handle[0], c.handle[1], c.handle[2], c.handle[3]);
      m.splittetedge(v, &t, nullptr);
      break;
  }
  EXPECT_EQ(checkshells(m), "");
  EXPECT_EQ(m.subfacepool->livecount - subfaces, c.newsubfaces);
  EXPECT_EQ(m.subsegpool->livecount - subsegs, c.newsubsegs);
  EXPECT_EQ(drainedges(bm, q), c.queue);
  switch (c.kind) {
    case SUBFACE:
      qembramesh::sreverse(s);
      m.unsplitsubface(&s);
      break;
    case SUBEDGE:
      m.unsplitsubedge(&s);
      break;
    case TETFACE:
      m.unsplittetface(&t);
      break;
    case TETEDGE:
      m.unsplittetedge(&t);
      break;
  }
  EXPECT_EQ(checkshells(m), "");
  if (c.directionsrestored) {
    EXPECT_EQ(shellsnapshot(m), before);
  } else {
    EXPECT_EQ(undirected(m, shellsnapshot(m)), undirected(m, before));
  }
}

const splitcase kSplits[] = {
    {"subface without tetrahedra", square, SUBFACE, {0, 1, 2, 0}, 4, 2, 0,
     {{1, 0}, {1, 2}, {2, 0}}},
    {"subface on a hull face", cubeonehullface, TETFACE, {0, 1, 3, 4}, 8, 2, 0, {}},
    {"subface between two tetrahedra", cubeinnerface, TETFACE, {1, 3, 4, 0}, 8, 2, 0, {}},
    {"edge of two hull subfaces", cubehulldiagonal, TETEDGE, {1, 3, 4, 0}, 8, 2, 0, {}, false},
    {"segment of three facets", book, SUBEDGE, {0, 1, 2, 0}, 5, 3, 1,
     {{2, 0}, {1, 2}, {3, 0}, {1, 3}, {4, 0}, {1, 4}}},
    {"chained subsegment", strip, SUBEDGE, {0, 1, 3, 0}, 5, 1, 1, {{3, 0}, {1, 3}}},
};
INSTANTIATE_TEST_SUITE_P(Splits, SplitRoundTrip, ::testing::ValuesIn(kSplits),
                         rowname<::testing::TestParamInfo<splitcase>>);

// The new subfaces at v-b keep the cycle order of the old ones at a-v;
// each carries the new subsegment, whose subface link names the last one.
TEST(SplitSubedge, NewSubfacesKeepTheCycleOrder) {
  exactinit();
  builtmesh bm(book());
  qembramesh& m = bm.m;
  face s = subfaceat(bm, 0, 1, 2);
  std::vector<int> before;
  face cur = s;
  do {
    before.push_back(pos(bm, qembramesh::sapex(cur)));
    qembramesh::sneighborself(cur);
  } while (cur.sh != s.sh);
  m.splitsubedge(bm.pts[5], &s, nullptr);
  face first = subfaceat(bm, 5, 1, 2), seg;
  ASSERT_NE(first.sh, nullptr);
  qembramesh::ssubseg(first, seg);
  ASSERT_NE(seg.sh, m.dummysh);
  std::vector<int> after;
  cur = first;
  do {
    after.push_back(pos(bm, qembramesh::sapex(cur)));
    face carried;
    qembramesh::ssubseg(cur, carried);
    EXPECT_EQ(carried.sh, seg.sh);
    qembramesh::sneighborself(cur);
  } while (cur.sh != first.sh && after.size() < 10);
  EXPECT_EQ(after, before);
  EXPECT_EQ(qembramesh::shellword(seg.sh, 0).sh, subfaceat(bm, 5, 1, before.back()).sh);
  // The chain: a-v continues into v-b and back.
  face av = qembramesh::shellword(seg.sh, 2);
  EXPECT_EQ(pos(bm, av.sh[3]), 0);
  EXPECT_EQ(pos(bm, av.sh[4]), 5);
  EXPECT_EQ(qembramesh::decodeptr(av.sh[1]), seg.sh);
}

struct tracecase {
  const char* name;
  meshinput (*make)();
  bool segment;
  const char* line;
};
void PrintTo(const tracecase& c, std::ostream* os) { *os << c.name; }

class SplitTrace : public ::testing::TestWithParam<tracecase> {};

TEST_P(SplitTrace, NamesTheEdgeAndWhetherItIsASegment) {
  exactinit();
  const tracecase& c = GetParam();
  meshinput d = c.make();
  if (!c.segment) d.segments.clear();
  builtmesh bm(d);
  bm.b.verbose = 2;
  face s = subfaceat(bm, 0, 1, d.triangles[0][2]);
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.splitsubedge(bm.pts[5], &s, nullptr); }, &out), 0);
  EXPECT_EQ(out, c.line);
}

// The undos name the point they remove and the corners they restore.
TEST(SplitTraceLines, SplitsAndUndosAtTwoVerbosityLevels) {
  exactinit();
  builtmesh sq(square()), bk(book());
  sq.b.verbose = 2;
  bk.b.verbose = 2;
  face s = subfaceat(sq, 0, 1, 2), e = subfaceat(bk, 0, 1, 2);
  std::string out;
  EXPECT_EQ(thrown(
                [&] {
                  sq.m.splitsubface(sq.pts[4], &s, nullptr);
                  qembramesh::sreverse(s);
                  sq.m.unsplitsubface(&s);
                  bk.m.splitsubedge(bk.pts[5], &e, nullptr);
                  bk.m.unsplitsubedge(&e);
                },
                &out),
            0);
  EXPECT_EQ(out,
            "  Inserting point 4 on subface (0, 1, 2).\n"
            "  Removing point 4 on subface (0, 1, 2).\n"
            "  Inserting point 5 on subedge (0, 1) (seg).\n"
            "  Removing point 5 from subedge (0, 1).\n");
}

// With -VVVV each split dumps the subfaces it changed and made: a face
// split its three, an edge split the old and the new subface of each page.
TEST(SplitTraceLines, FourVsDumpTheChangedSubfaces) {
  exactinit();
  builtmesh sq(square()), bk(book());
  sq.b.verbose = 4;
  bk.b.verbose = 4;
  face s = subfaceat(sq, 0, 1, 2), e = subfaceat(bk, 0, 1, 2);
  std::string facesplit, edgesplit;
  EXPECT_EQ(thrown([&] { sq.m.splitsubface(sq.pts[4], &s, nullptr); }, &facesplit), 0);
  EXPECT_EQ(thrown([&] { bk.m.splitsubedge(bk.pts[5], &e, nullptr); }, &edgesplit), 0);
  EXPECT_EQ(tracedumps(facesplit), (std::multiset<std::string>{"    Updating abv ",
                                                                "    Creating bcv ",
                                                                "    Creating cav "}))
      << facesplit;
  std::multiset<std::string> pages;
  for (int i = 0; i < 3; i++) pages.insert({"    Updating abc:", "    Creating vbc:"});
  EXPECT_EQ(tracedumps(edgesplit), pages) << edgesplit;
}

const tracecase kTraces[] = {
    {"segment", book, true, "  Inserting point 5 on subedge (0, 1) (seg).\n"},
    {"no segment", strip, false, "  Inserting point 5 on subedge (0, 1)  .\n"},
};
INSTANTIATE_TEST_SUITE_P(Traces, SplitTrace, ::testing::ValuesIn(kTraces),
                         rowname<::testing::TestParamInfo<tracecase>>);

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
