// Whole runs that split segments: the wedge's five sharp segments, the
// cube refined through cavities (-X) and with reference points (-D), all
// passing the independent checker; and a written cube refined again with
// -Y, which adds no vertex on its hull.
#include <gtest/gtest.h>

#include <set>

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

TEST_P(RefineSegmentRuns, CheckerPasses) {
  const segmentrun& c = GetParam();
  vxtest::TempDir dir("refseg");
  const plcsample s = c.make();
  const std::string stem = dir.file(s.name + ".1");
  qembraio in;
  in.initialize();
  fillsample(in, s);
  std::string printed;
  const int code = wholerun(c.switches, &in, stem, nullptr, &printed);
  in.deinitialize();
  ASSERT_EQ(code, 0) << printed;
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << printed;
  if (c.printed != nullptr) EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
  auditedmesh m;
  ASSERT_EQ(readaudited(stem, m), "");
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
