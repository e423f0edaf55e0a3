// Quality runs on received surfaces with sharp features: the splits that
// enforce a volume bound after the optimisation must not leave near-flat
// tetrahedra behind, and the rules that leave bad tetrahedra at sharp
// corners must not take corners that refinement can mesh. Each row states
// the smallest dihedral angle it allows and the largest share of
// tetrahedra above the radius-edge bound; what stays above the bounds is
// no more than the run names at -V.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/tests/outside.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct sliverrow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;   // radius-edge bound of the run
  double volume;  // its volume bound
  double floor;   // smallest dihedral angle allowed, degrees
  double share;   // largest share above the radius-edge bound, percent
};
void PrintTo(const sliverrow& r, std::ostream* os) { *os << r.name; }

// The smallest dihedral angle of a tetrahedron in degrees.
double smallestdihedral(const std::array<double, 3>* p) {
  double least = 180.0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      int k = 0;
      while (k == i || k == j) k++;
      const int l = 6 - i - j - k;
      least = std::min(least, dihedralangle(p[i].data(), p[j].data(), p[k].data(), p[l].data()));
    }
  }
  return least;
}

// One line per tetrahedron below the floor (at most a few, then a count).
std::string belowfloor(const auditedmesh& m, double floor) {
  std::string found;
  long count = 0;
  for (size_t t = 0; t < m.tets.size(); t++) {
    std::array<double, 3> p[4];
    for (int c = 0; c < 4; c++) p[c] = m.points[m.tets[t][c]];
    const double angle = smallestdihedral(p);
    if (angle >= floor) continue;
    if (++count <= 3) {
      char line[128];
      std::snprintf(line, sizeof line, "tetrahedron %zu has a dihedral angle of %g degrees\n", t,
                    angle);
      found += line;
    }
  }
  if (count > 3) found += std::to_string(count) + " tetrahedra below the floor\n";
  return found;
}

class OutsideSlivers : public ::testing::TestWithParam<sliverrow> {};

// How many lines of the audit's findings hold `what`.
long findingsholding(const std::string& findings, const std::string& what) {
  long count = 0;
  for (size_t at = findings.find(what); at != std::string::npos; at = findings.find(what, at + 1)) {
    count++;
  }
  return count;
}

TEST_P(OutsideSlivers, NoNearFlatTetrahedra) {
  const sliverrow row = GetParam();
  // The audit's tetrahedra above the bounds are counted in the child and
  // held against what the run names at -V here.
  const outsidecheck check = [row](const auditedmesh& m, const plcsample&, const std::string&) {
    const std::string over = auditquality(m, row.ratio, row.volume);
    const long ratio = findingsholding(over, " has ratio ");
    const long volume = findingsholding(over, " has volume ");
    std::string found = belowfloor(m, row.floor);
    if (100.0 * ratio > row.share * m.tets.size()) {
      found += std::to_string(ratio) + " of " + std::to_string(m.tets.size()) +
               " tetrahedra above the radius-edge bound\n";
    }
    return found + "over " + std::to_string(ratio) + " " + std::to_string(volume) + "\n";
  };
  const outsideresult r = runoutside(row.file, row.switches, check, 120);
  ASSERT_EQ(r.status, 0) << r.printed;
  ASSERT_TRUE(r.read) << r.printed;
  ASSERT_EQ(r.code, 0) << r.printed;
  const size_t at = r.findings.rfind("over ");
  ASSERT_NE(at, std::string::npos) << r.findings;
  EXPECT_EQ(r.findings.substr(0, at), "");
  long overratio = -1, overvolume = -1;
  ASSERT_EQ(std::sscanf(r.findings.c_str() + at, "over %ld %ld", &overratio, &overvolume), 2);
  EXPECT_LE(overratio, printedoverbound(r.printed, "radius-edge"));
  EXPECT_LE(overvolume, printedoverbound(r.printed, "volume"));
  // The counts by rule, for the reader of the test's output.
  std::istringstream lines(r.printed);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" remain above the ") != std::string::npos) {
      std::printf("%s:%s\n", row.name, line.c_str());
    }
  }
}

// Before the optimisation ran again after the volume splits, these runs
// left tetrahedra of dihedral angles from 1e-5 to 0.02 degrees, all four
// corners on the surface. The plain rows are the runs without the bound.
const sliverrow sliverrows[] = {
    {"ElephantPlain", "elephant.off", "pq1.414V", 1.414, 0.0, 5.0, 100.0},
    {"ElephantVolume", "elephant.off", "pq1.414a8.392e-06V", 1.414, 8.392e-06, 1.0, 100.0},
    {"PinionVolume", "pinion.off", "pq1.414a1e-04V", 1.414, 1e-04, 0.1, 100.0},
    {"RotorVolume", "rotor.off", "pq1.414a4e-06V", 1.414, 4e-06, 0.1, 100.0},
    // The rule for needles (segments a fraction of a degree apart) once
    // took every corner under 65 degrees: the fans of one- and two-degree
    // triangles on the pinion's flanks and the rotor's blades were split
    // on shells and the tetrahedra across them left, 40% and 29% above
    // the bound with dihedral angles down to 0.18 and 0.2 degrees, where
    // refinement leaves 22% and 21% and 0.3 and 0.87 degrees.
    {"PinionSharpCorners", "pinion.off", "pq1.414V", 1.414, 0.0, 0.28, 22.7},
    {"RotorSharpCorners", "rotor.off", "pq1.414V", 1.414, 0.0, 0.83, 21.2},
    {"PinionSharpCornersVolume", "pinion.off", "pq1.414a1.326e-05V", 1.414, 1.326e-05, 0.19,
     10.8},
};

INSTANTIATE_TEST_SUITE_P(Outside, OutsideSlivers, ::testing::ValuesIn(sliverrows),
                         [](const ::testing::TestParamInfo<sliverrow>& i) { return i.param.name; });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
