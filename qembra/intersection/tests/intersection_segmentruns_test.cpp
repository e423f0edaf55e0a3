// Segments that bound no facet (two-point facets inside the unit cube),
// whole runs in forked children. Two that cross, or that meet but at a
// shared end, or one that crosses a facet's edge, once broke the recovery
// with an internal error (a segment split a hair from its end again and
// again, a protecting point on a vertex, an edge split under a
// subsegment): the error held is explained by the kept segments, and the
// run is refused naming both by their ends. One that ends inside a facet
// or passes through it is refused naming it and the subface.
// Segments that meet at shared ends, pass beside each other or end at a
// facet's corner are meshed and audited. The self-intersection check (-d)
// names a crossing pair.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct segmentsample {
  const char* name;
  const char* file;   // in this stage's testdata
  const char* named;  // the refusal's pair line, "" when the sample is meshed
};
struct switchset {
  const char* name;
  const char* switches;
};
typedef std::tuple<segmentsample, switchset> segmentrunrow;
void PrintTo(const segmentsample& s, std::ostream* os) { *os << s.name; }
void PrintTo(const switchset& w, std::ostream* os) { *os << w.switches; }

// The files lie beside the received ones: from there, this stage's data.
std::string testfile(const char* file) { return std::string("../../intersection/testdata/") + file; }

class SegmentRuns : public ::testing::TestWithParam<segmentrunrow> {};

TEST_P(SegmentRuns, RefusedNamingThePairOrMeshed) {
  const segmentsample& s = std::get<0>(GetParam());
  const switchset& w = std::get<1>(GetParam());
  const outsideresult r = runoutside(testfile(s.file), w.switches, auditall(), 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.printed.find("nternal error"), std::string::npos) << r.printed;
  if (*s.named == '\0') {
    ASSERT_EQ(r.code, 0) << r.printed;
    EXPECT_EQ(r.findings, "");
    return;
  }
  EXPECT_EQ(r.code, 1) << r.printed;
  EXPECT_NE(r.printed.find(std::string("Error:  Invalid PLC.\n") + s.named +
                           "  are found intersecting each other.\n"),
            std::string::npos)
      << r.printed;
  EXPECT_TRUE(r.written.empty()) << r.written.front();
}

const segmentsample segmentsamples[] = {
    // The cube's two space diagonals, crossing at its centre.
    {"CrossingDiagonals", "cube_crossing_diagonals.off", "  Two segments (0, 6) and (1, 7)\n"},
    // Two segments in z = 0.5 crossing at a point no double holds.
    {"CrossingInside", "cube_crossing_inner.off", "  Two segments (8, 9) and (10, 11)\n"},
    // One segment ends at the middle of another.
    {"EndOnSegment", "cube_end_on_segment.off", "  Two segments (8, 9) and (10, 11)\n"},
    // Two segments on one line, overlapping by half their length.
    {"OverlapOnALine", "cube_segments_overlap.off", "  Two segments (8, 9) and (10, 11)\n"},
    // A segment through an edge of a square inside the cube, and one in the
    // square's plane across that edge (once an edge split under a
    // subsegment).
    {"ThroughAFacetEdge", "cube_segment_through_facet_edge.off",
     "  Two segments (11, 8) and (12, 13)\n"},
    {"AcrossAFacetEdge", "cube_segment_across_facet_edge.off",
     "  Two segments (11, 8) and (12, 13)\n"},
    // The diagonals given as four halves meeting at the centre.
    {"HalvesSharingTheCentre", "cube_half_diagonals.off", ""},
    // Two segments passing each other at different heights.
    {"Skew", "cube_segments_skew.off", ""},
    // A segment from inside to a corner of a square inside the cube.
    {"EndAtAFacetCorner", "cube_segment_to_facet_corner.off", ""},
    // A segment from inside to a point inside the cube's top face (once no
    // face for the facet's recovery, refused naming nothing).
    {"IntoAFacet", "cube_segment_into_facet.off", "  A segment (8, 9) and a subface (4, 6, 7)\n"},
    // A segment from inside to the middle of an edge of the cube.
    {"ToAFacetEdge", "cube_segment_to_facet_edge.off", "  Two segments (4, 5) and (8, 9)\n"},
    // A segment through the inside of a square inside the cube (once a
    // subsegment lost).
    {"ThroughAFacet", "cube_segment_through_facet.off",
     "  A segment (12, 13) and a subface (8, 10, 11)\n"},
};

const switchset switchsets[] = {
    {"Plain", "pQ"},
    {"Quality", "pq1.414Q"},
};

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentRuns,
    ::testing::Combine(::testing::ValuesIn(segmentsamples), ::testing::ValuesIn(switchsets)),
    [](const ::testing::TestParamInfo<segmentrunrow>& i) {
      return std::string(std::get<0>(i.param).name) + std::get<1>(i.param).name;
    });

// The check names each pair and counts it; the segments are no triangles
// of the faces it writes.
struct detectsample {
  const char* name;
  const char* file;   // in this stage's testdata
  const char* lines;  // what the check prints for the pair
};
void PrintTo(const detectsample& s, std::ostream* os) { *os << s.name; }

class SegmentRunsDetect : public ::testing::TestWithParam<detectsample> {};

TEST_P(SegmentRunsDetect, NamesThePair) {
  const outsidecheck none = [](const auditedmesh&, const plcsample&, const std::string&) {
    return std::string();
  };
  const outsideresult r = runoutside(testfile(GetParam().file), "pd", none, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find(std::string("Detecting intersecting facets.\n") + GetParam().lines +
                           "\n!! Found 1 pairs of faces are intersecting.\n"),
            std::string::npos)
      << r.printed;
}

const detectsample detectsamples[] = {
    {"CrossingDiagonals", "cube_crossing_diagonals.off",
     "  Segment (0, 6) intersects segment (1, 7).\n"},
    {"IntoAFacet", "cube_segment_into_facet.off",
     "  Segment (8, 9) intersects facet #2 at triangle:\n    (   4,    6,    7)\n"},
};

INSTANTIATE_TEST_SUITE_P(Segments, SegmentRunsDetect, ::testing::ValuesIn(detectsamples),
                         [](const ::testing::TestParamInfo<detectsample>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
