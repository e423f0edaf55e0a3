// The volume bound at the end of a whole run: every tetrahedron within the
// -a bound once refinement and smoothing are done (refused splits and the
// smoothing once left a few above it, unsaid), unless -Y keeps the
// boundary the splits need, and then -V counts each one left with that
// reason. Each run goes in a forked child with a time limit; its mesh is
// audited by the independent checker.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "qembra141/tests/offrun.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace qembra_141 {
namespace {

using namespace ::qembra_samples;

struct volumerow {
  const char* name;
  const char* stem;  // a received surface without ".off"; nullptr: the unit cube
  const char* switches;
  double enclosed;  // the volume the surface encloses
  double volume;    // the -a bound
  bool keptbyY;     // -Y may keep tetrahedra above it
  // The boundary checked face by face against the input's polygons; false:
  // by its volume and area (the checker's facet merging takes two of
  // quint_tris's triangles for one polygon and misplaces its cover).
  bool boundarybyface = true;
};
void PrintTo(const volumerow& r, std::ostream* os) { *os << r.name; }

// The lines of the audit's report holding `what` (all lines: empty).
long auditlines(const std::string& text, const std::string& what) {
  std::istringstream lines(text);
  long n = 0;
  for (std::string l; std::getline(lines, l);) n += what.empty() || l.find(what) != std::string::npos;
  return n;
}

// The child's side: meshes the surface and reports what the audit finds:
// the tetrahedra above the bound (" has volume " lines) and any fault of
// the mesh against its surface.
std::string volumechild(const volumerow& row, const std::string& dir) {
  std::string input = dir + "/cube.off";
  if (row.stem != nullptr) {
    input = vxtest::path("QEMBRA_OUTSIDE") + "/" + row.stem + ".off";
  } else if (!writeoff(cubesample(), input)) {
    return "not written\n";
  }
  const std::string stem = dir + "/mesh";
  testing_mesh::offrun run;
  const std::string failed = run.mesh(input, row.switches, stem);
  if (!failed.empty()) return failed;
  auditedmesh m;
  const std::string unread = readaudited(stem, m);
  if (!unread.empty()) return unread;
  const plcsample s = sampleofio(run.in);
  const std::string surface = row.boundarybyface ? auditvolume(m, row.enclosed) + auditboundary(m, s)
                                                 : auditroundedsurface(m, s, "");
  return surface + auditquality(m, 0.0, row.volume);
}

class VolumeBound141 : public ::testing::TestWithParam<volumerow> {};

TEST_P(VolumeBound141, HeldOrCountedWithItsReason) {
  const volumerow& row = GetParam();
  vxtest::TempDir dir("volumes141");
  const vxtest::ChildResult c = vxtest::run_in_child(
      [&](std::string& report) { report = volumechild(row, dir.path()); }, 120);
  const std::string printed = c.out + c.err;
  ASSERT_EQ(c.status, 0) << printed;
  const long over = auditlines(c.report, " has volume ");
  // Nothing but tetrahedra above the bound may be found wrong.
  EXPECT_EQ(auditlines(c.report, ""), over) << c.report;
  EXPECT_EQ(printedoverbound(printed, "volume"), over) << printed;
  if (row.keptbyY) {
    EXPECT_GT(over, 0) << printed;
    EXPECT_NE(printed.find("remain above the volume bound (-Y keeps the boundary unsplit)"),
              std::string::npos)
        << printed;
  } else {
    EXPECT_EQ(over, 0) << c.report << printed;
  }
}

const volumerow volumerows[] = {
    // A thousandth of the enclosed volume: refused splits beside the
    // octahedron's corners left three tetrahedra up to 1.18 times over it.
    {"Octahedron", "octahedron", "pq1.414a0.0106667V", 32.0 / 3.0, 0.0106667, false},
    // The smoothing moved a point and left one 1.0012 times over it.
    {"Tetrahedron", "tetrahedron", "pq1.414a0.000166667V", 1.0 / 6.0, 0.000166667, false},
    {"QuintTris", "quint_tris", "pq1.414a0.0024049V", 2.4048989287044167, 0.0024049, false,
     false},
    {"UnitCube", nullptr, "pq1.414a0.0005V", 1.0, 0.0005, false},
    {"UnitCubeNoSmoothing", nullptr, "pq1.414a0.0005s180V", 1.0, 0.0005, false},
    // Every tetrahedron of the cube leans on the boundary -Y keeps whole.
    {"UnitCubeBoundaryKept", nullptr, "pq1.414a0.02YV", 1.0, 0.02, true},
};

INSTANTIATE_TEST_SUITE_P(Whole, VolumeBound141, ::testing::ValuesIn(volumerows),
                         [](const ::testing::TestParamInfo<volumerow>& i) { return i.param.name; });

}  // namespace
}  // namespace qembra_141
