// Received surfaces that the construction of the mesh once failed on: a
// closed surface of quadrilaterals a little off their planes, a piece of
// it, a needle beside a facet, polygons bent far out of their planes, and
// a piece of a printer's frame whose cavity is enlarged through a facet.
// Each run either ends with a mesh that passes the audit or refuses the
// input by naming the polygon, or, for a piece that encloses nothing, by
// saying so; none reaches an internal error.
#include <gtest/gtest.h>

#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct constructionrow {
  const char* name;
  const char* file;
  const char* switches;
  const char* refusal;  // the input error printed; null: a mesh that passes auditroundedsurface
};
void PrintTo(const constructionrow& r, std::ostream* os) { *os << r.name; }

class OutsideConstruction : public ::testing::TestWithParam<constructionrow> {};

const char kNotPlanar[] = "Error:  Polygon 1 of facet 1 is not planar.\n";
const char kNoVolume[] =
    "Error:  The facets enclose no volume: hole carving removed every tetrahedron.\n";

TEST_P(OutsideConstruction, MeshOrInputError) {
  const constructionrow& row = GetParam();
  const outsideresult r = runoutside(row.file, row.switches, auditroundedsurface);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  EXPECT_EQ(r.printed.find("Please report this bug"), std::string::npos) << r.printed;
  EXPECT_EQ(r.printed.find("Internal error"), std::string::npos) << r.printed;
  if (row.refusal != nullptr) {
    EXPECT_EQ(r.code, 1) << r.printed;
    EXPECT_NE(r.printed.find(row.refusal), std::string::npos) << r.printed;
    return;
  }
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.findings, "");
}

const constructionrow constructionrows[] = {
    // Genus 3, 23 quadrilaterals each off its plane by about 1e-6 of its
    // size: a floor of a cavity that the Delaunay mesh of the cavity's
    // corners cuts by the other diagonal is brought in by flips.
    {"TorusGenus3Plain", "3torus.off", "pQ", nullptr},
    {"TorusGenus3Quality", "3torus.off", "pq1.414Q", nullptr},
    // Three of those quadrilaterals, open: the construction ends, the
    // carving takes every tetrahedron away, and the run is refused.
    {"TorusPiecePlain", "3torus_min.off", "pQ", kNoVolume},
    // A needle 5e-5 degrees from a line passes the coplanarity test beside
    // a facet at 12 degrees; merged, their facet was no longer flat.
    // The piece is open: it encloses nothing.
    {"NeedleBesideFacetPlain", "mpi_triang_min.off", "pQ", kNoVolume},
    // Eight triangles cut from a 3-D printer's frame, a surface shipped by
    // a 3-D printing program; open, no two crossing. Recovering the last
    // facet enlarges a cavity through a recovered triangle: the face the
    // enlargement took inside stayed a front and the carving took the
    // whole fill for outside (the run aborted).
    {"PrinterFramePiecePlain", "kp3_assert.stl", "pQ", kNoVolume},
    {"PrinterFramePieceQuality", "kp3_assert.stl", "pq1.414Q", kNoVolume},
    // Quadrilaterals bent far out of their planes (the corners of a
    // tetrahedron; a corner lifted by a fifth of the side).
    {"TetrahedronCornersQuad", "nonplanar_quad.off", "pQ", kNotPlanar},
    {"TetrahedronCornersQuadFifthPoint", "nonplanar_quad5.off", "pQ", kNotPlanar},
    {"WarpedQuad", "warped_quad.off", "pQ", kNotPlanar},
    {"WarpedQuadIntersectionCheck", "warped_quad.off", "dQ", kNotPlanar},
    // A tetrahedron with a face on one line up to rounding: given way to
    // the face whose edge holds its inner corner, it made the two faces
    // at that corner copies of pieces of that face, refused naming nothing.
    {"NeedleOnALinePlain", "needle_line.off", "pQ",
     "Error:  Invalid PLC.\n  Facet (0, 1, 2) (1) is not a valid polygon.\n"},
    {"NeedleOnALineQuality", "needle_line.off", "pq1.414Q",
     "Error:  Invalid PLC.\n  Facet (0, 1, 2) (1) is not a valid polygon.\n"},
};
INSTANTIATE_TEST_SUITE_P(Outside, OutsideConstruction, ::testing::ValuesIn(constructionrows),
                         [](const ::testing::TestParamInfo<constructionrow>& i) {
                           return i.param.name;
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
