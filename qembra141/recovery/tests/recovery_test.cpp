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
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

// Every point a volume vertex, as the surface stage leaves points it has
// not put on a segment; no Steiner budget (as without -S); then the
// Delaunay tetrahedralization.
void prepare(builtmesh& bm) {
  bm.m.steinersleft = -1;
  for (Q::point p : bm.pts) bm.m.setpointtype(p, Q::VOLUME_VERTEX);
  bm.m.delaunizevertices();
}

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
  bool newpoints;                // protecting points expected
  std::vector<int> cornertypes;  // expected type per input position (-1: any)
};
void PrintTo(const recoverycase& c, std::ostream* os) { *os << c.name; }

const double c30 = 8.660254037844386;
const std::vector<std::array<double, 3>> around = {
    {5, 1, 0.2}, {5, -0.5, 0.8}, {5, -0.5, -0.8}, {0, 8, 5}, {10, -8, 5}, {3, -5, -6}, {7, 5, -6}};

std::vector<std::array<double, 3>> with(std::vector<std::array<double, 3>> p) {
  p.insert(p.end(), around.begin(), around.end());
  return p;
}

const recoverycase recoverycases[] = {
    {"CrossingFaces", with({{0, 0, 0}, {10, 0, 0}, {5, 6, 0}}), {{0, 1, 2}}, {{0, 1}}, true,
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::VOLUME_VERTEX}},
    {"ThroughVertex", {{0, 0, 0}, {10, 0, 0}, {5, 6, 0}, {4, 0, 0}, {0, 8, 5}, {10, -8, 5}, {3, -5, -6},
                       {7, 5, -6}},
     {{0, 1, 2}}, {{0, 1}}, false, {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::VOLUME_VERTEX, Q::SEGMENT_CORNER}},
    {"AcuteCorner", with({{0, 0, 0}, {10, 0, 0}, {c30, 5, 0}}), {{0, 1, 2}}, {{0, 1}, {0, 2}}, true,
     {Q::ACUTE_CORNER, Q::SEGMENT_CORNER, Q::SEGMENT_CORNER}},
    {"RightCorner", with({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}), {{0, 1, 2}}, {{0, 1}, {0, 2}}, true,
     {Q::SEGMENT_CORNER, Q::SEGMENT_CORNER, Q::SEGMENT_CORNER}},
};

class Recovery : public ::testing::TestWithParam<recoverycase> {};

TEST_P(Recovery, EverySubsegmentBecomesAnEdgeAlongItsSegment) {
  const recoverycase& c = GetParam();
  meshinput d;
  d.points = c.points;
  d.triangles = c.triangles;
  d.segments = c.segments;
  d.switches = "pVV";
  builtmesh bm(d);
  prepare(bm);
  Q& m = bm.m;
  const mpq_class volume = exactvolume6(m);
  const long before = m.pointpool->livecount;
  std::string out;
  ASSERT_EQ(thrown([&] { m.delaunizesegments(); }, &out), 0) << out;
  const long made = m.pointpool->livecount - before;
  std::printf("R %ld %ld %ld\n", m.r1count, m.r2count, m.r3count);
  SCOPED_TRACE(out);
  EXPECT_EQ(checkmesh(m), "");
  EXPECT_EQ(exactvolume6(m), volume);
  for (const auto& seg : c.segments) {
    EXPECT_EQ(segmentfaults(m, bm.pts[seg.front()], bm.pts[seg.back()]), "");
  }
  EXPECT_EQ(made > 0, c.newpoints);
  EXPECT_EQ(m.r1count + m.r2count + m.r3count, made);
  EXPECT_NE(out.find("  " + std::to_string(made) + " protect points.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Delaunizing segments.\n"), std::string::npos);
  for (size_t i = 0; i < c.cornertypes.size(); i++) {
    if (c.cornertypes[i] >= 0) {
      EXPECT_EQ(m.pointtype(bm.pts[i]), c.cornertypes[i]) << "point " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Recovery, ::testing::ValuesIn(recoverycases));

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
