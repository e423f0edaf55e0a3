// The improvement steps of a run on the cube: added points from the input
// or from the "-a.node" file beside it, the quality step,
// and the timing lines they print.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

// The cube with the switches, its input named `name`.
struct improved {
  explicit improved(const char* switches, const std::string& name = "") : bm(withswitches(switches)) {
    std::snprintf(bm.b.inputname, sizeof bm.b.inputname, "%s", name.c_str());
  }
  static meshinput withswitches(const char* switches) {
    meshinput d = cube5();
    d.switches = switches;
    return d;
  }
  // Runs the improvement steps: the code thrown, with the text printed.
  int run(std::string* printed) {
    pipeline::runclock clock(&bm.b);
    return thrown([&] { pipeline::improve(bm.m, nullptr, clock); }, printed);
  }
  void addpoints(std::initializer_list<double> xyz) {
    bm.in.numberofaddpoints = (int)xyz.size() / 3;
    bm.in.addpointlist = new double[xyz.size()];
    std::copy(xyz.begin(), xyz.end(), bm.in.addpointlist);
  }
  builtmesh bm;
};

TEST(Improve, NothingAskedPrintsNothing) {
  improved c("");
  std::string printed;
  EXPECT_EQ(c.run(&printed), 0);
  EXPECT_EQ(printed, "");
}

// -q reaches the quality step and its timing line (smoothing off: -s180).
TEST(Improve, QualityStepRuns) {
  improved c("qs180");
  std::string printed;
  EXPECT_EQ(c.run(&printed), 0) << printed;
  EXPECT_EQ(printed.rfind("Adding Steiner points to enforce quality.\n", 0), 0u) << printed;
  EXPECT_NE(printed.find("Quality seconds:  "), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Smooth seconds:"), std::string::npos) << printed;
}

// Points the input holds are inserted; the time of the step is printed
// only for a boundary (-p) or a reconstruction (-r).
TEST(Improve, AddedPointsOfTheInput) {
  for (const char* sw : {"i", "ri"}) {
    improved c(sw);
    c.addpoints({0.5, 0.5, 0.5, 0.25, 0.5, 0.75});
    std::string printed;
    EXPECT_EQ(c.run(&printed), 0) << printed;
    EXPECT_EQ(printed.rfind("Insert additional points into mesh.\n", 0), 0u) << printed;
    EXPECT_EQ(printed.find("Add points seconds:  ") != std::string::npos, sw[0] == 'r') << printed;
    EXPECT_EQ(c.bm.m.pointpool->livecount, 10);
    std::string checked;
    thrown([&] {
      c.bm.m.checkmesh();
      c.bm.m.checkdelaunay(0.0, nullptr);
    }, &checked);
    EXPECT_NE(checked.find("  In my studied opinion, the mesh appears to be consistent.\n"),
              std::string::npos)
        << checked;
    EXPECT_EQ(checked.find("!!"), std::string::npos) << checked;
  }
}

// Without points in the input they come from "<input>-a.node"; a missing
// file only warns, and a negative count inserts nothing.
TEST(Improve, AddedPointsFromTheFile) {
  vxtest::TempDir dir("improve141");
  dir.write("box-a.node", "2\n1 0.5 0.5 0.5\n2 0.2 0.3 0.4\n");
  improved c("i", dir.file("box"));
  std::string printed;
  EXPECT_EQ(c.run(&printed), 0) << printed;
  EXPECT_NE(printed.find("Insert additional points into mesh.\n"), std::string::npos) << printed;
  EXPECT_EQ(c.bm.in.numberofaddpoints, 2);
  EXPECT_EQ(c.bm.m.pointpool->livecount, 10);

  improved missing("i", dir.file("none"));
  EXPECT_EQ(missing.run(&printed), 0) << printed;
  EXPECT_EQ(printed, "Warning:  Can't opening " + dir.file("none") + "-a.node. Skipped.\n");
  EXPECT_EQ(missing.bm.m.pointpool->livecount, 8);

  improved negative("i", dir.file("box"));
  negative.bm.in.numberofaddpoints = -1;
  EXPECT_EQ(negative.run(&printed), 0) << printed;
  EXPECT_EQ(printed, "");
  EXPECT_EQ(negative.bm.m.pointpool->livecount, 8);
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
