// The run after construction on builder meshes (output, checks, report,
// quiet mode) and whole runs (the self-intersection check among them).
#include <gtest/gtest.h>
#include <dirent.h>

#include <cstring>
#include <set>
#include <string>

#include "qembra/pipeline/pipeline.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/paths.h"
#include "qembra/tests/scratchfiles.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

using qembra_tests::filesin;

// Runs the steps after construction on the cube built with `switches`.
int finish(const char* switches, const vxtest::TempDir& dir, qembraio* out, std::string* printed,
           qembraio* addin = nullptr) {
  exactinit();
  meshinput d = cube5();
  d.switches = switches;
  builtmesh bm(d);
  // The base name decides what the directory checks look for: the files expected in the first test
  // are cube.1 plus an extension.
  std::strcpy(bm.b.outfilename, dir.file("cube.1").c_str());
  std::strcpy(bm.b.commandline, "qembra -test");
  pipeline::runclock clock(&bm.b);
  // The result is the integer the steps threw, or 0 when they ran to the end, and the text they
  // printed goes to the caller's string.
  return thrown([&] { pipeline::finishmesh(bm.m, out, addin, clock); }, printed);
}

// The null output pointer sends the results to files. The whole set of names is compared, so an
// extra file fails the test just as a missing one does.
TEST(Pipeline, QuietRunIntoFilesPrintsNothing) {
  vxtest::TempDir dir("pipeline");
  std::string out;
  ASSERT_EQ(finish("fnneevgGOCCQ", dir, nullptr, &out), 0) << out;
  EXPECT_EQ(out, "");
  EXPECT_EQ(filesin(dir.path()),
            (std::set<std::string>{"cube.1.node", "cube.1.ele", "cube.1.face", "cube.1.edge",
                                   "cube.1.neigh", "cube.1.v.node", "cube.1.v.edge",
                                   "cube.1.v.face", "cube.1.v.cell", "cube.1.mesh",
                                   "cube.1.ele.msh", "cube.1.face.msh", "cube.1.off"}));
}

// The same kind of run with a structure to fill: the results must arrive there and the directory
// must stay empty, even though the switches ask for export files.
TEST(Pipeline, OutputStructureGetsNoExportFiles) {
  vxtest::TempDir dir("pipeline");
  qembraio s;
  s.initialize();
  std::string out;
  ASSERT_EQ(finish("fnneevgGOQ", dir, &s, &out), 0) << out;
  EXPECT_TRUE(filesin(dir.path()).empty());
  EXPECT_EQ(s.numberofpoints, 8);
  EXPECT_EQ(s.numberoftetrahedra, 5);
  // Five tetrahedra have 5 * 4 = 20 sides. The 12 hull triangles are counted once and the inner
  // ones twice, so there are (20 + 12) / 2 = 16 faces.
  EXPECT_EQ(s.numberoftrifaces, 16);
  // Euler's relation for a filled ball, points - edges + faces - tetrahedra = 1, gives 8 - 18 + 16
  // - 5 = 1.
  EXPECT_EQ(s.numberofedges, 18);
  EXPECT_NE(s.neighborlist, nullptr);
  EXPECT_EQ(s.numberofvcells, 8);
  s.deinitialize();
}

TEST(Pipeline, MessagesChecksAndReport) {
  vxtest::TempDir dir("pipeline");
  qembraio s;
  s.initialize();
  std::string out;
  ASSERT_EQ(finish("NEFCC", dir, &s, &out), 0) << out;
  // A search that may match only at position 0 makes this a test of the beginning of the output.
  // The text stops before the measured seconds, which differ from run to run.
  EXPECT_EQ(out.rfind("\nNOT writing a .node file.\nNOT writing an .ele file.\n"
                      "NOT writing an .face file.\n\nOutput seconds:  ", 0), 0u) << out;
  EXPECT_NE(out.find("\nTotal running seconds:  "), std::string::npos);
  EXPECT_NE(out.find("  Checking consistency of mesh...\n"
                     "  In my studied opinion, the mesh appears to be consistent.\n"
                     "  Checking Delaunay property of the mesh...\n  The mesh is Delaunay.\n"
                     "\nStatistics:\n"), std::string::npos) << out;
  // Six sides of the cube with two triangles on each.
  EXPECT_NE(out.find("  Convex hull triangles: 12\n"), std::string::npos);
  EXPECT_TRUE(filesin(dir.path()).empty());
  s.deinitialize();
}

// The eight corners without any facets. The coordinates lie in one flat array, so entry 7 is
// coordinate 7 % 3 = 1 of point 7 / 3 = 2. The array comes from new[], and the tests release it
// through deinitialize.
qembraio pointset() {
  qembraio in;
  in.initialize();
  meshinput d = cube5();
  in.numberofpoints = 8;
  in.pointlist = new double[24];
  for (int i = 0; i < 24; i++) in.pointlist[i] = d.points[i / 3][i % 3];
  return in;
}

// One failing run: the switches, the integer it must throw and a piece of the message it must
// print first.
struct runcase {
  const char* name;
  const char* switches;
  int code;
  const char* printed;
};
// GoogleTest finds this by name and prints the case's name in place of the bytes of the struct.
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

const runcase runcases[] = {
    {"conflicting_switches", "pr", 1, "-r cannot use together with -p"},
};

class WholeRun : public ::testing::TestWithParam<runcase> {};

// Besides the code and the message, the test checks that a refused run leaves the output structure
// without points.
TEST_P(WholeRun, ThrowsTheStepsInteger) {
  const runcase& c = GetParam();
  qembraio in = pointset();
  qembraio out;
  out.initialize();
  std::string printed;
  EXPECT_EQ(thrown([&] { tetrahedralize(c.switches, &in, &out); }, &printed), c.code);
  EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
  EXPECT_EQ(out.pointlist, nullptr);
  out.deinitialize();
  in.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeRun, ::testing::ValuesIn(runcases));

// A point set meshed whole, into files and into a structure.
TEST(WholeRun, PointSetIntoFilesAndStructure) {
  vxtest::TempDir dir("pipeline");
  qembraio in = pointset();
  qembraio out;
  out.initialize();
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize("Q", &in, &out); }, &printed), 0) << printed;
  EXPECT_EQ(printed, "");
  EXPECT_EQ(out.numberofpoints, 8);
  // The corners of a cube lie on one sphere, so their Delaunay mesh is not unique and no exact
  // count is expected here.
  EXPECT_GT(out.numberoftetrahedra, 0);

  // The second run goes through the overload that takes parsed switches, because the output name
  // has to be set between parsing and running. The parser takes writable characters, hence the
  // string copy.
  qembrabehavior b;
  std::string sw = "Q";
  char* argv[1] = {&sw[0]};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  std::strcpy(b.outfilename, dir.file("set.1").c_str());
  ASSERT_EQ(thrown([&] { tetrahedralize(&b, &in, nullptr); }, &printed), 0) << printed;
  qembraio back;
  back.initialize();
  ASSERT_TRUE(back.load_tetmesh(dir.file("set.1").c_str()));
  // Both runs start from the same points, so the count read back from the files must equal the one
  // in the structure.
  EXPECT_EQ(back.numberoftetrahedra, out.numberoftetrahedra);
  back.deinitialize();
  out.deinitialize();
  in.deinitialize();
}

struct selfcase {
  const char* name;
  const char* dirvar;  // the test data directory
  const char* file;
  int kind;
  const char* printed;
  int subfaces;  // the intersecting ones, in the output
  int reported;  // lines naming facets 1 and 2 (the facets' positions)
};
void PrintTo(const selfcase& c, std::ostream* os) { *os << c.name; }

const selfcase selfcases[] = {
    {"crossing", "QEMBRA_INTERSECTION_TESTDATA", "crossing.off", INPUT_OFF,
     "\n!! Found 1 pairs of faces are intersecting.\n\n", 2, 1},
    {"cube", "QEMBRA_IO_TESTDATA", "cube", INPUT_POLY, "\nNo faces are intersecting.\n\n", 0, 0},
};

class SelfIntersection : public ::testing::TestWithParam<selfcase> {};

// -d meshes the surface and checks it, every step of the run built.
TEST_P(SelfIntersection, RunsWhole) {
  const selfcase& c = GetParam();
  qembraio in, out;
  in.initialize();
  out.initialize();
  std::string printed;
  const std::string file = vxtest::path(c.dirvar) + "/" + c.file;
  ASSERT_EQ(thrown([&] { ASSERT_TRUE(in.load_plc(file.c_str(), c.kind)); }, &printed), 0);
  // There is no Q among the switches, since the checks below read the messages of the run.
  ASSERT_EQ(thrown([&] { tetrahedralize("d", &in, &out); }, &printed), 0) << printed;
  EXPECT_NE(printed.find("Creating surface mesh.\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Error:"), std::string::npos) << printed;
  EXPECT_EQ(out.numberoftrifaces, c.subfaces);
  // Either facet may be named first, so both wordings are counted and the sum is compared.
  EXPECT_EQ(occurrences(printed, "  Facet #1 intersects facet #2 at triangles:\n") +
                occurrences(printed, "  Facet #2 intersects facet #1 at triangles:\n"),
            c.reported)
      << printed;
  out.deinitialize();
  in.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfIntersection, ::testing::ValuesIn(selfcases));

TEST(WholeRun, TerminateThrowsItsCode) {
  std::string printed;
  EXPECT_EQ(thrown([] { terminateqembra(3); }, &printed), 3);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
