// A walk over every generator version, a few small inputs of each kind and
// switch strings drawn from the documented switches: every run ends, in a
// child of its own under a watchdog, with a mesh whose volume is the
// input's (the hull of a point set, the solid of a surface) or with nil.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exactcheck.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"

namespace {

struct WalkInput {
  const char* name;
  const char* paths;  // the path name of its folder
  const char* file;
  double volume;      // of the hull (points) or of the solid (surfaces)
};

// The sample cube and its five points (two tetrahedra, half the unit cube),
// and the unit cube in every surface format the readers take.
WalkInput const walk_inputs[] = {
    {"poly", "QEMBRA_WALK_SAMPLES", "cube.poly", 1.0},
    {"node", "QEMBRA_WALK_SAMPLES", "tet.node", 0.5},
    {"ele", "QEMBRA_WALK_SAMPLES", "tet.ele", 0.5},
    {"off", "QEMBRA_WALK_SURFACES", "cube.off", 1.0},
    {"ply", "QEMBRA_WALK_SURFACES", "cube.ply", 1.0},
    {"stl", "QEMBRA_WALK_SURFACES", "cube.stl", 1.0},
    {"medit", "QEMBRA_WALK_SURFACES", "cube.mesh", 1.0},
    // A listed point inside a facet is one of its vertices.
    {"point_in_facet", "QEMBRA_WALK_FIXTURES", "pt_facet.poly", 1.0},
    // Points on one sphere, whose refinement leaves flips that undo each
    // other; the hull is eight times the square root of 3.
    {"cospherical", "QEMBRA_WALK_FIXTURES", "cospherical.node", 13.856406460551025},
    // Ten random points: a quality mesh fills their whole hull.
    {"random_points", "QEMBRA_WALK_FIXTURES", "rp10_0.node", 0.24985279121368300},
};

// With and without p, q with and without numbers (a radius-edge bound
// below 1 and a dihedral bound beside a tight ratio among them), volume
// bounds (0 among them), regions, coarsening, unsplit boundary, added
// points without their file, second order, a tolerance, rebuilding.
const char* const walk_switches[] = {
    "", "q", "q1.2", "a0.05", "a0.01", "qa0.05", "R", "qR", "A", "Y", "qY", "i", "o2", "T1e-6",
    "p", "pq", "pq1.2", "pq1.2q12", "pa0.05", "pqa0.05", "pa0", "pR", "pqR", "pY",
    "pqY", "pA", "pqA", "pqo2", "pi", "pT1e-6", "pqAa0.1R", "r", "rq", "ra0.05",
};

// Runs that give a mesh, never nil, in every version.
struct WalkMeshes {
  const char* input;  // a WalkInput's name
  const char* switches;
};
WalkMeshes const walk_meshes[] = {
    {"point_in_facet", "p"}, {"point_in_facet", "pq"}, {"point_in_facet", "pqa0.05"}};

bool mustmesh(const char* input, const char* switches) {
  for (WalkMeshes const& w : walk_meshes) {
    if (std::string(w.input) == input && std::string(w.switches) == switches) return true;
  }
  return false;
}

struct WalkVersion {
  qembra_version number;
  void (*choose)();
};
WalkVersion const walk_versions[] = {{qembra_version_141, ggQembraVersion141},
                                     {qembra_version_142, ggQembraVersion142},
                                     {qembra_version_143, ggQembraVersion143}};

class DriverQembraWalk : public ::testing::TestWithParam<WalkInput> {};

TEST_P(DriverQembraWalk, EveryRunEndsWithTheInputsVolumeOrNil) {
  WalkInput const& in = GetParam();
  const std::string file = vxtest::path(in.paths) + "/" + in.file;
  for (WalkVersion const& v : walk_versions) {
    bool meshed = false;  // the walk reached the input at all
    for (const char* sw : walk_switches) {
      const std::string switches = std::string(sw) + "Q";
      SCOPED_TRACE(std::string(in.file) + " \"" + switches + "\" with " + std::to_string(v.number));
      // A generous watchdog: a run that never ends is killed, not timed.
      vxtest::ChildResult r = vxtest::run_in_child(
          [&](std::string& report) {
            v.choose();
            Ptr<GridGenIO> out = ggQembraF(file.c_str(), switches.c_str());
            if (!out) {
              report = "nil";
              return;
            }
            MeshSummary s = summarize(*out);
            char line[160];
            std::snprintf(line, sizeof line, "%d %d %.17g", s.flat, s.mixed_orientation,
                          s.volume);
            report = line;
          },
          120);
      ASSERT_EQ(r.status, 0) << output_tail(r.out) << r.err;
      if (r.report == "nil") {
        EXPECT_FALSE(mustmesh(in.name, sw)) << output_tail(r.out) << r.err;
        continue;
      }
      int flat = -1, mixed = -1;
      double volume = 0;
      ASSERT_EQ(std::sscanf(r.report.c_str(), "%d %d %lf", &flat, &mixed, &volume), 3)
          << r.report;
      EXPECT_EQ(flat, 0);
      EXPECT_EQ(mixed, 0);
      EXPECT_NEAR(volume, in.volume, 1e-9 * in.volume);
      meshed = true;
    }
    EXPECT_TRUE(meshed) << in.file << " with " << v.number;
  }
}

INSTANTIATE_TEST_SUITE_P(Walk, DriverQembraWalk, ::testing::ValuesIn(walk_inputs),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
