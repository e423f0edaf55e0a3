// Segments that leave one vertex at very small angles: near the vertex
// they run within the tolerance of each other, and the split points of
// segment recovery, taken in turn as each other's references, landed a
// hair from the ends of their subsegments again and again, which ended the
// run with an internal error. A legal input: the runs end with a mesh that
// fills the surface.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/needlefan.h"
#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

class OutsideFans : public ::testing::TestWithParam<fillsrow> {};

TEST_P(OutsideFans, SegmentRecoveryEnds) {
  const fillsrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row, 60), "");
}

const fillsrow fanrows[] = {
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
                         [](const ::testing::TestParamInfo<fillsrow>& i) { return i.param.name; });

// Generated fans of needle triangles. Narrow ones (a few millionths of a
// radian to some hundred-thousandths) climbed segment recovery without
// end until their shared vertex was protected, whatever their length,
// the height of their far corners and their turn in the plane. In wide
// ones nearly every tetrahedron the quality refinement leaves is a sliver,
// the cavity of each one's centroid took most of the fan, and the sliver
// passes smoothed such cavities for minutes. The runs end with a mesh that
// fills the fan (a volume bound, a thousandth of the enclosed volume, may
// stay unmet at the needles).
using qembra_tests::needlefanrow;
class OutsideNeedleFans : public ::testing::TestWithParam<needlefanrow> {};

TEST_P(OutsideNeedleFans, RunEndsFillingTheFan) {
  const needlefanrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row.file(), row.switches, 0.0, 0.0, 60), "");
}

const needlefanrow generatedfans[] = {
    {"Fan12Wide1e4Quality", 12, 1e-4, 0.0, 30.0, 0.001, "pq1.414Q"},
    {"Fan12Wide3e4Quality", 12, 3e-4, 0.0, 30.0, 0.001, "pq1.414Q"},
    {"Fan12Wide3e4TurnedQuality", 12, 3e-4, 0.7, 30.0, 0.001, "pq1.414Q"},
    {"Fan12Wide1e4TurnedVolume", 12, 1e-4, 0.7, 30.0, 0.001, "pq1.414a0.00054Q"},
    {"Fan12Wide3e4Volume", 12, 3e-4, 0.0, 30.0, 0.001, "pq1.414a0.00162Q"},
    {"Fan24Narrow5e6Plain", 24, 5e-6, 0.0, 30.0, 0.001, "pQ"},
    {"Fan20Narrow1e5TurnedQuality", 20, 1e-5, 0.7, 30.0, 0.001, "pq1.414Q"},
    {"Fan16Narrow3e5Volume", 16, 3e-5, 0.0, 30.0, 0.001, "pq1.414a0.000216Q"},
    {"Fan17Narrow3e5ShortPlain", 17, 3e-5, 1.9, 1.0, 3.3e-5, "pQ"},
    // The volume bound's splits near the needles made faces that the
    // tolerance took as flat: their flips went round without end.
    {"Fan14Narrow7e6ShortVolume", 14, 7e-6, 2.6, 5.0, 0.0017, "pq1.414a2.05e-07Q"},
    // Layers of needles five thousandths of their spacing apart: a
    // refinement split of a subsegment, rounded off its line, left a
    // tetrahedron around it flat, and the flips after it stopped on it.
    {"Fan16Narrow3e5FlatVolume", 16, 3e-5, 0.3, 100.0, 5e-5 * 100.0 / 30.0, "pq1.414a0.008Q"},
    // Long needles whose far corners stand a tenth of their spacing apart:
    // the audit took them for one facet, as the generator does not.
    {"Fan22Narrow2e5LongQuality", 22, 2e-5, -1.1, 100.0, 0.001, "pq1.414Q"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideNeedleFans, ::testing::ValuesIn(generatedfans),
                         [](const ::testing::TestParamInfo<needlefanrow>& i) {
                           return i.param.name;
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
