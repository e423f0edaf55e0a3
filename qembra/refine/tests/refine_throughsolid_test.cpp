// Segments through solids (two-point facets inside a closed surface),
// whole runs in forked children: each is recovered as a chain of edges
// through the volume and stays one under refinement, the mesh filling the
// solid exactly (the independent audit). Recovery once split such a
// segment as if subfaces lay at it and walked round a ring that was not
// there; refinement split it and the facets at its ends in turn towards
// the shared corner, where the segment meets them at a small angle, until
// the points coincided.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct solid {
  const char* name;
  const char* file;
};
struct switchset {
  const char* name;
  const char* switches;
};

typedef std::tuple<solid, switchset> throughrow;

class SegmentThroughSolid : public ::testing::TestWithParam<throughrow> {};

TEST_P(SegmentThroughSolid, MeshedAndAudited) {
  const solid& s = std::get<0>(GetParam());
  const switchset& w = std::get<1>(GetParam());
  const outsideresult r = runoutside(s.file, w.switches, auditall(), 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.printed.find("Internal error"), std::string::npos) << r.printed;
  EXPECT_EQ(r.findings, "");
}

// The files lie beside the received ones: from there, this folder's own
// data.
const solid solids[] = {
    // The unit cube's diagonal: it meets the three faces at each end at 35
    // degrees and the three edges at 55.
    {"CubeDiagonal", "../../refine/testdata/cube_diagonal.off"},
    // A long prism's diagonal, at under 6 degrees to its long faces.
    {"PrismDiagonal", "../../refine/testdata/prism_diagonal.off"},
    // Two segments from one corner, the diagonal and one to a point inside.
    {"CubeFan", "../../refine/testdata/cube_fan.off"},
    // A segment from a corner ending inside the volume.
    {"CubeCornerToInside", "../../refine/testdata/cube_corner_inner.off"},
    // The axis between two opposite corners of an octahedron, at 45
    // degrees to the four edges and 35 to the four faces at each end.
    {"OctahedronAxis", "../../refine/testdata/octahedron_axis.off"},
};

const switchset switchsets[] = {
    {"Plain", "pQ"},
    {"Quality12", "pq1.2Q"},
    {"Quality1414", "pq1.414Q"},
};

INSTANTIATE_TEST_SUITE_P(
    Refine, SegmentThroughSolid,
    ::testing::Combine(::testing::ValuesIn(solids), ::testing::ValuesIn(switchsets)),
    [](const ::testing::TestParamInfo<throughrow>& i) {
      return std::string(std::get<0>(i.param).name) + std::get<1>(i.param).name;
    });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
