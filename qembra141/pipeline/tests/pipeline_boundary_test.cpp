// The boundary steps of a run on the cube: which step a switch reaches,
// its refusal and the timing lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "qembra141/pipeline/pipeline.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

typedef qembramesh Q;

struct boundarycase {
  const char* name;
  const char* switches;
  int thrown;
  const char* printed;  // the whole output, each time as '#'
};

// The output with the number of every timing line replaced by '#'.
std::string untimed(const std::string& out) {
  std::string plain;
  size_t at = 0, mark;
  while ((mark = out.find(" seconds:  ", at)) != std::string::npos) {
    mark += std::strlen(" seconds:  ");
    plain += out.substr(at, mark - at) + "#";
    at = out.find('\n', mark);
    if (at == std::string::npos) at = out.size();
  }
  return plain + out.substr(at);
}
void PrintTo(const boundarycase& c, std::ostream* os) { *os << c.name; }

const boundarycase boundarycases[] = {
    // Points alone: no boundary step runs and none prints its time.
    {"points", "", 0, ""},
    // -p: the surface, its recovery, the holes and the repair, each timed;
    // the points have no facets, and the run says what that gives.
    {"plc", "p", 0,
     "Creating surface mesh.\nPerturbing vertices.\nDelaunizing segments.\nConstraining facets.\n"
     "Segment and facet seconds:  #\n"
     "Warning:  The input has points but no facets: nothing bounds a volume, the mesh is empty.\n"
     "Removing unwanted tetrahedra.\nHole seconds:  #\n"
     "Repairing mesh.\nRepair seconds:  #\n"},
    {"plc_quiet", "pQ", 0, ""},
    // -d: the intersection check in place of the recovery.
    {"intersections", "pd", 0,
     "Creating surface mesh.\nDetecting intersecting facets.\n\nNo faces are intersecting.\n\n"
     "Intersection seconds:  #\n"},
    // -q alone makes a surface mesh too, and recovers it; no holes.
    {"quality_alone", "q", 0,
     "Creating surface mesh.\nPerturbing vertices.\nDelaunizing segments.\nConstraining facets.\n"
     "Segment and facet seconds:  #\n"},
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
  EXPECT_EQ(untimed(out), c.printed);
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
