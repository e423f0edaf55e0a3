// Whole runs of 1.4.1 on surfaces received from outside the project, which
// its facet recovery once stopped on with internal errors: quadrilaterals a
// little off their planes (a cavity floor that the cavity's own
// tetrahedralization cuts by the other diagonal) and triangles whose
// crossing tetrahedron the turn around a boundary edge did not name. Each
// run goes in a forked child with a time limit, so that an internal error,
// a crash or a hang fails its row; the mesh it writes is audited by the
// independent checker; what -V counts above the bounds is what the
// checker finds there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "qembra/tests/needlefan.h"
#include "qembra141/tests/offrun.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/nopolygons.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/sanitizer.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace {

using namespace ::qembra_samples;

enum class outcome {
  exact,    // a mesh that fills the surface and lies on it (auditboundary)
  rounded,  // a mesh that passes auditroundedsurface (and the volume bound)
};

struct outsiderow {
  const char* name;
  const char* dir;   // the path name of its folder
  const char* stem;  // the OFF file without ".off"
  const char* switches;
  outcome want;
  double volume;  // the volume bound the audit holds, 0: none
  // The volume the mesh fills where facets inside the solid make the
  // surface's own count wrong, 0: that count.
  double filled = 0.0;
};
void PrintTo(const outsiderow& r, std::ostream* os) { *os << r.name; }

// The child's side: reads the file as the driver does, meshes it, and
// reports "code 0" and then what the audit found, else what stopped it.
// A row without a folder names its file by its whole path.
std::string childrun(const outsiderow& row, const std::string& output) {
  testing_mesh::offrun run;
  const std::string stem = row.dir == nullptr ? row.stem : vxtest::path(row.dir) + "/" + row.stem;
  const std::string failed = run.mesh(stem, row.switches, output);
  if (!failed.empty()) return failed;
  std::string report = "code 0\n";
  auditedmesh m;
  const std::string unread = readaudited(output, m);
  if (!unread.empty()) return report + unread;
  const plcsample s = sampleofio(run.in);
  if (row.want == outcome::exact) {
    // Only a closed surface encloses a volume the mesh must fill.
    const double filled = row.filled > 0.0   ? row.filled
                          : closedsurface(s) ? enclosedvolume(s)
                                             : std::nan("");
    report += auditvolume(m, filled, enclosedslack(s)) + auditboundary(m, s);
  } else {
    report += auditroundedsurface(m, s, "");
  }
  if (row.volume > 0.0) report += auditquality(m, 0.0, row.volume);
  return report;
}

class OutsideSurfaces141 : public ::testing::TestWithParam<outsiderow> {};

TEST_P(OutsideSurfaces141, MeshedWithoutInternalError) {
  const outsiderow& row = GetParam();
#ifdef VX_ADDRESS_SANITIZER
  if (row.want == outcome::exact) GTEST_SKIP() << "a run of hundreds of thousands of tetrahedra";
#endif
  vxtest::TempDir dir("outside141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { report = childrun(row, dir.file("mesh")); }, 300);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(printed.find("Internal error"), std::string::npos) << printed;
  EXPECT_EQ(c.report, "code 0\n") << printed;
}

const outsiderow outsiderows[] = {
    // Genus 3, 23 quadrilaterals each off its plane by about 1e-6 of its
    // size.
    {"TorusGenus3Plain", "QEMBRA_OUTSIDE", "3torus", "pQ", outcome::rounded, 0.0},
    {"TorusGenus3Quality", "QEMBRA_OUTSIDE", "3torus", "pq1.414Q", outcome::rounded, 0.0},
    // A thousandth of the enclosed volume.
    {"TorusGenus3Volume", "QEMBRA_OUTSIDE", "3torus", "pq1.414a0.00169Q", outcome::rounded, 0.00169},
    // Refined, a circumcentre beyond a segment counted as on it: measured
    // against the far above point of its facet, its distance from the
    // segment was within the tolerance. Put in the facet, it took the
    // boundary off the surface.
    {"HandleQuality", "QEMBRA141_PIPELINE_TESTDATA", "handle", "pq1.414Q", outcome::exact, 0.0},
    // A needle triangle at a clear angle to its neighbour passed the
    // coplanarity test (scaled by the mean edge length) and the two were
    // merged into one facet; its flips made two subfaces on the same
    // corners, whose break point split segments until a split point fell
    // on a vertex.
    {"SurfaceImagePlain", "QEMBRA141_PIPELINE_TESTDATA", "surface_image", "pQ", outcome::exact, 0.0},
    // The 12 edges of a fan of needle triangles leave one vertex 3e-7
    // radians apart: the split points of segment recovery, taken in turn as
    // each other's references, landed a hair from the ends of their
    // subsegments without end.
    {"NeedleFanPlain", "QEMBRA_OUTSIDE", "needle_fan", "pQ", outcome::exact, 0.0},
    // Fans whose far corners are acute too: splits measured from those
    // corners climbed the neighbouring needles without end.
    {"Needles12At1e5Plain", "QEMBRA_OUTSIDE", "needles_12_1e-5", "pQ", outcome::exact, 0.0},
    {"Needles16At3e5Plain", "QEMBRA_OUTSIDE", "needles_16_3e-5", "pQ", outcome::exact, 0.0},
    {"Needles16At3e5Quality", "QEMBRA_OUTSIDE", "needles_16_3e-5", "pq1.414Q", outcome::exact, 0.0},
    {"Needles16At1e4Quality", "QEMBRA_OUTSIDE", "needles_16_1e-4", "pq1.414Q", outcome::exact, 0.0},
    {"Needles20At3e4Quality", "QEMBRA_OUTSIDE", "needles_20_3e-4", "pq1.414Q", outcome::exact, 0.0},
    // The triangle between the two halves given twice: the copy is
    // dropped with a warning and the triangle is a face between them.
    {"SplitPyramidPlain", "QEMBRA_OUTSIDE", "split_pyramid", "pQ", outcome::exact, 0.0},
    // Segments through solids (two-point facets inside a closed surface),
    // shared with every version's tests. Refining the cube's diagonal, a
    // point inserted on a face made new hull tetrahedra while the outer
    // space's entry still named one of those it freed: the next search
    // for a subsegment's edge started there and read a dead record.
    {"CubeDiagonalQuality12", "QEMBRA_REFINE_TESTDATA", "cube_diagonal", "pq1.2Q", outcome::exact, 0.0},
    {"CubeDiagonalQuality1414", "QEMBRA_REFINE_TESTDATA", "cube_diagonal", "pq1.414Q", outcome::exact, 0.0},
    {"CubeDiagonalPlain", "QEMBRA_REFINE_TESTDATA", "cube_diagonal", "pQ", outcome::exact, 0.0},
    {"PrismDiagonalQuality12", "QEMBRA_REFINE_TESTDATA", "prism_diagonal", "pq1.2Q", outcome::exact, 0.0},
    {"PrismDiagonalQuality1414", "QEMBRA_REFINE_TESTDATA", "prism_diagonal", "pq1.414Q", outcome::exact, 0.0},
    {"CubeFanQuality12", "QEMBRA_REFINE_TESTDATA", "cube_fan", "pq1.2Q", outcome::exact, 0.0},
    {"CubeCornerToInsideQuality12", "QEMBRA_REFINE_TESTDATA", "cube_corner_inner", "pq1.2Q", outcome::exact, 0.0},
    {"OctahedronAxisQuality12", "QEMBRA_REFINE_TESTDATA", "octahedron_axis", "pq1.2Q", outcome::exact, 0.0},
    // A split on a hull facet whose cavity met the hull only there freed
    // the tetrahedron the outer space's entry named.
    {"PrismDiagonalVolume", "QEMBRA_REFINE_TESTDATA", "prism_diagonal", "pq1.414a0.005Q", outcome::exact, 0.005},
    // Boundary Steiner points removed (their polygons, merged from
    // triangles a little off one plane, triangulated anew): a wedge given
    // up after two of its fronts on one face were glued left the old mesh
    // rebonded.
    {"AnchorKeptBoundary", "QEMBRA_OUTSIDE", "anchor", "pYQ", outcome::rounded, 0.0},
    // Triangles a degree apart round one edge inside a box (a PLC): a
    // subface cavity trimmed beside a segment that bounds one triangle
    // alone lost that segment from its boundary, and the new subfaces left
    // the segment's ring naming a freed subface.
    {"FinsRoundAnEdgeQuality", "QEMBRA_OUTSIDE", "fins_16_1deg.poly", "pqQ", outcome::exact, 0.0},
    {"FinsRoundAnEdgeQuality1414", "QEMBRA_OUTSIDE", "fins_16_1deg.poly", "pq1.414Q", outcome::exact,
     0.0},
    // Parallel segments a hair apart on a grid inside a turned box: four
    // 1e-4 apart, one of whose corners the walk toward it did not reach, and
    // eight 1e-5 apart under a volume bound, where the walk from a loose
    // segment's end toward its other end turned away from its edge (the
    // bound stays unmet beside them once their splits are spent).
    {"SegmentsOnAGridQuality1414", "QEMBRA_OUTSIDE", "segments_grid4_1e-4_t.poly", "pq1.414Q",
     outcome::exact, 0.0},
    {"SegmentsInAGridVolume", "QEMBRA_OUTSIDE", "segments_grid_1e-5_t.poly", "pqa0.5Q",
     outcome::exact, 0.0},
    // A box nested in a turned box with a segment 1e-8 above its top
    // facet and one 1e-8 below (the mesh fills the outer box once): after
    // half a minute of refused tries, smoothing flipped away a sliver at an
    // edge where one face held a subface, which the flip lost or turned
    // over with one the sliver did not hold, and a later search for an
    // edge in a subface stopped the run.
    {"SegmentsBesideANestedBox", "QEMBRA_OUTSIDE", "segments_nested_box_1e-8_t.poly", "pq1.414Q",
     outcome::exact, 0.0, 1000.0},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideSurfaces141, ::testing::ValuesIn(outsiderows),
                         [](const ::testing::TestParamInfo<outsiderow>& i) { return i.param.name; });

// ------------------------------------------------------ its own meshes refined

struct remeshrow {
  const char* name;
  const char* dir;    // the path name of its folder
  const char* stem;   // the OFF file without ".off"
  const char* first;  // the switches of the run whose mesh is refined
  const char* then;   // the switches of the refinement (with -r)
};
void PrintTo(const remeshrow& r, std::ostream* os) { *os << r.name; }

class OwnMeshes141 : public ::testing::TestWithParam<remeshrow> {};

// A surface meshed, and the mesh written refined as given: the refinement
// ends with a mesh that fills the surface.
TEST_P(OwnMeshes141, RefinedFillingTheSurface) {
  const remeshrow& row = GetParam();
  vxtest::TempDir dir("remesh141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) {
        testing_mesh::offrun surface, again;
        const std::string meshed = dir.file("meshed"), refined = dir.file("refined");
        report = surface.mesh(vxtest::path(row.dir) + "/" + row.stem, row.first, meshed);
        if (!report.empty()) return;
        report = again.mesh(meshed + ".ele", row.then, refined);
        if (!report.empty()) return;
        // The surface the refinement was given: the boundary faces read.
        const plcsample s =
            trianglesample(again.in.firstnumber, again.in.pointlist, again.in.numberofpoints,
                           again.in.facelist, again.in.facemarkerlist, again.in.numberoffaces);
        auditedmesh m;
        report = readaudited(refined, m);
        if (!report.empty()) return;
        // The boundary faces given are merged into facets and creased
        // where the generator's coplanar tolerance says: the volume is
        // held to within that rounding, the tetrahedra and faces exactly.
        const double v = enclosedvolume(s);
        report = auditvolume(m, v, 1e-8 * v);
      },
      300);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(printed.find("Internal error"), std::string::npos) << printed;
  EXPECT_EQ(c.report, "") << printed;
}

const remeshrow remeshrows[] = {
    // A boundary of flat and curved parts given as triangles of one
    // marker: each curved part is one facet off its plane. A subface
    // cavity reached round the loose end of a segment to its other side,
    // or touched itself at a corner, and the walk to a circumcentre over
    // such a facet went round for ever.
    {"UnionDifferenceQuality", "QEMBRA_OUTSIDE", "union_difference", "pQ", "rqQ"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OwnMeshes141, ::testing::ValuesIn(remeshrows),
                         [](const ::testing::TestParamInfo<remeshrow>& i) { return i.param.name; });

// ------------------------------------------------------ facets no polygon

class InvalidPolygons141 : public ::testing::TestWithParam<nopolygonrow> {};

// Plain, quality and boundary kept: refused naming the facet (or its
// subfaces), or meshed; never an internal error.
TEST_P(InvalidPolygons141, RefusedNamingTheFacetOrMeshed) {
  vxtest::TempDir dir("polygons141");
  std::string file = writenopolygon(GetParam(), dir.file("given"));
  if (std::string(GetParam().suffix) == ".off") file = dir.file("given");  // the OFF reader adds it
  for (const char* switches : {"pQ", "pqQ", "pYQ"}) {
    SCOPED_TRACE(switches);
    const vxtest::ChildResult c = vxtest::run_in_child(
        [&](std::string& report) {
          testing_mesh::offrun run;
          report = run.mesh(file, switches, dir.file("mesh"));
        },
        120);
    const std::string printed = c.out + c.err;
    ASSERT_EQ(c.status, 0) << printed;
    EXPECT_EQ(printed.find("nternal"), std::string::npos) << printed;
    if (c.report.empty()) continue;
    EXPECT_TRUE(c.report == "code 1\n" || c.report == "not read\n") << printed;
    const bool named = printed.find("Facet ") != std::string::npos ||
                       printed.find("Two subfaces") != std::string::npos;
    EXPECT_TRUE(named) << printed;
  }
}

// The rows every version runs, and a facet of three corners on a line
// through the inside.
std::vector<nopolygonrow> polygonrows141() {
  std::vector<nopolygonrow> rows = nopolygonrows();
  rows.push_back({"LineFacetPoly", linefacetcube, ".poly"});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Outside, InvalidPolygons141, ::testing::ValuesIn(polygonrows141()),
                         [](const ::testing::TestParamInfo<nopolygonrow>& i) { return i.param.name; });

// Two boxes sharing one edge, second order: the tetrahedra of both fans
// around the edge take its one node.
TEST(OutsideSecondOrder141, OneNodeAnEdge) {
  vxtest::TempDir dir("outside141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) {
        testing_mesh::offrun run;
        const std::string output = dir.file("mesh");
        report = run.mesh(vxtest::path("QEMBRA_OUTSIDE") + "/issue584", "pqo2Q", output);
        if (!report.empty()) return;
        auditedmesh m;
        report = readaudited(output, m);
        if (report.empty()) report = auditsecondorder(m);
      },
      120);
  ASSERT_EQ(c.status, 0) << c.out + c.err;
  EXPECT_EQ(c.report, "") << c.out + c.err;
}

// Generated fans of needle triangles (their parameters as the rows of
// every version give them): segment recovery climbed the needles without
// end until their shared vertex was protected.
using qembra_tests::needlefanrow;
class OutsideNeedleFans141 : public ::testing::TestWithParam<needlefanrow> {};

TEST_P(OutsideNeedleFans141, MeshedFillingTheFan) {
  const needlefanrow& row = GetParam();
#ifdef VX_ADDRESS_SANITIZER
  if (std::string(row.switches).find('q') != std::string::npos) {
    GTEST_SKIP() << "a refinement of tens of thousands of points";
  }
#endif
  std::string file = row.file();
  file.resize(file.size() - 4);  // the stem, without ".off"
  const outsiderow run{row.name, nullptr, file.c_str(), row.switches, outcome::exact, 0.0};
  vxtest::TempDir dir("fans141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { report = childrun(run, dir.file("mesh")); }, 120);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(c.report, "code 0\n") << printed;
}

const needlefanrow fanrows[] = {
    {"Fan24Narrow5e6Plain", 24, 5e-6, 0.0, 30.0, 0.001, "pQ"},
    {"Fan20Narrow1e5TurnedQuality", 20, 1e-5, 0.7, 30.0, 0.001, "pq1.414Q"},
    {"Fan17Narrow3e5ShortPlain", 17, 3e-5, 1.9, 1.0, 3.3e-5, "pQ"},
    {"Fan14Narrow7e6ShortVolume", 14, 7e-6, 2.6, 5.0, 0.0017, "pq1.414a2.05e-07Q"},
    {"Fan16Narrow3e5FlatVolume", 16, 3e-5, 0.3, 100.0, 5e-5 * 100.0 / 30.0, "pq1.414a0.008Q"},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideNeedleFans141, ::testing::ValuesIn(fanrows),
                         [](const ::testing::TestParamInfo<needlefanrow>& i) {
                           return i.param.name;
                         });

// ------------------------------------------------------ bounds left unmet

struct boundsrow {
  const char* name;
  const char* dir;   // the path name of its folder
  const char* stem;
  const char* switches;
  double ratio, volume;  // the bounds the run was given
};
void PrintTo(const boundsrow& r, std::ostream* os) { *os << r.name; }

long linescontaining(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  long n = 0;
  for (std::string l; std::getline(lines, l);) n += l.find(what) != std::string::npos;
  return n;
}

class OutsideBounds141 : public ::testing::TestWithParam<boundsrow> {};

// What -V counts above each bound is what the independent audit finds
// there: no breach goes unsaid, none is made up.
TEST_P(OutsideBounds141, CountedAtV) {
  const boundsrow& row = GetParam();
  vxtest::TempDir dir("outside141");
  const std::string stem = dir.file("mesh");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) {
        testing_mesh::offrun run;
        report = run.mesh(vxtest::path(row.dir) + "/" + row.stem, row.switches, stem);
        if (!report.empty()) return;
        auditedmesh m;
        report = readaudited(stem, m);
        if (report.empty()) report = auditquality(m, row.ratio, row.volume);
      },
      300);  // the largest row takes most of a minute in the sanitizer build
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(printedoverbound(printed, "volume"), linescontaining(c.report, " has volume ")) << printed;
  EXPECT_EQ(printedoverbound(printed, "radius-edge"), linescontaining(c.report, " has ratio ")) << printed;
  // Each row leaves something above a bound.
  EXPECT_GT(printedoverbound(printed, "volume") + printedoverbound(printed, "radius-edge"), 0) << printed;
}

const boundsrow boundsrows[] = {
    {"UQuality", "QEMBRA_OUTSIDE", "u", "pq1.414V", 1.414, 0.0},
    // Nearly flat tetrahedra whose circumcentre solve is singular in
    // doubles: the quality test cannot judge them, the count must.
    {"UnionDifferenceQuality", "QEMBRA_OUTSIDE", "union_difference", "pq1.414V", 1.414, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideBounds141, ::testing::ValuesIn(boundsrows),
                         [](const ::testing::TestParamInfo<boundsrow>& i) { return i.param.name; });

// ------------------------------------------------------ invalid solids

struct refusedrow {
  const char* name;
  const char* dir;  // the path name of its folder
  const char* stem;
  const char* switches;
  std::vector<std::string> printed;  // the lines of the refusal
};
void PrintTo(const refusedrow& r, std::ostream* os) { *os << r.name; }

class InvalidSolids141 : public ::testing::TestWithParam<refusedrow> {};

// A solid that is no valid boundary is refused with a line naming what is
// wrong with it, never an internal error or a mesh off its surface.
TEST_P(InvalidSolids141, RefusedNamingTheFault) {
  const refusedrow& row = GetParam();
  vxtest::TempDir dir("invalid141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) {
        testing_mesh::offrun run;
        report = run.mesh(vxtest::path(row.dir) + "/" + row.stem, row.switches,
                          dir.file("mesh"));
      },
      120);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  EXPECT_EQ(c.report, "code 1\n") << printed;
  for (const std::string& line : row.printed) EXPECT_NE(printed.find(line + "\n"), std::string::npos) << line;
  // A refused run writes nothing.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << printed;
}

const char kOpenFace[] = "Warning:  Detecting an open face (2, 1, 0).";
const char kNoVolume[] =
    "Error:  The facets enclose no volume: hole carving removed every tetrahedron.";

const refusedrow refusedrows[] = {
    // Crossing facets: the perturbation of cocircular subfaces walked in
    // circles over the crossing before any stage could name it.
    {"WingCrossing", "QEMBRA_OUTSIDE", "wing", "pQ",
     {"Error:  Invalid PLC.", "  Two subfaces (76, 352, 349) and (349, 350, 32)",
      "  are found intersecting each other.", "  Hint:  Use -d switch to find all intersecting facets."}},
    // A triangle on one line up to rounding: merged into a neighbour it
    // left points 1e-2 off the surface; alone it left no tetrahedron.
    {"NeedleOnALine", "QEMBRA141_PIPELINE_TESTDATA", "needle_line", "pQ", {"Error:  Invalid PLC.", "  Facet 1 (0, 1, 2) is not a valid polygon."}},
    // Open surfaces enclose nothing: carving takes every tetrahedron.
    // Triangles of a bone: the region of one missing triangle is crossed
    // in a tetrahedron the turn around its edges met only as the closing
    // one; the recovery ends, and the open faces are named on the way.
    {"FemurPieceOpen", "QEMBRA141_PIPELINE_TESTDATA", "femur_cut", "p", {kOpenFace, kNoVolume}},
    // Two squares joined by triangles, one triangle given twice.
    {"OpenSheets", "QEMBRA_OUTSIDE", "issue964", "pQ", {kNoVolume}},
    {"OpenSheetsQuality", "QEMBRA_OUTSIDE", "issue964", "pq1.414Q", {kNoVolume}},
    // Triangles of a printer's frame: a corner 0.002 off a facet it does
    // not belong to, inside the cavity of that facet on every side; the
    // cavity was refilled without it.
    {"FramePieceOpen", "QEMBRA141_PIPELINE_TESTDATA", "kp3_assert.stl", "pQ", {kNoVolume}},
    {"FramePieceOpenQuality", "QEMBRA141_PIPELINE_TESTDATA", "kp3_assert.stl", "pq1.414Q", {kNoVolume}},
    // Triangles of a printer bed, a fan whose far corner lies 3e-5 off
    // the plane of the others: merged into one facet at folds of 1e-7 to
    // 1e-6, the facet's own edges crossed its regions and it was refused
    // as crossing itself. Folded facets stay apart; the piece is open.
    {"BedPieceFoldedFan", "QEMBRA141_PIPELINE_TESTDATA", "gmax_cross.stl", "pQ", {kNoVolume}},
    // Triangles of a printer bed crossing edge across edge in one plane:
    // their segments were split at each other's points without end.
    {"BedPieceCrossingInPlane", "QEMBRA141_PIPELINE_TESTDATA", "bibo_hang.stl", "pQ",
     {"Error:  Invalid PLC.", "  Two subfaces (1, 2, 3) and (8, 9, 10)",
      "  are found intersecting each other."}},
};

INSTANTIATE_TEST_SUITE_P(Outside, InvalidSolids141, ::testing::ValuesIn(refusedrows),
                         [](const ::testing::TestParamInfo<refusedrow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
