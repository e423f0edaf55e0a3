// Whole runs with quality refinement and optimisation: flips only (-s2)
// never leave a larger dihedral angle than no optimisation (-s0); the
// default run with its passes passes both consistency checks and the
// independent checker, tells the points its splits inserted and repeats
// byte for byte. (Flips for quality leave
// faces that are not locally Delaunay, so the Delaunay verdict is not
// asked for.)
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct runcase {
  const char* name;
  std::function<plcsample()> make;
  // What the passes of the default run print about new points.
  const char* inserted;
};
void PrintTo(const runcase& c, std::ostream* os) { *os << c.name; }

const runcase runcases[] = {
    {"cube", cubesample, ""},
    {"holed_box", holedbox, ""},
    {"two_regions", tworegions, ""},
    // No flip removes the sliver: its edge 1-2 is split, then 3-4.
    {"sliver", [] { return sliver(0.02); }, "  2 points are inserted (0 on segment).\n"},
};

// The largest dihedral angle (degrees) of the mesh written under the
// switches, which must pass the checks; what the run printed.
double writtenworst(const plcsample& s, const std::string& switches, const std::string& stem,
                    std::string* out = nullptr) {
  qembraio in;
  in.initialize();
  fillsample(in, s);
  std::string printed;
  const int code = wholerun(switches, &in, stem, nullptr, &printed);
  if (out != nullptr) *out = printed;
  in.deinitialize();
  EXPECT_EQ(code, 0) << printed;
  EXPECT_NE(printed.find(kConsistent), std::string::npos) << switches << "\n" << printed;
  EXPECT_NE(printed.find(kConnected), std::string::npos) << switches << "\n" << printed;
  auditedmesh m;
  EXPECT_EQ(readaudited(stem, m), "");
  EXPECT_EQ(auditvolume(m, s.volume), "") << switches;
  EXPECT_EQ(auditboundary(m, s), "") << switches;
  static const int edges[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                  {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
  double worst = 0;
  for (const auto& t : m.tets) {
    for (const auto& e : edges) {
      worst = std::max(worst, dihedralangle(m.points[t[e[0]]].data(), m.points[t[e[1]]].data(),
                                            m.points[t[e[2]]].data(), m.points[t[e[3]]].data()));
    }
  }
  return worst;
}

class OptimiseRuns : public ::testing::TestWithParam<runcase> {};

TEST_P(OptimiseRuns, FlipsNeverWorsenTheLargestDihedralAngle) {
  const plcsample s = GetParam().make();
  vxtest::TempDir dir("optimise");
  const double plain = writtenworst(s, "pq1.2s0CC", dir.file("plain"));
  const double flipped = writtenworst(s, "pq1.2s2CC", dir.file("flipped"));
  EXPECT_LE(flipped, plain);
  std::string printed;
  writtenworst(s, "pq1.2VCC", dir.file("passes"), &printed);
  if (*GetParam().inserted != '\0') {
    EXPECT_NE(printed.find(GetParam().inserted), std::string::npos) << printed;
  } else {
    EXPECT_EQ(printed.find("points are inserted"), std::string::npos) << printed;
  }
  // The same run again writes the same mesh, byte for byte.
  writtenworst(s, "pq1.2VCC", dir.file("again"));
  for (const char* suffix : {".node", ".ele", ".face"}) {
    EXPECT_EQ(vxtest::read_file(dir.file("again") + suffix),
              vxtest::read_file(dir.file("passes") + suffix))
        << suffix;
  }
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseRuns, ::testing::ValuesIn(runcases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
