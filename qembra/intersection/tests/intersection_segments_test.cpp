// The search of segments that bound no facet (two-point facets) for pairs
// that cross: one table of pairs, each under both rules, in every order of
// the ends and of the two segments; a set of segments whose boxes overlap
// along the sweep, where only the crossing pairs come out; and one table
// of such a segment against a triangle whose one edge is a segment, where
// each contact is found by one search alone, upright and turned (a segment
// in the triangle's plane up to the rounding of the turn).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "qembra/intersection/intersection_search.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace {

typedef std::array<double, 3> P3;

struct pairrow {
  const char* name;
  P3 a, b, p, q;   // the segments ab and pq
  bool piercing;   // taken by PIERCING: a crossing inside both
  bool anycontact; // taken by ANYCONTACT: any contact but a shared end
};
void PrintTo(const pairrow& r, std::ostream* os) { *os << r.name; }

// Coordinates far from the origin, so that the point off the segments'
// plane is found only after a move along the right axis.
const double F = 1024;

const pairrow pairrows[] = {
    {"CrossInside", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, true},
    {"CrossInsideInPlaneXIsFive", {5, 0, 0}, {5, 2, 2}, {5, 0, 2}, {5, 2, 0}, true, true},
    {"CrossInsideFarTilted", {F, F, F}, {F + 2, F + 2, F + 2}, {F + 2, F, F + 2}, {F, F + 2, F},
     true, true},
    {"SharedEnd", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, false, false},
    {"EndInsideTheOther", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, false, true},
    {"CollinearOverlap", {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {3, 3, 3}, false, true},
    {"CollinearOneInsideTheOther", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, true},
    {"CollinearSharedEnd", {0, 0, 0}, {2, 2, 2}, {2, 2, 2}, {3, 3, 3}, false, false},
    {"CollinearApart", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, false, false},
    {"SameSegmentTwice", {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, false, false},
    {"Skew", {0, 0, 0}, {2, 2, 0}, {0, 2, 1}, {2, 0, 1}, false, false},
    {"LinesCrossOutsideBoth", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 1, 0}, false, false},
    {"ParallelInOnePlane", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false, false},
};

searchsegment segment(const P3& a, const P3& b, int first, bool loose = true) {
  return {{a.data(), b.data()}, {first, first + 1}, loose};
}

// The pairs `rule` finds in {ab, pq}, the ends and the segments in every
// order.
std::vector<int> found(const pairrow& r, crossingrule rule) {
  std::vector<int> counts;
  for (int swapends = 0; swapends < 4; swapends++) {
    const P3& a = swapends & 1 ? r.b : r.a;
    const P3& b = swapends & 1 ? r.a : r.b;
    const P3& p = swapends & 2 ? r.q : r.p;
    const P3& q = swapends & 2 ? r.p : r.q;
    counts.push_back((int)segmentcrossings({segment(a, b, 1), segment(p, q, 3)}, rule).size());
    counts.push_back((int)segmentcrossings({segment(p, q, 3), segment(a, b, 1)}, rule).size());
  }
  return counts;
}

class SegmentPairs : public ::testing::TestWithParam<pairrow> {
 protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SegmentPairs, EachRuleInEveryOrder) {
  const pairrow& r = GetParam();
  EXPECT_EQ(found(r, PIERCING), std::vector<int>(8, r.piercing ? 1 : 0));
  EXPECT_EQ(found(r, ANYCONTACT), std::vector<int>(8, r.anycontact ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Search, SegmentPairs, ::testing::ValuesIn(pairrows),
                         [](const ::testing::TestParamInfo<pairrow>& i) { return i.param.name; });

// Five segments in one plane whose boxes overlap along x in turn: 0
// crosses 1, 2 ends inside 1 and passes beside 0, 3's box meets 1's in x
// only, 4 crosses 3.
// Every pair comes out once, by positions, the lower first; the first
// named is the pair whose lower end comes first along x.
TEST(SegmentSweep, OnlyThePairsThatCross) {
  exactinit();
  const P3 pts[10] = {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {3, 0, 0}, {1.5, 1, 0},
                      {1.5, -1, 0}, {2.5, 5, 0}, {4, 6, 0}, {2.5, 6, 0}, {4, 5, 0}};
  std::vector<searchsegment> segs;
  for (int i = 0; i < 5; i++) segs.push_back(segment(pts[2 * i], pts[2 * i + 1], 2 * i + 1));
  typedef std::vector<std::pair<int, int>> pairs;
  EXPECT_EQ(segmentcrossings(segs, PIERCING), (pairs{{0, 1}, {3, 4}}));
  EXPECT_EQ(segmentcrossings(segs, ANYCONTACT), (pairs{{0, 1}, {1, 2}, {3, 4}}));
  crossingnames n;
  ASSERT_TRUE(findsegmentcrossing(segs, ANYCONTACT, &n));
  EXPECT_EQ(n.kind, SEGMENTS);
  EXPECT_EQ((std::vector<int>{n.corners[0], n.corners[1], n.corners[3], n.corners[4]}),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(findsegmentcrossing({segs[2], segs[3]}, ANYCONTACT, &n));
  EXPECT_FALSE(findsegmentcrossing({}, ANYCONTACT, &n));
}

// Edges of facets are searched against the loose segments only: two edges
// that cross are the triangle search's, a loose segment crossing an edge
// is found whichever comes first along x, and a pair that meets at an end
// is none.
TEST(SegmentSweep, EdgesOfFacetsOnlyAgainstLooseSegments) {
  exactinit();
  const P3 pts[10] = {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, {1, 0, 0},
                      {1, 3, 0}, {-1, 1, 0}, {3, 1, 0}, {3, 1, 0}, {3, 3, 0}};
  const bool loose[5] = {false, false, false, true, false};
  std::vector<searchsegment> segs;
  for (int i = 0; i < 5; i++) segs.push_back(segment(pts[2 * i], pts[2 * i + 1], 2 * i + 1, loose[i]));
  typedef std::vector<std::pair<int, int>> pairs;
  // 3 crosses 0, 1 and 2 inside them and ends where 4 ends.
  EXPECT_EQ(segmentcrossings(segs, PIERCING), (pairs{{0, 3}, {1, 3}, {2, 3}}));
  EXPECT_EQ(segmentcrossings(segs, ANYCONTACT), (pairs{{0, 3}, {1, 3}, {2, 3}}));
  segs[3].loose = false;
  EXPECT_EQ(segmentcrossings(segs, ANYCONTACT), pairs{});
}

// ------------------------------------------ a segment against a triangle

// Triangle abc in z = 0 whose edge ab is a segment bounding the facet.
const P3 ta = {0, 0, 0}, tb = {4, 0, 0}, tc = {0, 4, 0};

struct facetrow {
  const char* name;
  P3 p, q;       // the loose segment
  bool facet;    // taken by segmentfacetcrossings()
  bool segment;  // taken with ab by segmentcrossings(ANYCONTACT)
};
void PrintTo(const facetrow& r, std::ostream* os) { *os << r.name; }

const facetrow facetrows[] = {
    {"EndInside", {1, 1, 2}, {1, 1, 0}, true, false},
    {"EndOnAnEdgeInsideTheFacet", {1, 1, 3}, {2, 2, 0}, true, false},
    {"EndOnTheSegmentEdge", {2, 1, 3}, {2, 0, 0}, false, true},
    {"EndAtACorner", {1, 1, 3}, {4, 0, 0}, false, false},
    {"ThroughInside", {1, 1, -1}, {1, 1, 1}, true, false},
    {"ThroughAnEdgeInsideTheFacet", {2, 2, -1}, {2, 2, 1}, true, false},
    {"ThroughTheSegmentEdge", {2, 0, -1}, {2, 0, 1}, false, true},
    {"InThePlaneInside", {1, 1, 0}, {2, 1, 0}, true, false},
    {"InThePlaneAcrossTheSegmentEdge", {1, 1, 0}, {1, -1, 0}, false, true},
    {"AlongAnEdgeInsideTheFacet", {4, 0, 0}, {0, 4, 0}, false, false},
    {"AboveIt", {1, 1, 1}, {2, 1, 1}, false, false},
    {"BesideIt", {5, 5, -1}, {5, 5, 1}, false, false},
};

class SegmentFacetPairs : public ::testing::TestWithParam<facetrow> {
 protected:
  void SetUp() override { exactinit(); }
};

// Either order of the segment's ends and of the two segments, and the
// triangle's corners turned.
TEST_P(SegmentFacetPairs, OneSearchFindsEachContact) {
  const facetrow& r = GetParam();
  const P3* corners[3] = {&ta, &tb, &tc};
  for (int turn = 0; turn < 3; turn++) {
    searchtriangle t;
    for (int k = 0; k < 3; k++) {
      t.corners[k] = corners[(k + turn) % 3]->data();
      t.numbers[k] = 1 + (k + turn) % 3;
    }
    t.given = true;
    t.facet = 2;
    for (int order = 0; order < 4; order++) {
      const searchsegment edge = segment(ta, tb, 1, false);
      const searchsegment loose = order & 1 ? segment(r.q, r.p, 4) : segment(r.p, r.q, 4);
      const int at = order & 2 ? 0 : 1;
      std::vector<searchsegment> segs(2, edge);
      segs[(size_t)at] = loose;
      typedef std::vector<std::pair<int, int>> pairs;
      EXPECT_EQ(segmentfacetcrossings(segs, {t}, 0x1p-53),
                r.facet ? (pairs{{at, 0}}) : pairs{})
          << "turn " << turn << ", order " << order;
      EXPECT_EQ(segmentcrossings(segs, ANYCONTACT).size(), r.segment ? 1u : 0u)
          << "turn " << turn << ", order " << order;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Search, SegmentFacetPairs, ::testing::ValuesIn(facetrows),
                         [](const ::testing::TestParamInfo<facetrow>& i) { return i.param.name; });

// A square's triangle at z = 0.5 whose edge from (0.7, 0.3) to (0.7, 0.7)
// is a segment, and a loose segment near its plane, turned about three
// axes: the turned coordinates put the segment a rounding off the plane.
// One lying in the plane across the edge is refused as crossing it in
// every turning, named as two segments; one 1e-9 above it, one that ends
// on the edge and one whose line crosses the edge's beyond its end do not
// cross it.
struct turnedrow {
  const char* name;
  P3 p, q;     // the loose segment, upright
  bool across; // named with the edge as two segments
};
void PrintTo(const turnedrow& r, std::ostream* os) { *os << r.name; }

const turnedrow turnedrows[] = {
    {"InThePlaneAcrossTheEdge", {0.5, 0.45, 0.5}, {0.9, 0.55, 0.5}, true},
    {"AHairAboveAcrossTheEdge", {0.5, 0.45, 0.5 + 1e-9}, {0.9, 0.55, 0.5 + 1e-9}, false},
    {"InThePlaneEndingOnTheEdge", {0.5, 0.45, 0.5}, {0.7, 0.5, 0.5}, false},
    {"InThePlaneBeyondTheEdgesEnd", {0.5, 0.2, 0.5}, {0.9, 0.1, 0.5}, false},
};

// p turned by the angle t about the axis k, then by 2t about the next.
P3 turned(const P3& p, double t, int k) {
  P3 r = p;
  for (int step = 0; step < 2; step++, k = (k + 1) % 3, t *= 2) {
    const int u = (k + 1) % 3, w = (k + 2) % 3;
    const double c = std::cos(t), s = std::sin(t), ru = r[u], rw = r[w];
    r[u] = c * ru - s * rw;
    r[w] = s * ru + c * rw;
  }
  return r;
}

class TurnedSegmentFacetPairs : public ::testing::TestWithParam<turnedrow> {
 protected:
  void SetUp() override { exactinit(); }
};

TEST_P(TurnedSegmentFacetPairs, InThePlaneUpToRoundingMeansAcross) {
  const turnedrow& r = GetParam();
  const P3 up[3] = {{0.3, 0.3, 0.5}, {0.7, 0.3, 0.5}, {0.7, 0.7, 0.5}};
  for (int turn = 0; turn < 30; turn++) {
    const double t = 0.1 + 0.37 * turn;
    const int axis = turn % 3;
    P3 c[3], p = turned(r.p, t, axis), q = turned(r.q, t, axis);
    for (int k = 0; k < 3; k++) c[k] = turned(up[k], t, axis);
    const searchtriangle tri{{c[0].data(), c[1].data(), c[2].data()}, {9, 10, 11}, true, 7};
    const std::vector<searchsegment> segs = {segment(c[1], c[2], 10, false),
                                             segment(p, q, 13)};
    typedef std::vector<std::pair<int, int>> pairs;
    EXPECT_EQ(segmentedgecrossingsinplane(segs, {tri}, 0x1p-53),
              r.across ? (pairs{{0, 1}}) : pairs{})
        << "turn " << turn;
    crossingnames n;
    if (!r.across) continue;
    ASSERT_TRUE(findsegmentfacetcrossing(segs, {tri}, 0x1p-53, &n)) << "turn " << turn;
    EXPECT_EQ(n.kind, SEGMENTS) << "turn " << turn;
    EXPECT_EQ((std::vector<int>{n.corners[0], n.corners[1], n.corners[3], n.corners[4]}),
              (std::vector<int>{10, 11, 13, 14}))
        << "turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(Search, TurnedSegmentFacetPairs, ::testing::ValuesIn(turnedrows),
                         [](const ::testing::TestParamInfo<turnedrow>& i) { return i.param.name; });

// The refusal names the segment by its ends and the subface by its
// corners, or by its facet when the run added a corner.
TEST(SegmentFacetRefusal, NamesTheSegmentAndTheSubface) {
  exactinit();
  const P3 p = {1, 1, 2}, q = {1, 1, 0};
  searchtriangle t{{ta.data(), tb.data(), tc.data()}, {1, 2, 3}, true, 7};
  const std::vector<searchsegment> segs = {segment(p, q, 4)};
  for (const bool given : {true, false}) {
    t.given = given;
    crossingnames n;
    ASSERT_TRUE(findsegmentfacetcrossing(segs, {t}, 0x1p-53, &n));
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(refusecrossing(n), int);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string("Error:  Invalid PLC.\n") +
                  (given ? "  A segment (4, 5) and a subface (1, 2, 3)\n"
                         : "  A segment (4, 5) and a subface of facet #7\n") +
                  "  are found intersecting each other.\n"
                  "  Hint:  Use -d switch to find all intersecting facets.\n");
  }
}

}  // namespace
}  // namespace QEMBRA_NS
