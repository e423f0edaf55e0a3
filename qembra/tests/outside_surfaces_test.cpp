// Received closed surfaces meshed whole: each run ends, in its time limit,
// with a mesh that fills the surface and keeps its facets and segments;
// refined, it meets its volume bound, writes no flat tetrahedron, and
// leaves above the radius-edge bound no more tetrahedra than it names at -V.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// The count of tetrahedra a run says at -V remain above the radius-edge
// bound, summed over the rules it names; 0 when it says none.
long namedoverratio(const std::string& printed) { return printedoverbound(printed, "radius-edge"); }

class OutsideSurfaces : public ::testing::TestWithParam<fillsrow> {};

TEST_P(OutsideSurfaces, MeshFillsTheSurface) {
  const fillsrow& row = GetParam();
  EXPECT_EQ(fillsinbounds(row, 120), "");
}

const fillsrow surfacerows[] = {
    {"TetrahedronPlain", "tetrahedron.off", "pQ", 0.0, 0.0},
    {"OctahedronPlain", "octahedron.off", "pQ", 0.0, 0.0},
    {"UPlain", "u.off", "pQ", 0.0, 0.0},
    // Triangulated surfaces whose coplanar neighbours are merged (the
    // segment between them goes), and polygons a little bent.
    {"AnchorPlain", "anchor.off", "pQ", 0.0, 0.0},
    {"MpiPlain", "mpi.off", "pQ", 0.0, 0.0},
    // Quality: the rows run at -V, whose count of tetrahedra left above
    // the bound is all the audit allows.
    {"TetrahedronQuality", "tetrahedron.off", "pq1.414V", 1.414, 0.0},
    {"OctahedronQuality", "octahedron.off", "pq1.414V", 1.414, 0.0},
    {"UQuality", "u.off", "pq1.414V", 1.414, 0.0},
    {"AnchorQuality", "anchor.off", "pq1.414V", 1.414, 0.0},
    // Quality and a volume bound of a thousandth of the bounding box.
    {"TetrahedronQualityVolume", "tetrahedron.off", "pq1.414a0.001V", 1.414, 0.001},
    {"OctahedronQualityVolume", "octahedron.off", "pq1.414a0.064V", 1.414, 0.064},
    {"UQualityVolume", "u.off", "pq1.414a8.85e-05V", 1.414, 8.85e-05},
    {"AnchorQualityVolume", "anchor.off", "pq1.414a0.000535V", 1.414, 0.000535},
    // Coarsened before quality: a segment point the removal leaves at the
    // end of its chain.
    {"UCoarsenedQuality", "u.off", "pRqQ", 0.0, 0.0},
};
// On a thin triangulated surface every vertex is protected and many
// centres fall outside the mesh: -V names both rules, and between them
// they account for every tetrahedron the audit finds above the bound.
TEST(OutsideSurfacesNamed, BothRulesNamedOnAThinSurface) {
  long audited = -1;
  const outsidecheck count = [&audited](const auditedmesh& m, const plcsample&,
                                        const std::string&) {
    std::string rest = otherthanratio(auditquality(m, 1.414, 0.0), &audited);
    return rest + "over " + std::to_string(audited) + "\n";
  };
  const outsideresult r = runoutside("u.off", "pq1.414V", count, 60);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find("tetrahedra remain above the radius-edge bound (protected vertices)."),
            std::string::npos)
      << r.printed;
  EXPECT_NE(
      r.printed.find("tetrahedra remain above the radius-edge bound (centres outside the mesh)."),
      std::string::npos)
      << r.printed;
  long over = -1;
  ASSERT_EQ(std::sscanf(r.findings.c_str(), "over %ld", &over), 1) << r.findings;
  EXPECT_GT(over, 0);
  EXPECT_LE(over, namedoverratio(r.printed));
}

INSTANTIATE_TEST_SUITE_P(Outside, OutsideSurfaces, ::testing::ValuesIn(surfacerows),
                         [](const ::testing::TestParamInfo<fillsrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
