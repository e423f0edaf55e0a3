// Segments that bound no facet (two-point facets inside the unit cube),
// whole runs of 1.4.1 in forked children on the samples every version
// runs. Two that cross inside both, or one that crosses a facet's edge,
// are refused before the recovery, naming both segments by their ends:
// the recovery once made flat tetrahedra at such a crossing, or ran out of
// memory splitting towards it. One that ends inside a facet or passes
// through it is refused naming it and the subface (once an internal error
// in the facet's recovery, or a mesh without the segment). What 1.4.1's
// recovery meets as a split at an existing point (an end on the other
// segment or on a facet's edge, two segments on one line) is meshed, as
// are segments that share ends, pass beside each other or end at a
// facet's corner; every mesh is audited.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "qembra141/tests/offrun.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace {

using namespace ::qembra_samples;

struct segmentsample {
  const char* name;
  const char* file;   // in the shared intersection testdata
  const char* named;  // the refusal's pair line, "" when the sample is meshed
};
struct switchset {
  const char* name;
  const char* switches;
};
typedef std::tuple<segmentsample, switchset> segmentrunrow;
void PrintTo(const segmentsample& s, std::ostream* os) { *os << s.name; }
void PrintTo(const switchset& w, std::ostream* os) { *os << w.switches; }

// The child's side: "code 0" and what the audit of the mesh found, else
// what stopped the run.
std::string childrun(const segmentsample& s, const char* switches, const std::string& output) {
  testing_mesh::offrun run;
  const std::string input = vxtest::path("QEMBRA_INTERSECTION_TESTDATA") + "/" + s.file;
  const std::string failed = run.mesh(input, switches, output);
  if (!failed.empty()) return failed;
  auditedmesh m;
  const std::string unread = readaudited(output, m);
  if (!unread.empty()) return "code 0\n" + unread;
  // Every sample is the unit cube with what lies inside it.
  return "code 0\n" + auditvolume(m, 1.0) + auditboundary(m, sampleofio(run.in));
}

class SegmentRuns141 : public ::testing::TestWithParam<segmentrunrow> {};

TEST_P(SegmentRuns141, RefusedNamingThePairOrMeshed) {
  const segmentsample& s = std::get<0>(GetParam());
  const switchset& w = std::get<1>(GetParam());
  vxtest::TempDir dir("segments141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { report = childrun(s, w.switches, dir.file("mesh")); }, 60);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(printed.find("nternal error"), std::string::npos) << printed;
  if (*s.named == '\0') {
    EXPECT_EQ(c.report, "code 0\n") << printed;
    return;
  }
  EXPECT_EQ(c.report, "code 1\n") << printed;
  EXPECT_NE(printed.find(std::string("Error:  Invalid PLC.\n") + s.named +
                         "  are found intersecting each other.\n"),
            std::string::npos)
      << printed;
}

const segmentsample segmentsamples[] = {
    {"CrossingDiagonals", "cube_crossing_diagonals.off", "  Two segments (0, 6) and (1, 7)\n"},
    {"CrossingInside", "cube_crossing_inner.off", "  Two segments (8, 9) and (10, 11)\n"},
    // Through an edge of a square inside the cube, and across it in the
    // square's plane (once flat tetrahedra, and an internal error).
    {"ThroughAFacetEdge", "cube_segment_through_facet_edge.off",
     "  Two segments (11, 8) and (12, 13)\n"},
    {"AcrossAFacetEdge", "cube_segment_across_facet_edge.off",
     "  Two segments (11, 8) and (12, 13)\n"},
    {"EndOnSegment", "cube_end_on_segment.off", ""},
    {"OverlapOnALine", "cube_segments_overlap.off", ""},
    {"ToAFacetEdge", "cube_segment_to_facet_edge.off", ""},
    {"HalvesSharingTheCentre", "cube_half_diagonals.off", ""},
    {"Skew", "cube_segments_skew.off", ""},
    {"EndAtAFacetCorner", "cube_segment_to_facet_corner.off", ""},
    {"IntoAFacet", "cube_segment_into_facet.off", "  A segment (8, 9) and a subface (4, 6, 7)\n"},
    {"ThroughAFacet", "cube_segment_through_facet.off",
     "  A segment (12, 13) and a subface (8, 10, 11)\n"},
};

const switchset switchsets[] = {
    {"Plain", "pQ"},
    {"Quality", "pq1.414Q"},
};

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentRuns141,
    ::testing::Combine(::testing::ValuesIn(segmentsamples), ::testing::ValuesIn(switchsets)),
    [](const ::testing::TestParamInfo<segmentrunrow>& i) {
      return std::string(std::get<0>(i.param).name) + std::get<1>(i.param).name;
    });

}  // namespace
}  // namespace qembra_141
