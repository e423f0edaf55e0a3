// Location along a segment's chain of subsegments, and the tolerant
// re-reading of locations on segments and in subfaces.
#include "qembra141/tests/meshbuilder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::hulltriangles;
using testing_mesh::meshinput;
using testing_mesh::thrown;
typedef qembramesh Q;

// A 3 x 3 x 3 lattice, its hull as subfaces and one segment through
// (0,0,0), (1,0,0), (2,0,0).
meshinput latticewithsegment() {
  meshinput d = testing_mesh::lattice(3);
  d.triangles = hulltriangles(d);
  // Three points make two subsegments: subsegs[0][0] from x = 0 to 1 and subsegs[0][1] from x = 1
  // to 2.
  d.segments = {{0, 1, 2}};
  d.switches = "p";
  return d;
}

// startseg and endseg index bm.subsegs[0]; the query point is (x, 0, 0), on the line of the
// segment.
struct segrow {
  const char* name;
  int startseg;
  double x;
  Q::locateresult result;
  int endseg;
  int origin;  // point position of the handle's origin
};
void PrintTo(const segrow& r, std::ostream* os) { *os << r.name; }

// A shared point is settled in the subsegment reached first: x = 1 from subsegment 0 stays there
// at version 1, so the origin is point 1. For x = 3 the walk moves on to subsegment 1, meets
// dummysh beyond it and returns OUTSIDE at version 0, again with origin 1.
const segrow segrows[] = {
    {"inside_first", 0, 0.5, Q::ONEDGE, 0, 0},
    {"inside_next", 0, 1.5, Q::ONEDGE, 1, 1},
    {"back_to_first", 1, 0.25, Q::ONEDGE, 0, 0},
    {"start_point", 0, 0.0, Q::ONVERTEX, 0, 0},
    {"destination", 0, 1.0, Q::ONVERTEX, 0, 1},
    {"far_end", 0, 2.0, Q::ONVERTEX, 1, 2},
    {"beyond_the_end", 0, 3.0, Q::OUTSIDE, 1, 1},
    {"before_the_start", 1, -1.0, Q::OUTSIDE, 0, 0},
};

class LocationSegment : public ::testing::TestWithParam<segrow> {};

TEST_P(LocationSegment, WalksTheChain) {
  const segrow& r = GetParam();
  builtmesh bm(latticewithsegment());
  // Starts at version 1 because locateseg resets the version before reading the ends, so the
  // expected origin must not depend on it.
  Q::face seg{bm.subsegs[0][r.startseg], 1};
  const double p[3] = {r.x, 0, 0};
  EXPECT_EQ(bm.m.locateseg(p, &seg), r.result);
  EXPECT_EQ(seg.sh, bm.subsegs[0][r.endseg]);
  EXPECT_EQ(Q::sorg(seg), bm.pts[r.origin]);
}

INSTANTIATE_TEST_SUITE_P(Location, LocationSegment, ::testing::ValuesIn(segrows),
                         [](const ::testing::TestParamInfo<segrow>& i) { return i.param.name; });

TEST(LocationSegmentRing, ABrokenChainIsAnInternalError) {
  builtmesh bm(latticewithsegment());
  // The last subsegment links on to the first: a ring.
  bm.subsegs[0][1][1] = Q::encode(bm.subsegs[0][0], 0);
  // x = 5 lies beyond both destinations, so the walk follows forward links only and never meets
  // dummysh; the step limit has to end it.
  bm.subsegs[0][0][2] = Q::encode(bm.subsegs[0][1], 0);
  Q::face seg{bm.subsegs[0][0], 0};
  const double p[3] = {5, 0, 0};
  std::string out;
  EXPECT_EQ(thrown([&] { bm.m.locateseg(p, &seg); }, &out), 2);
  EXPECT_NE(out.find("Internal error in locateseg():"), std::string::npos) << out;
}

TEST(LocationSegmentAdjust, WithinTheToleranceOfAnEnd) {
  builtmesh bm(latticewithsegment());
  Q& m = bm.m;
  Q::face seg{bm.subsegs[0][0], 0};  // (0,0,0) -> (1,0,0)
  const double nearorg[3] = {0.01, 0, 0}, neardest[3] = {0.99, 0, 0}, middle[3] = {0.5, 0, 0};
  EXPECT_EQ(m.adjustlocateseg(nearorg, &seg, Q::ONEDGE, 0.02), Q::ONVERTEX);
  EXPECT_EQ(Q::sorg(seg), bm.pts[0]);
  // The length is 1: the origin is 0.99 away, above 0.02, but the destination only 0.01, so sesym
  // turns the handle and point 1 becomes its origin.
  EXPECT_EQ(m.adjustlocateseg(neardest, &seg, Q::ONEDGE, 0.02), Q::ONVERTEX);
  EXPECT_EQ(Q::sorg(seg), bm.pts[1]);
  // Undoes that turn; otherwise the last check would find point 1 as the origin.
  seg.shver = 0;
  EXPECT_EQ(m.adjustlocateseg(middle, &seg, Q::ONEDGE, 0.02), Q::ONEDGE);
  // Within reach of both ends: the origin wins.
  EXPECT_EQ(m.adjustlocateseg(middle, &seg, Q::ONEDGE, 0.6), Q::ONVERTEX);
  EXPECT_EQ(Q::sorg(seg), bm.pts[0]);
}

struct subrow {
  const char* name;
  double x, y;
  Q::locateresult precise, result;
  int origin, destination;  // corners 0 (0,0), 1 (4,0), 2 (0,4); -1 any
};
void PrintTo(const subrow& r, std::ostream* os) { *os << r.name; }

// A vertex needs two edge lines near the point. At (0.001, 0.001) the angle from the first edge is
// 45 degrees, so only the distance to the origin makes that line count. given_edge_kept is about
// 14 degrees off the first edge and would fail the angle test, but a precise result of ONEDGE
// counts as on that edge untested.
const subrow subrows[] = {
    {"near_origin", 0.001, 0.001, Q::ONFACE, Q::ONVERTEX, 0, -1},
    {"near_destination", 3.999, 0.001, Q::ONFACE, Q::ONVERTEX, 1, -1},
    {"near_apex", 0.001, 3.999, Q::ONFACE, Q::ONVERTEX, 2, -1},
    {"on_second_edge", 2, 2, Q::ONFACE, Q::ONEDGE, 1, 2},
    {"near_third_edge", 0.0001, 2, Q::ONFACE, Q::ONEDGE, 2, 0},
    {"given_edge_kept", 2, 0.5, Q::ONEDGE, Q::ONEDGE, 0, 1},
    {"inside_unchanged", 1, 1, Q::ONFACE, Q::ONFACE, 0, 1},
    {"outside_unchanged", 3, 3, Q::OUTSIDE, Q::OUTSIDE, 0, 1},
};

class LocationSubfaceAdjust : public ::testing::TestWithParam<subrow> {};

TEST_P(LocationSubfaceAdjust, EdgeLinesDecide) {
  const subrow& r = GetParam();
  meshinput d;
  d.points = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}};
  d.triangles = {{0, 1, 2}};
  d.switches = "p";
  builtmesh bm(d);
  Q::face s{bm.subfaces[0], 0};
  const double p[3] = {r.x, r.y, 0};
  // The tolerance 1e-3 bounds one minus the cosine of the angle and, times bboxdiagonal, the
  // distance.
  EXPECT_EQ(bm.m.adjustlocatesub(p, &s, r.precise, 1e-3), r.result);
  EXPECT_EQ(Q::sorg(s), bm.pts[r.origin]);
  if (r.destination >= 0) {
    EXPECT_EQ(Q::sdest(s), bm.pts[r.destination]);
  }
}

INSTANTIATE_TEST_SUITE_P(Location, LocationSubfaceAdjust, ::testing::ValuesIn(subrows),
                         [](const ::testing::TestParamInfo<subrow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
