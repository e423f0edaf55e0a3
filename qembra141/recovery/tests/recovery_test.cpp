// Segment recovery on small point sets whose segments are not edges of
// their Delaunay tetrahedralization: afterwards every subsegment is an
// edge, the subsegments of a segment cover it end to end along its line,
// the mesh is valid with its volume unchanged, and the counters and the
// printed lines agree with the points made.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/recovery/tests/recovery_cavity_fixture.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

std::set<std::array<Q::point, 2>> tetedges(Q& m) {
  std::set<std::array<Q::point, 2>> edges;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    for (int i = 4; i < 8; i++) {
      for (int j = i + 1; j < 8; j++) {
        Q::point a = t[i], b = t[j];
        if (b < a) std::swap(a, b);
        edges.insert({a, b});
      }
    }
  }
  return edges;
}

// Faults of the subsegments: one that is no edge, or a segment from a to
// b not covered end to end by a chain along its line.
std::string segmentfaults(Q& m, Q::point a, Q::point b) {
  std::string bad;
  const auto edges = tetedges(m);
  std::multimap<Q::point, Q::point> next;
  m.subsegpool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subsegpool)) {
    Q::point p = Q::sorg(Q::face{s, 0}), q = Q::sdest(Q::face{s, 0});
    next.insert({p, q});
    next.insert({q, p});
    if (q < p) std::swap(p, q);
    if (edges.count({p, q}) == 0) bad += "subsegment is no edge\n";
  }
  const double len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                               (b[2] - a[2]) * (b[2] - a[2]));
  Q::point prev = nullptr, cur = a;
  double t = 0.0;
  for (int steps = 0; cur != b && steps < 10000; steps++) {
    Q::point ahead = nullptr;
    double best = 2.0;
    auto range = next.equal_range(cur);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second == prev) continue;
      double tp = 0.0, off = 0.0;
      for (int i = 0; i < 3; i++) tp += (it->second[i] - a[i]) * (b[i] - a[i]);
      tp /= len * len;
      for (int i = 0; i < 3; i++) {
        const double d = it->second[i] - (a[i] + tp * (b[i] - a[i]));
        off += d * d;
      }
      if (std::sqrt(off) > 1e-9 * len || tp <= t) continue;
      if (tp < best) {
        best = tp;
        ahead = it->second;
      }
    }
    if (ahead == nullptr) return bad + "chain broken\n";
    prev = cur;
    cur = ahead;
    t = best;
  }
  if (cur != b) bad += "chain does not reach the end\n";
  return bad;
}

struct recoverycase {
  const char* name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<std::vector<int>> segments;
  std::array<long, 3> rules;     // split points by rule 1, 2, 3
  std::vector<int> cornertypes;  // expected type per input position (-1: any)
  const char* printed;           // a line of the -VV report
};
void PrintTo(const recoverycase& c, std::ostream* os) { *os << c.name; }

const double c30 = 8.660254037844386;
const std::vector<std::array<double, 3>> around = {
    {5, 1, 0.2}, {5, -0.5, 0.8}, {5, -0.5, -0.8}, {0, 8, 5}, {10, -8, 5}, {3, -5, -6}, {7, 5, -6}};

std::vector<std::array<double, 3>> with(std::vector<std::array<double, 3>> p) {
  p.insert(p.end(), around.begin(), around.end());
  return p;
}

const std::vector<std::array<double, 3>> squarepoints = {
    {0, 0, 0},  {10, 0, 0}, {2, 6, 3},   {5, 1, 0},   {5, -1, 0}, {5, 0, 1},
    {5, 0, -1}, {0, 8, 5},  {10, -8, 5}, {3, -5, -6}, {7, 5, -6}};

const recoverycase recoverycases[] = {
    {"CrossingFaces",
     with({{0, 0, 0}, {10, 0, 0}, {5, 6, 0}}),
     {{0, 1, 2}},
     {{0, 1}},
     {1, 0, 0},
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::VOLUME_VERTEX},
     "  Splitting segment (0, 1) type-1"},
    {"ThroughVertex",
     {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}, {4, 0, 0}, {0, 8, 5}, {10, -8, 5}, {3, -5, -6}, {7, 5, -6}},
     {{0, 1, 2}},
     {{0, 1}},
     {0, 0, 0},
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::VOLUME_VERTEX, Q::SEGMENT_CORNER},
     "  Inserting point 3 on subedge (0, 1) (seg)."},
    // Off the line by far less than the tolerance: taken as lying on it.
    {"NearlyThroughVertex",
     {{0, 0, 0},
      {10, 0, 0},
      {5, 6, 0},
      {4, 1e-9, 0},
      {0, 8, 5},
      {10, -8, 5},
      {3, -5, -6},
      {7, 5, -6}},
     {{0, 1, 2}},
     {{0, 1}},
     {0, 0, 0},
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::VOLUME_VERTEX, Q::SEGMENT_CORNER},
     "  Inserting point 3 on subedge (0, 1) (seg)."},
    {"AcuteCorner",
     with({{0, 0, 0}, {10, 0, 0}, {c30, 5, 0}}),
     {{0, 1, 2}},
     {{0, 1}, {0, 2}},
     {0, 2, 0},
     {Q::ACUTE_CORNER, Q::SEGMENT_CORNER, Q::SEGMENT_CORNER},
     " type-2 with refpoint "},
    {"RightCorner",
     with({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}),
     {{0, 1, 2}},
     {{0, 1}, {0, 2}},
     {1, 0, 0},
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::SEGMENT_CORNER},
     " type-1 with refpoint "},
    // Both ends acute, in two facets through the segment: the first split
    // point is a corner, so both halves are split as type-2 segments.
    {"BothEndsAcute",
     with({{0, 0, 0}, {10, 0, 0}, {c30, 5, 0}, {10 - c30, 0, 5}}),
     {{0, 1, 2}, {0, 1, 3}},
     {{0, 1}, {0, 2}, {1, 3}},
     {1, 1, 0},
     {Q::ACUTE_CORNER, Q::ACUTE_CORNER, Q::SEGMENT_CORNER, Q::SEGMENT_CORNER},
     " type-3 with refpoint "},
    // The segment's line passes through the crossing of the diagonals of
    // the square PRQS, so it meets an edge, not a face, of the tetrahedra.
    {"ThroughAnEdge",
     squarepoints,
     {{0, 1, 2}},
     {{0, 1}},
     {1, 0, 0},
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER},
     " type-1 with refpoint "},
};

class RecoveryCases : public ::testing::TestWithParam<recoverycase> {};

TEST_P(RecoveryCases, EverySubsegmentBecomesAnEdgeAlongItsSegment) {
  const recoverycase& c = GetParam();
  meshinput d;
  d.points = c.points;
  d.triangles = c.triangles;
  d.segments = c.segments;
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm);
  Q& m = bm.m;
  // The stage's report at -VV, without the construction's.
  bm.b.quiet = 0;
  bm.b.verbose = 2;
  const mpq_class volume = exactvolume6(m);
  const long before = m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(thrown([&] { m.delaunizesegments(); }, &out), 0) << out;
  const long made = m.pointpool->livecount - before;
  SCOPED_TRACE(out);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  for (const auto& seg : c.segments) {
    EXPECT_EQ(segmentfaults(m, bm.pts[seg.front()], bm.pts[seg.back()]), "");
  }
  {
    EXPECT_EQ(m.r1count, c.rules[0]);
    EXPECT_EQ(m.r2count, c.rules[1]);
    EXPECT_EQ(m.r3count, c.rules[2]);
  }
  EXPECT_NE(out.find(c.printed), std::string::npos);
  EXPECT_EQ(m.r1count + m.r2count + m.r3count, made);
  EXPECT_NE(out.find("  " + std::to_string(made) + " protect points.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Delaunizing segments.\n"), std::string::npos);
  for (size_t i = 0; i < c.cornertypes.size(); i++) {
    if (c.cornertypes[i] >= 0) {
      EXPECT_EQ(m.pointtype(bm.pts[i]), c.cornertypes[i]) << "point " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryCases, ::testing::ValuesIn(recoverycases));

// A segment already an edge: one pass, nothing made.
TEST(Recovery, PresentSegmentMakesNothing) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}};
  d.switches = "pV";
  builtmesh bm(d);
  prepare(bm);
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.delaunizesegments(); }, &out), 0) << out;
  EXPECT_NE(out.find("  0 protect points.\n"), std::string::npos) << out;
  EXPECT_EQ(bm.m.r1count + bm.m.r2count + bm.m.r3count, 0);
}

// The Steiner budget: each protecting point uses one, and an empty budget
// ends the stage (at 0 nothing is checked, only the corners are typed).
struct budgetcase {
  const char* name;
  long budget;
  long made;
};
void PrintTo(const budgetcase& c, std::ostream* os) { *os << c.name; }

const budgetcase budgetcases[] = {{"Empty", 0, 0}, {"One", 1, 1}, {"Unlimited", -1, 2}};

class RecoveryBudget : public ::testing::TestWithParam<budgetcase> {};

TEST_P(RecoveryBudget, LimitsTheProtectingPoints) {
  const budgetcase& c = GetParam();
  meshinput d;
  d.points = with({{0, 0, 0}, {10, 0, 0}, {c30, 5, 0}});
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}, {0, 2}};
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm);
  bm.m.steinersleft = c.budget;
  bm.b.quiet = 0;
  bm.b.verbose = 1;
  const long before = bm.m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.delaunizesegments(); }, &out), 0) << out;
  EXPECT_EQ(bm.m.pointpool->livecount - before, c.made);
  EXPECT_NE(out.find("  " + std::to_string(c.made) + " protect points.\n"), std::string::npos)
      << out;
  EXPECT_EQ(bm.m.pointtype(bm.pts[0]), Q::ACUTE_CORNER);
  EXPECT_EQ(checkmesh(bm.m), "");
  if (c.budget > 0) {
    EXPECT_EQ(bm.m.steinersleft, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Budgets, RecoveryBudget, ::testing::ValuesIn(budgetcases));

// Rule 2 needs the reference point farther from the acute end than the
// subsegment's near end: a closer one is refused as an invalid input.
TEST(Recovery, RuleTwoRefusesAReferencePointInsideTheNearEnd) {
  meshinput d;
  d.points = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {5, 6, 0}, {1, 1, 0}};
  d.triangles = {{0, 1, 3}, {1, 2, 3}};
  d.segments = {{0, 1, 2}};
  d.switches = "pQ";
  builtmesh bm(d);
  bm.m.setpointtype(bm.pts[0], Q::ACUTE_CORNER);
  Q::face seg{bm.subsegs[0][1], 0};
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.getsplitpoint(&seg, bm.pts[4]); }, &out), 1);
  EXPECT_EQ(out, "Error:  Invalid PLC.\n  Hint:  Use -d switch to check it.\n");
}

// A subsegment whose length underflows to 0 (what is left near the common
// point of two crossing segments) has no split point: refused, whatever the
// reference point, and no point is made.
TEST(Recovery, SubsegmentTooShortToSplitIsRefused) {
  for (const bool withref : {false, true}) {
    meshinput d;
    d.points = {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}, {4, 3, 0}};
    d.triangles = {{0, 1, 2}};
    d.segments = {{0, 1}};
    d.switches = "pQ";
    builtmesh bm(d);
    bm.pts[1][0] = 1e-170;  // its square is below the smallest double
    Q::face seg{bm.subsegs[0][0], 0};
    const long before = bm.m.pointpool->livecount;
    std::string out;
    EXPECT_EQ(thrown([&] { bm.m.getsplitpoint(&seg, withref ? bm.pts[3] : nullptr); }, &out), 1)
        << withref;
    EXPECT_EQ(out, "Error:  Invalid PLC.\n  Hint:  Use -d switch to check it.\n") << withref;
    EXPECT_EQ(bm.m.pointpool->livecount, before) << withref;
  }
}

// Rule 2 puts the point on the sphere around the acute end through the
// reference point, up to the small random shift.
TEST(Recovery, RuleTwoSplitsOnTheSphereAroundTheAcuteEnd) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}, {4, 3, 0}};
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}};
  d.switches = "pQ";
  builtmesh bm(d);
  bm.m.setpointtype(bm.pts[1], Q::ACUTE_CORNER);  // the acute end beyond the destination
  Q::face seg{bm.subsegs[0][0], 0};
  Q::point v = bm.m.getsplitpoint(&seg, bm.pts[3]);
  // |B - r| = sqrt(36 + 9); the split is at that distance from B.
  EXPECT_NEAR(10.0 - v[0], std::sqrt(45.0), 1e-3);
  EXPECT_EQ(Q::sorg(seg), bm.pts[1]);
  EXPECT_EQ(bm.m.r2count + bm.m.r3count, 1);
  EXPECT_EQ(bm.m.pointtype(v), Q::SEGMENT_STEINER);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The segment's line meets a diagonal of the square PRQS at its middle:
// the walk goes on across that edge and finds the square's corners, all
// on the same circle through the ends, the first of them kept.
TEST(Recovery, ReferencePointWalkCrossesAnEdgeOnTheLine) {
  meshinput d;
  d.points = squarepoints;
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}};
  d.switches = "pQ";
  builtmesh bm(d);
  prepare(bm);
  Q& m = bm.m;
  const auto edges = tetedges(m);
  auto edge = [&](int i, int j) {
    Q::point a = bm.pts[i], b = bm.pts[j];
    if (b < a) std::swap(a, b);
    return edges.count({a, b}) != 0;
  };
  ASSERT_TRUE(edge(3, 4) || edge(5, 6));  // the diagonal the line meets
  Q::triface t;
  Q::point tend = nullptr;
  m.getsearchtet(bm.pts[0], bm.pts[1], &t, &tend);
  const Q::finddirectionresult dir = m.finddirection(&t, tend, m.tetpool->livecount);
  ASSERT_TRUE(dir == Q::ACROSSFACE || dir == Q::ACROSSEDGE);
  const Q::point r = m.scoutrefpoint(&t, tend);
  const std::set<Q::point> square{bm.pts[3], bm.pts[4], bm.pts[5], bm.pts[6]};
  EXPECT_EQ(square.count(r), 1u);
  EXPECT_NE(t.tet, nullptr);
}

// Rule 2's point would lie nearer the far end than the reference point:
// rule 3 moves it back towards the acute end.
TEST(Recovery, RuleThreeWhenRuleTwoPointIsTooFar) {
  meshinput d;
  d.points = {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}, {2, 3, 0}};
  d.triangles = {{0, 1, 2}};
  d.segments = {{0, 1}};
  d.switches = "pVV";
  builtmesh bm(d);
  bm.m.setpointtype(bm.pts[1], Q::ACUTE_CORNER);
  Q::face seg{bm.subsegs[0][0], 0};
  std::string out;
  Q::point v = nullptr;
  ASSERT_EQ(thrown([&] { v = bm.m.getsplitpoint(&seg, bm.pts[3]); }, &out), 0);
  // Rule 2 from B through r: at 10 - sqrt(73); farther from r than from A,
  // so rule 3 splits at sqrt(73) - |v - r| from B.
  const double lkp = std::sqrt(73.0), x2 = 10.0 - lkp;
  const double lvp = std::sqrt((x2 - 2.0) * (x2 - 2.0) + 9.0);
  EXPECT_NEAR(v[0], 10.0 - (lkp - lvp), 1e-3);
  EXPECT_NEAR(v[1], 0.0, 1e-12);
  EXPECT_EQ(bm.m.r3count, 1);
  EXPECT_EQ(bm.m.r2count, 0);
  EXPECT_NE(
      out.find(
          "  Splitting segment (1, 0) type-2 with refpoint 3.\n    Using rule-3.\n    Split = "),
      std::string::npos)
      << out;
}

// Two periodic segments, one a translation of the other: each protecting
// point gets its partner on the other segment, and both end recovered.
TEST(Recovery, PeriodicSegmentsGetPartnerPoints) {
  meshinput d;
  std::vector<std::array<double, 3>> pts = {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}};
  for (const auto& p : around) pts.push_back(p);
  const size_t n = pts.size();
  for (size_t i = 0; i < n; i++) pts.push_back({pts[i][0], pts[i][1], pts[i][2] + 20.0});
  d.points = pts;
  const int o = (int)n;
  d.triangles = {{0, 1, 2}, {o, o + 1, o + 2}};
  d.segments = {{0, 1}, {o, o + 1}};
  d.switches = "pQ";
  builtmesh bm(d);
  const double up[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 20}, {0, 0, 0, 1}};
  const double down[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -20}, {0, 0, 0, 1}};
  bm.addsegmentpbc(0, 1, 1, 2, up, down);
  prepare(bm);
  Q& m = bm.m;
  const long before = m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(thrown([&] { m.delaunizesegments(); }, &out), 0) << out;
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(segmentfaults(m, bm.pts[0], bm.pts[1]), "");
  EXPECT_EQ(segmentfaults(m, bm.pts[o], bm.pts[o + 1]), "");
  // The new points pair up: the same x and y, z apart by 20.
  std::multiset<std::array<double, 2>> low, high;
  long made = 0;
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) {
    if (m.pointmark(p) < before) continue;
    made++;
    (p[2] < 10.0 ? low : high).insert({p[0], p[1]});
  }
  EXPECT_GT(made, 0);
  EXPECT_EQ(low, high);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
