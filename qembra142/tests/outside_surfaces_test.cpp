// Received closed surfaces meshed whole: each run ends, in its time limit,
// with a mesh that fills the surface and keeps its facets and segments.
#include <gtest/gtest.h>

#include "qembra142/tests/outside.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

struct surfacerow {
  const char* name;
  const char* file;
  const char* switches;
};
void PrintTo(const surfacerow& r, std::ostream* os) { *os << r.name; }

class OutsideSurfaces : public ::testing::TestWithParam<surfacerow> {};

TEST_P(OutsideSurfaces, MeshFillsTheSurface) {
  const surfacerow& row = GetParam();
  const outsideresult r = runoutside(row.file, row.switches);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

const surfacerow surfacerows[] = {
    {"TetrahedronPlain", "tetrahedron.off", "pQ"},
    {"OctahedronPlain", "octahedron.off", "pQ"},
    {"UPlain", "u.off", "pQ"},
};
INSTANTIATE_TEST_SUITE_P(Outside, OutsideSurfaces, ::testing::ValuesIn(surfacerows),
                         [](const ::testing::TestParamInfo<surfacerow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_142
