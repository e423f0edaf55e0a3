// The closing report: bins at their boundaries, the regular tetrahedron,
// the cut of the largest angles, and the counts with and without -p.
#include <gtest/gtest.h>

#include <string>

#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Checks the bin functions directly through a table of boundary values, and the report by building
// small meshes and searching the captured output for exact text. Spacing is part of the expected
// strings, so a change to a printf format shows up here. The helper report() builds a mesh and
// returns what statistics() printed; the last test does these steps itself to change a field in
// between.
struct bincase {
  const char* name;
  // A plain function pointer suffices because the bin functions are static members.
  int (*bin)(double);
  double x;
  int want;
};
// GoogleTest finds this overload through the namespace of bincase and shows the case name in
// failures instead of raw bytes.
void PrintTo(const bincase& c, std::ostream* os) { *os << c.name; }

// Aspect bounds close their bin from above, so 1.5 stays in 0, while angle bounds open the next
// one, so 5.0 is already in 1.
const bincase bincases[] = {
    {"aspect_1_5", qembramesh::aspectbin, 1.5, 0},
    {"aspect_above_1_5", qembramesh::aspectbin, 1.5000001, 1},
    {"aspect_100", qembramesh::aspectbin, 100.0, 10},
    {"aspect_above_100", qembramesh::aspectbin, 100.0001, 11},
    {"dihedral_below_5", qembramesh::dihedralbin, 4.999, 0},
    {"dihedral_5", qembramesh::dihedralbin, 5.0, 1},
    {"dihedral_79", qembramesh::dihedralbin, 79.9, 8},
    {"dihedral_80", qembramesh::dihedralbin, 80.0, 9},
    {"dihedral_110", qembramesh::dihedralbin, 110.0, 10},
    {"dihedral_170", qembramesh::dihedralbin, 170.0, 16},
    {"dihedral_175", qembramesh::dihedralbin, 175.0, 17},
    {"face_0", qembramesh::faceanglebin, 0.0, 0},
    {"face_60", qembramesh::faceanglebin, 60.0, 6},
    {"face_180", qembramesh::faceanglebin, 180.0, 17},
};

class Bins : public ::testing::TestWithParam<bincase> {};
TEST_P(Bins, BoundariesFallAsTheTableSays) {
  EXPECT_EQ(GetParam().bin(GetParam().x), GetParam().want);
}
INSTANTIATE_TEST_SUITE_P(Cases, Bins, ::testing::ValuesIn(bincases));

std::string report(const meshinput& d) {
  exactinit();
  builtmesh bm(d);
  std::string out;
  thrown([&] { bm.m.statistics(); }, &out);
  return out;
}

TEST(Statistics, RegularTetrahedron) {
  meshinput d;
  d.points = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.switches = "V";
  std::string out = report(d);
  // Without -p the report gives hull triangles in place of mesh triangles, subfaces and
  // subsegments.
  EXPECT_NE(out.find("\nStatistics:\n\n  Input points: 4\n\n  Mesh points: 4\n"
                     "  Mesh tetrahedra: 1\n  Convex hull triangles: 4\n\n"
                     "Mesh quality statistics:\n\n"), std::string::npos) << out;
  // The edges are 2.828 long and the heights 2.309, a ratio of about 1.22.
  EXPECT_NE(out.find("         < 1.5       :         1      |      6 - 10         :         0\n"),
            std::string::npos) << out;
  // The face angles are 60 degrees up to rounding: the two computed ones
  // come out a hair above 60, the third (180 minus both) a hair below.
  EXPECT_NE(out.find("     50 -  60 degrees:         4      |    140 - 150 degrees:         0\n"
                     "     60 -  70 degrees:         4      |    150 - 160 degrees:         0\n"),
            std::string::npos) << out;
  // The smallest angle is rounded to five digits and reads 60, while the largest is cut and keeps
  // its zeros.
  EXPECT_NE(out.find("  Smallest facangle:             60   |  Largest facangle:       60.00000\n"),
            std::string::npos) << out;
  // All six dihedral angles are about 70.5 degrees, so the smallest and the largest of the one
  // tetrahedron fall in the same bin.
  EXPECT_NE(out.find("      70 - 80 degrees:         2      |    175 - 180 degrees:         0\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("  (A tetrahedron's aspect ratio is its longest edge length divided by its\n"
                     "    smallest side height)\n\n"), std::string::npos);
  // The text stops before the number of kilobytes, which depends on the item sizes of the pools.
  EXPECT_NE(out.find("Memory allocation statistics:\n\n  Maximum number of vertices: 4\n"
                     "  Maximum number of tetrahedra: 1\n"
                     "  Approximate heap memory used by the mesh (K bytes): "), std::string::npos)
      << out;
  EXPECT_EQ(out.find("Minimum input"), std::string::npos);
}

TEST(Statistics, LargestAngleCutToEightCharacters) {
  meshinput d;
  // The face 0-1-2 is almost flat: its angle at 1 is just below 180.
  d.points = {{0, 0, 0}, {1, 0, 0}, {2, 1e-6, 0}, {0, 0, 1}};
  d.tets = {{0, 1, 2, 3}};
  d.switches = "V";
  std::string out = report(d);
  // The angle falls short of 180 by about 1e-6 radians, or 0.00006 degrees. Five significant
  // digits would show it as 180.
  EXPECT_NE(out.find("|  Largest facangle:       179.9999\n"), std::string::npos) << out;
}

TEST(Statistics, CountsWithSubfacesAndNoQualityWithoutV) {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  d.switches = "p";
  std::string out = report(d);
  // The 16 triangles are half of 5 * 4 faces plus 12 hull faces. The triangles given count as mesh
  // subfaces, not as input facets.
  EXPECT_NE(out.find("  Input facets: 0\n  Input segments: 0\n  Input holes: 0\n"
                     "  Input regions: 0\n\n  Mesh points: 8\n  Mesh tetrahedra: 5\n"
                     "  Mesh triangles: 16\n  Mesh subfaces: 12\n  Mesh subsegments: 0\n\n"),
            std::string::npos) << out;
  EXPECT_EQ(out.find("Convex hull"), std::string::npos);
  // Without V the report returns before the quality and memory parts.
  EXPECT_EQ(out.find("quality"), std::string::npos);
}

TEST(Statistics, MinimumInputAnglesOnlyWhenLowered) {
  meshinput d = cube5();
  d.switches = "V";
  exactinit();
  builtmesh bm(d);
  // Set after the mesh is built and before printing, which report() leaves no room for. A quarter
  // of pi prints as 45, while the facet dihedral minimum is left alone and its line must stay
  // absent.
  bm.m.mininputfaceangle = 3.141592653589793 / 4;
  std::string out;
  thrown([&] { bm.m.qualitystatistics(); }, &out);
  EXPECT_NE(out.find("  Minimum input face angle is 45 (degree).\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("facet dihedral"), std::string::npos);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
