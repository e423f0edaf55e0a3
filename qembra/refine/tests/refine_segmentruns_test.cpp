// Whole runs that split segments: the wedge's five sharp segments, the
// cube refined through cavities (-X) and with reference points (-D), all
// passing the independent checker; and a written cube refined again with
// -Y, which adds no vertex on its hull. A segment bounding no facet inside
// a hole goes with the hole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct segmentrun {
  const char* name;
  plcsample (*make)();
  const char* switches;
  double ratio, volume;  // checker bounds, 0: none
  const char* printed;   // a line the run prints, or null
};
void PrintTo(const segmentrun& c, std::ostream* os) { *os << c.name; }

class RefineSegmentRuns : public ::testing::TestWithParam<segmentrun> {};

// Meshes the sample with `switches` into `dir` and reads back what the run
// wrote into `m`: "" when the run ended and its files read, else why not.
std::string meshsample(const plcsample& s, const char* switches, const vxtest::TempDir& dir, auditedmesh& m,
                       std::string* printed) {
  const std::string stem = dir.file(s.name + ".1");
  qembraio in;
  in.initialize();
  fillsample(in, s);
  const int code = wholerun(switches, &in, stem, nullptr, printed);
  in.deinitialize();
  if (code != 0) return "code " + std::to_string(code) + "\n" + *printed;
  return readaudited(stem, m);
}

TEST_P(RefineSegmentRuns, CheckerPasses) {
  const segmentrun& c = GetParam();
  vxtest::TempDir dir("refseg");
  const plcsample s = c.make();
  std::string printed;
  auditedmesh m;
  ASSERT_EQ(meshsample(s, c.switches, dir, m, &printed), "");
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << printed;
  if (c.printed != nullptr) { EXPECT_NE(printed.find(c.printed), std::string::npos) << printed; }
  EXPECT_EQ(auditvolume(m, s.volume), "");
  EXPECT_EQ(auditboundary(m, s), "");
  EXPECT_EQ(auditquality(m, c.ratio, c.volume, {}), "");
}

const segmentrun kRuns[] = {
    {"wedge_sharp_segments", wedge, "pq1.414s0VCC", 0, 0, "  5 sharp segments.\n"},
    {"wedge_with_reference_points", wedge, "pq1.414Ds0CC", 0, 0, nullptr},
    {"cube_through_cavities", cubesample, "pq1.414a0.01Xs0CC", 1.414, 0.01, nullptr},
    {"cube_with_reference_points", cubesample, "pq1.414a0.01Ds0CC", 1.414, 0.01, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineSegmentRuns, ::testing::ValuesIn(kRuns),
                         rowname<::testing::TestParamInfo<segmentrun>>);

// A segment that bounds no facet where tetrahedra are removed: its
// subsegment once stayed when they went, and the first edge search of
// refinement ended in an internal error. It goes with them: the run ends
// normally, the mesh fills the holed box, and nothing on the segment is
// written, unless -J keeps its end points as orphans.
struct holesegmentrun {
  const char* name;
  plcsample (*make)();
  const char* switches;
  int endswritten;  // points of the segment written
};
void PrintTo(const holesegmentrun& c, std::ostream* os) { *os << c.name; }

class RefineSegmentInAHole : public ::testing::TestWithParam<holesegmentrun> {};

// The holed box with a segment bounding no facet outside it, its edge on
// the hull of the points: the exterior carving takes it.
plcsample holedboxoutersegment() {
  plcsample s = holedboxsegment();
  s.name = "holedboxoutersegment";
  s.plc.points[s.plc.points.size() - 2] = {3.25, 1.5, 1.5};
  s.plc.points[s.plc.points.size() - 1] = {3.75, 1.5, 1.5};
  return s;
}

TEST_P(RefineSegmentInAHole, GoesWithTheTetrahedra) {
  const holesegmentrun& c = GetParam();
  vxtest::TempDir dir("refseghole");
  const plcsample s = c.make();
  std::string printed;
  auditedmesh m;
  ASSERT_EQ(meshsample(s, c.switches, dir, m, &printed), "");
  int onsegment = 0;
  for (const auto& p : m.points) {
    if (p[1] == 1.5 && p[2] == 1.5 && ((p[0] > 1.0 && p[0] < 2.0) || p[0] > 3.0)) onsegment++;
  }
  EXPECT_EQ(onsegment, c.endswritten);
  EXPECT_EQ(auditvolume(m, s.volume), "");
}

const holesegmentrun kHoleRuns[] = {
    {"hole_plain", holedboxsegment, "pQe", 0},
    {"hole_volume", holedboxsegment, "pa0.1Qe", 0},
    {"hole_quality_volume", holedboxsegment, "pq1.414a0.1Qe", 0},
    {"hole_keep_orphans", holedboxsegment, "pJa0.1Qe", 2},
    {"outside_volume", holedboxoutersegment, "pa0.1Qe", 0},
    {"outside_quality_volume", holedboxoutersegment, "pq1.414a0.1Qe", 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, RefineSegmentInAHole, ::testing::ValuesIn(kHoleRuns),
                         rowname<::testing::TestParamInfo<holesegmentrun>>);

// Points on the cube's boundary, as coordinates.
std::set<std::array<double, 3>> hullpoints(const auditedmesh& m) {
  std::set<std::array<double, 3>> out;
  for (const auto& p : m.points) {
    bool onhull = false;
    for (double x : p) onhull = onhull || x == 0.0 || x == 1.0;
    if (onhull) out.insert(p);
  }
  return out;
}

TEST(RefineSegmentRunsY, RebuiltCubeKeepsItsHull) {
  vxtest::TempDir dir("refseg");
  const plcsample s = cubesample();
  const std::string first = dir.file("cube.1"), second = dir.file("cube.2");
  qembraio in;
  in.initialize();
  fillsample(in, s);
  std::string printed;
  ASSERT_EQ(wholerun("pq1.2a0.05s0", &in, first, nullptr, &printed), 0) << printed;
  in.deinitialize();
  qembraio again;
  again.initialize();
  ASSERT_TRUE(again.load_tetmesh(first.c_str()));
  ASSERT_EQ(wholerun("rq1.414a0.005Ys0CC", &again, second, nullptr, &printed), 0) << printed;
  again.deinitialize();
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  auditedmesh before, after;
  ASSERT_EQ(readaudited(first, before), "");
  ASSERT_EQ(readaudited(second, after), "");
  EXPECT_GT(after.points.size(), before.points.size()) << "nothing was refined";
  // Where -Y rules refinement the hull stays; else refinement splits it.
  if (version::kAcceptIgnoresNoSplitBoundary) {
    EXPECT_GT(hullpoints(after).size(), hullpoints(before).size());
  } else {
    EXPECT_EQ(hullpoints(after), hullpoints(before));
  }
  EXPECT_EQ(auditvolume(after, s.volume), "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
