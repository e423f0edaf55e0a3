// Printer beds, closed and without crossings, whose flat top a 3-D printing
// program wrote as many triangles with noise a millionth of the bed's
// size: neighbours merge as coplanar, and the merged top bends more from
// one end to the other than any two neighbours do. Every run, refined or
// not, ends with a mesh that fills the surface with every boundary point
// on it, never with an internal error.
#include <gtest/gtest.h>

#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

class OutsideBeds : public ::testing::TestWithParam<fillsrow> {};

TEST_P(OutsideBeds, MeshStaysOnTheBentTop) {
  const fillsrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row, 120), "");
}

// The top of a bed (its triangles as the printing program wrote them)
// closed by a fan of triangles to one point below its centre.
const fillsrow bedrows[] = {
    {"TopAPlain", "bed_top_a.stl", "pQ", 0.0},
    {"TopAQuality", "bed_top_a.stl", "pq1.414V", 1.414},
    {"TopBPlain", "bed_top_b.stl", "pQ", 0.0},
    {"TopBQuality", "bed_top_b.stl", "pq1.414V", 1.414},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideBeds, ::testing::ValuesIn(bedrows),
                         [](const ::testing::TestParamInfo<fillsrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
