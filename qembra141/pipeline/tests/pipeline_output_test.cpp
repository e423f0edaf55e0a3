// The last steps of a run on the cube (5 tetrahedra, 12 hull faces): the
// points dropped and the nodes added before the output, which writers the
// switches select, into the structure or into files, the lines that say
// what is not written, and the checks that -C, -CC and -CCC grade.
#include <gtest/gtest.h>
#include <dirent.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/scratchfiles.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The cube; with -p also its hull subfaces and two subsegments.
meshinput cube(const char* switches) {
  meshinput d = cube5();
  if (std::strchr(switches, 'p') != nullptr || std::strchr(switches, 'd') != nullptr) {
    d.triangles = hulltriangles(d);
    d.segments = {{0, 1}, {1, 3}};
  }
  d.switches = switches;
  return d;
}

struct outputcase {
  const char* name;
  const char* switches;
  int points, tets, faces, edges;
  bool neighbours;
  const char* printed;  // the whole output
};
void PrintTo(const outputcase& c, std::ostream* os) { *os << c.name; }

const outputcase outputcases[] = {
    {"plain", "Q", 8, 5, 12, 0, false, ""},
    {"all_faces", "Qf", 8, 5, 16, 0, false, ""},
    {"neighbours", "Qn", 8, 5, 12, 0, true, ""},
    // Subsegments only with -p; the faces are then the subfaces.
    {"edges_without_plc", "Qe", 8, 5, 12, 0, false, ""},
    {"plc_subfaces_and_edges", "Qpe", 8, 5, 12, 2, false, ""},
    {"no_node_file", "N", 0, 5, 12, 0, false,
     "NOT writing a .node file.\nWriting elements.\nWriting faces.\n"},
    {"no_iteration", "I", 0, 5, 12, 0, false,
     "NOT writing a .node file.\nWriting elements.\nWriting faces.\n"},
    {"no_ele_file", "E", 8, 0, 12, 0, false,
     "Writing nodes.\nNOT writing an .ele file.\nWriting faces.\n"},
    {"no_face_file", "F", 8, 5, 0, 0, false,
     "Writing nodes.\nWriting elements.\nNOT writing an .face file.\n"},
    {"quiet_no_files", "QNEF", 0, 0, 0, 0, false, ""},
    // -d: points (with subfaces to name them) and subfaces, no tetrahedra.
    {"intersection_test", "Qd", 8, 0, 12, 0, false, ""},
};

class Output : public ::testing::TestWithParam<outputcase> {};

TEST_P(Output, WritersTheSwitchesSelect) {
  const outputcase& c = GetParam();
  builtmesh bm(cube(c.switches));
  qembraio out;
  out.initialize();
  out.firstnumber = 7;
  std::string printed;
  EXPECT_EQ(thrown([&] { pipeline::writeout(bm.m, &out); }, &printed), 0);
  EXPECT_EQ(printed, c.printed);
  EXPECT_EQ(out.firstnumber, bm.in.firstnumber);
  EXPECT_EQ(out.mesh_dim, 3);
  EXPECT_EQ(out.numberofpoints, c.points);
  EXPECT_EQ(out.numberoftetrahedra, c.tets);
  EXPECT_EQ(out.numberoffaces, c.faces);
  EXPECT_EQ(out.numberofedges, c.edges);
  EXPECT_EQ(out.neighborlist != nullptr, c.neighbours);
  out.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Switches, Output, ::testing::ValuesIn(outputcases));

struct preparecase {
  const char* name;
  const char* switches;
  long duplicates;  // the mesh's count of duplicated points
  int points, corners;
  const char* printed;
};
void PrintTo(const preparecase& c, std::ostream* os) { *os << c.name; }

const preparecase preparecases[] = {
    {"duplicate_dropped", "Q", 1, 8, 4, ""},
    {"duplicate_dropped_aloud", "", 1, 8, 4, "Jettisoning redundants points.\n"},
    // Nothing counted: the points stay, whatever their types.
    {"nothing_counted", "Q", 0, 9, 4, ""},
    {"all_points_kept", "QJ", 1, 9, 4, ""},
    // One node on each of the cube's 18 edges.
    {"second_order", "Qo2", 1, 26, 10, ""},
};

class PrepareOutput : public ::testing::TestWithParam<preparecase> {};

// The cube and one more point that stands for a duplicate of a corner.
TEST_P(PrepareOutput, DropsCountedPointsAndAddsNodes) {
  const preparecase& c = GetParam();
  meshinput d = cube(c.switches);
  d.points.push_back({1, 1, 1});
  builtmesh bm(d);
  for (int i = 0; i < 8; i++) bm.m.setpointtype(bm.pts[i], 7);
  bm.m.setpointtype(bm.pts[8], qembramesh::DUPLICATE_POINT);
  bm.m.duplicatecount = c.duplicates;
  qembraio out;
  out.initialize();
  std::string printed;
  EXPECT_EQ(thrown([&] { pipeline::prepareoutput(bm.m); }, &printed), 0);
  EXPECT_EQ(printed, c.printed);
  bm.b.quiet = 1;
  EXPECT_EQ(thrown([&] { pipeline::writeout(bm.m, &out); }, &printed), 0) << printed;
  EXPECT_EQ(out.numberofpoints, c.points);
  EXPECT_EQ(out.numberofcorners, c.corners);
  EXPECT_EQ(out.numberoftetrahedra, 5);
  out.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Switches, PrepareOutput, ::testing::ValuesIn(preparecases));

struct checkscase {
  const char* name;
  const char* switches;
  std::vector<const char*> ran;     // the checks' opening lines, in order
  std::vector<const char*> skipped;
};
void PrintTo(const checkscase& c, std::ostream* os) { *os << c.name; }

const char kMesh[] = "  Checking consistency of mesh...\n";
const char kShells[] = "  Checking consistency of the mesh boundary...\n";
const char kDelaunay[] = "  Checking Delaunay property of the mesh...\n";
const char kConforming[] = "  Checking conforming Delaunay property of mesh...\n";

const checkscase checkscases[] = {
    {"none", "", {}, {kMesh, kShells, kDelaunay, kConforming}},
    {"consistency", "C", {kMesh}, {kShells, kDelaunay, kConforming}},
    // Subfaces in force add the boundary.
    {"consistency_with_boundary", "pC", {kMesh, kShells}, {kDelaunay, kConforming}},
    {"delaunay", "CC", {kMesh, kDelaunay}, {kShells, kConforming}},
    // Conformity only for a quality run or a reconstruction.
    {"conformity_skipped", "CCC", {kMesh, kDelaunay}, {kShells, kConforming}},
    {"conformity_with_quality", "qCCC", {kMesh, kDelaunay, kConforming}, {kShells}},
    {"quiet_sound_mesh", "QCCC", {}, {kMesh, kShells, kDelaunay, kConforming}},
};

class RunChecks : public ::testing::TestWithParam<checkscase> {};

TEST_P(RunChecks, GradedByTheSwitch) {
  const checkscase& c = GetParam();
  builtmesh bm(cube(c.switches));
  std::string printed;
  EXPECT_EQ(thrown([&] { pipeline::runchecks(bm.m); }, &printed), 0);
  size_t at = 0;
  for (const char* want : c.ran) {
    const size_t found = printed.find(want, at);
    ASSERT_NE(found, std::string::npos) << want << "\n" << printed;
    at = found;
  }
  for (const char* absent : c.skipped) EXPECT_EQ(printed.find(absent), std::string::npos) << absent;
  EXPECT_EQ(printed.find("!!"), std::string::npos) << printed;
  if (c.ran.empty()) {
    EXPECT_EQ(printed, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, RunChecks, ::testing::ValuesIn(checkscases));

using qembra_tests::filesin;

// Without a structure every writer makes its file, the formats of other
// programs among them; with one, those formats are not written.
TEST(OutputFiles, NamedAfterTheOutputName) {
  vxtest::TempDir dir("pipeline141");
  builtmesh bm(cube("QnfgGO"));
  std::strcpy(bm.b.outfilename, dir.file("cube.1").c_str());
  std::string printed;
  ASSERT_EQ(thrown([&] { pipeline::writeout(bm.m, nullptr); }, &printed), 0) << printed;
  EXPECT_EQ(filesin(dir.path()),
            (std::set<std::string>{"cube.1.node", "cube.1.ele", "cube.1.face", "cube.1.neigh",
                                   "cube.1.mesh", "cube.1.ele.msh", "cube.1.face.msh",
                                   "cube.1.off"}));

  vxtest::TempDir other("pipeline141");
  builtmesh bm2(cube("QgGO"));
  std::strcpy(bm2.b.outfilename, other.file("cube.1").c_str());
  qembraio out;
  out.initialize();
  ASSERT_EQ(thrown([&] { pipeline::writeout(bm2.m, &out); }, &printed), 0) << printed;
  EXPECT_TRUE(filesin(other.path()).empty());
  out.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
