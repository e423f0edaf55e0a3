// Segments that leave one vertex at very small angles: near the vertex
// they run within the tolerance of each other, and the split points of
// segment recovery, taken in turn as each other's references, landed a
// hair from the ends of their subsegments again and again, which ended the
// run with an internal error. A legal input: the runs end with a mesh that
// fills the surface.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct fanrow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;  // radius-edge bound the run was given, 0: none
};
void PrintTo(const fanrow& r, std::ostream* os) { *os << r.name; }

class OutsideFans : public ::testing::TestWithParam<fanrow> {};

TEST_P(OutsideFans, SegmentRecoveryEnds) {
  const fanrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row.file, row.switches, row.ratio, 0.0, 60), "");
}

const fanrow fanrows[] = {
    {"NeedleFanPlain", "needle_fan.off", "pQ", 0.0},
    {"NeedleFanQuality", "needle_fan.off", "pq1.414V", 1.414},
    // Fans whose far corners are acute too: the splits near those corners,
    // measured from them, climbed the neighbouring needles without end
    // until the needles' shared vertex was protected.
    {"Needles12At1e5Plain", "needles_12_1e-5.off", "pQ", 0.0},
    {"Needles12At1e5Quality", "needles_12_1e-5.off", "pq1.414V", 1.414},
    {"Needles16At3e5Plain", "needles_16_3e-5.off", "pQ", 0.0},
    {"Needles16At3e5Quality", "needles_16_3e-5.off", "pq1.414V", 1.414},
    {"Needles16At1e4Quality", "needles_16_1e-4.off", "pq1.414V", 1.414},
    {"Needles20At3e4Quality", "needles_20_3e-4.off", "pq1.414V", 1.414},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideFans, ::testing::ValuesIn(fanrows),
                         [](const ::testing::TestParamInfo<fanrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
