// Whole runs with -r: meshes written by the output steps come back with the
// same elements and neighbours, hull and region faces as subfaces, and pass
// the checks; the repair that follows the reconstruction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "qembra/pipeline/pipeline.h"
#include "qembra/predicates/predicates.h"
#include "qembra/reconstruct/tests/reconstruct_roundtrip.h"
#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// Writes the builder's mesh of `d` as stem.node/.ele/.face/.neigh.
void writemesh(meshinput d, const std::string& stem) {
  exactinit();
  d.switches = "nQ";
  builtmesh bm(d);
  std::snprintf(bm.b.outfilename, sizeof bm.b.outfilename, "%s", stem.c_str());
  std::string printed;
  ASSERT_EQ(thrown([&] { pipeline::writeout(bm.m, nullptr); }, &printed), 0) << printed;
}

meshinput tworegions() {
  meshinput d = lattice(3);
  // The lower half of the block is region 1, the upper half region 2.
  for (const auto& t : d.tets) {
    double z = 0;
    for (int c : t) z += d.points[c][2];
    d.tetattributes.push_back({z < 4.0 ? 1.0 : 2.0});
  }
  return d;
}

struct tripcase {
  const char* name;
  std::function<meshinput()> input;
  const char* switches;
  bool delaunay;  // the written mesh is Delaunay
};
void PrintTo(const tripcase& c, std::ostream* os) { *os << c.name; }

// (A NaN region cannot travel through a file: the reader takes numbers
// only; the in-memory cases cover it, and a corner index outside the points,
// which the file reader already refuses.)
const tripcase tripcases[] = {
    {"single_tetrahedron",
     [] {
       meshinput d;
       d.points = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 1}};
       d.tets = {{0, 1, 2, 3}};
       return d;
     },
     "", true},
    {"cube_in_five", [] { return cube5(); }, "", true},
    {"lattice_block", [] { return lattice(4); }, "", true},
    {"numbered_from_one",
     [] {
       meshinput d = lattice(3);
       d.firstnumber = 1;
       return d;
     },
     "", true},
    {"two_regions", [] { return tworegions(); }, "A", true},
};

class ReconstructRoundTrip : public ::testing::TestWithParam<tripcase> {};

void checkroundtrip(const tripcase& c, const std::string& stem, const triangleset& written);

TEST_P(ReconstructRoundTrip, SameElementsNeighboursAndBoundary) {
  const tripcase& c = GetParam();
  vxtest::TempDir dir("reconstruct");
  const std::string stem = dir.file("mesh");
  writemesh(c.input(), stem);
  const triangleset written = facefile(stem + ".face");
  // With the written hull faces given as triangles, and without them.
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "hull faces given" : "no .face file");
    if (!given) std::remove((stem + ".face").c_str());
    checkroundtrip(c, stem, written);
  }
}

void checkroundtrip(const tripcase& c, const std::string& stem, const triangleset& written) {
  roundtrip r = reconstructagain(stem, c.switches);
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_EQ(r.printed, "");
  EXPECT_TRUE(r.sameele) << vxtest::read_file(stem + ".r.ele");
  EXPECT_TRUE(r.sameneigh) << vxtest::read_file(stem + ".r.neigh");
  EXPECT_FALSE(r.expected.empty());
  EXPECT_EQ(r.subfaces, r.expected);
  // Without regions the subfaces are the hull faces the first run wrote.
  if (*c.switches == '\0') {
    EXPECT_EQ(r.subfaces, written);
  }
  ASSERT_EQ(r.checkcode, 0) << r.checked;
  EXPECT_NE(r.checked.find("Reconstructing mesh.\n"), std::string::npos);
  EXPECT_NE(r.checked.find("Repairing mesh.\n"), std::string::npos);
  EXPECT_NE(r.checked.find("  In my studied opinion, the mesh appears to be consistent.\n"),
            std::string::npos)
      << r.checked;
  EXPECT_NE(r.checked.find("  Mesh boundaries connected correctly.\n"), std::string::npos)
      << r.checked;
  if (c.delaunay) {
    EXPECT_NE(r.checked.find("  The mesh is constrained Delaunay.\n"), std::string::npos)
        << r.checked;
  }
  EXPECT_EQ(r.checked.find("!!"), std::string::npos) << r.checked;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReconstructRoundTrip, ::testing::ValuesIn(tripcases));

struct runcase {
  const char* name;
  const char* node;
  const char* ele;
  const char* switches;
  int code;
  const char* printed;  // a substring; "" for nothing
};
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

const char* const fournodes = "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 0 0 1\n";
const char* const slivernodes = "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 1 1 1e-12\n";

const runcase runcases[] = {
    {"quiet_run_prints_nothing", fournodes, "1 4 0\n0 0 1 2 3\n", "rQ", 0, ""},
    {"repair_follows_reconstruction", fournodes, "1 4 0\n0 0 1 2 3\n", "r", 0,
     "Reconstructing mesh.\n"},
    {"repair_heading", fournodes, "1 4 0\n0 0 1 2 3\n", "r", 0, "Repairing mesh.\n"},
    // Ill (its two nearly coplanar faces form one facet) but neither
    // peeled nor flipped: the record is given up and the mesh written.
    {"ill_tetrahedron_given_up", slivernodes, "1 4 0\n0 0 1 2 3\n", "rQ", 0, ""},
};

class ReconstructRun : public ::testing::TestWithParam<runcase> {};

TEST_P(ReconstructRun, ReconstructsRepairsAndWrites) {
  const runcase& c = GetParam();
  exactinit();
  vxtest::TempDir dir("reconstruct");
  dir.write("in.node", c.node);
  dir.write("in.ele", c.ele);
  qembraio in;
  in.initialize();
  ASSERT_TRUE(in.load_tetmesh(dir.file("in").c_str()));
  std::string printed;
  EXPECT_EQ(wholerun(c.switches, &in, dir.file("out"), nullptr, &printed), c.code) << printed;
  if (*c.printed == '\0') {
    EXPECT_EQ(printed, "");
  } else {
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
  }
  // A failed run leaves no output file behind.
  if (c.code != 0) {
    EXPECT_EQ(vxtest::read_file(dir.file("out.ele")), "");
  }
  in.deinitialize();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReconstructRun, ::testing::ValuesIn(runcases));

// The repair changes nothing: the written mesh is the reconstructed one,
// also when given triangles carry markers.
TEST(ReconstructRun, GivenTrianglesKeepTheirMarkers) {
  exactinit();
  vxtest::TempDir dir("reconstruct");
  writemesh(cube5(), dir.file("cube"));
  // The bottom side as two facets of their own markers.
  dir.write("cube.face", "2 1\n0 0 1 3 7\n1 1 2 3 8\n");
  qembraio in, out;
  in.initialize();
  out.initialize();
  ASSERT_TRUE(in.load_tetmesh(dir.file("cube").c_str()));
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize("rQ", &in, &out); }, &printed), 0) << printed;
  ASSERT_EQ(out.numberoftrifaces, 12);
  ASSERT_NE(out.trifacemarkerlist, nullptr);
  int marked[9] = {};
  for (int i = 0; i < 12; i++) {
    int mk = out.trifacemarkerlist[i];
    ASSERT_TRUE(mk == 0 || mk == 7 || mk == 8) << mk;
    marked[mk]++;
  }
  EXPECT_EQ(marked[7], 1);
  EXPECT_EQ(marked[8], 1);
  EXPECT_EQ(marked[0], 10);
  EXPECT_EQ(out.numberoftetrahedra, 5);
  out.deinitialize();
  in.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
