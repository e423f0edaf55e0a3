// The stages this build lacks, and the boundary steps of a run on the
// cube: which step a switch reaches, its refusal and the timing lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

struct standincase {
  const char* name;
  std::function<void(Q&)> call;
};
void PrintTo(const standincase& c, std::ostream* os) { *os << c.name; }

const standincase standins[] = {
    {"removesteiners", [](Q& m) { m.removesteiners(); }},
};

class Standins : public ::testing::TestWithParam<standincase> {};

// Even a quiet run names the stage it cannot do, and the run ends as a
// refused input does.
TEST_P(Standins, SayTheyAreMissingAndThrowOne) {
  const standincase& c = GetParam();
  meshinput d = cube5();
  d.switches = "Q";
  builtmesh bm(d);
  std::string out;
  EXPECT_EQ(thrown([&] { c.call(bm.m); }, &out), 1);
  EXPECT_EQ(out, std::string("Error:  ") + c.name + "() is not available in this build.\n");
}

INSTANTIATE_TEST_SUITE_P(Stages, Standins, ::testing::ValuesIn(standins));

struct boundarycase {
  const char* name;
  const char* switches;
  int thrown;
  const char* printed;  // the whole output
};
void PrintTo(const boundarycase& c, std::ostream* os) { *os << c.name; }

const boundarycase boundarycases[] = {
    // Points alone: no boundary step runs and none prints its time.
    {"points", "", 0, ""},
    // -p starts with the surface mesh.
    {"plc", "p", 1, "Creating surface mesh.\nError:  incrperturbvertices() is not available in this build.\n"},
    {"plc_quiet", "pQ", 1, "Error:  incrperturbvertices() is not available in this build.\n"},
    {"intersections", "pd", 1, "Creating surface mesh.\nError:  detectinterfaces() is not available in this build.\n"},
    // -q alone makes a surface mesh too.
    {"quality_alone", "q", 1, "Creating surface mesh.\nError:  incrperturbvertices() is not available in this build.\n"},
    // -r: no surface mesh and no holes; the repair runs, quietly.
    {"reconstruction", "rQ", 0, ""},
};

class Boundary : public ::testing::TestWithParam<boundarycase> {};

TEST_P(Boundary, StepsThatTheSwitchesSelect) {
  const boundarycase& c = GetParam();
  meshinput d = cube5();
  d.switches = c.switches;
  builtmesh bm(d);
  pipeline::runclock clock(&bm.b);
  std::string out;
  EXPECT_EQ(thrown([&] { pipeline::recoverboundary(bm.m, clock); }, &out), c.thrown);
  EXPECT_EQ(out, c.printed);
}

INSTANTIATE_TEST_SUITE_P(Runs, Boundary, ::testing::ValuesIn(boundarycases));

// Each lap stamps, whether it prints or not; a quiet clock never prints.
TEST(RunClock, LapsPrintTheirLabelOnlyWhenAsked) {
  qembrabehavior b;
  pipeline::runclock clock(&b);
  std::string out;
  thrown([&] {
    clock.lap(false, "Hidden seconds:");
    clock.lap(true, "Shown seconds:");
  }, &out);
  EXPECT_EQ(out.rfind("Shown seconds:  ", 0), 0u) << out;
  EXPECT_EQ(out.find("Hidden"), std::string::npos);
  EXPECT_EQ(clock.latest(), 2);
  EXPECT_GE(clock.since(0), 0.0);
  b.quiet = 1;
  thrown([&] { clock.lap(true, "Quiet seconds:"); }, &out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
