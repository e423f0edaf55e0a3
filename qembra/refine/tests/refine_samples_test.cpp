// Whole runs of sample PLCs with quality refinement: the mesh's own checks
// (both consistency lines, the conforming Delaunay verdict) and the
// independent checker's ratio and volume bounds on the written files, the
// Steiner budget, and reruns that repeat byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembrasamples/meshaudit.h"
#include "qembra/tests/meshbuilder.h"
#include "qembra/tests/plcsamples_fill.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

const char kConforming[] = "  The mesh is conforming Delaunay.";

struct samplerun {
  int code = 0;
  std::string printed;
  auditedmesh mesh;
  std::string readerror;
};

samplerun runsample(const plcsample& s, const std::string& switches, const std::string& stem) {
  samplerun r;
  qembraio in;
  in.initialize();
  fillsample(in, s);
  r.code = wholerun(switches, &in, stem, nullptr, &r.printed);
  in.deinitialize();
  if (r.code == 0) r.readerror = readaudited(stem, r.mesh);
  return r;
}

// The two regions with volume bounds 0.01 (attribute 1) and 0.1 (2).
plcsample boundedregions() {
  plcsample s = tworegions();
  s.regions[0][4] = 0.01;
  s.regions[1][4] = 0.1;
  return s;
}

struct qualitycase {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  double ratio;   // bound on every radius-edge ratio, 0: none
  double volume;  // bound on every volume, 0: none
  std::map<double, double> regionbounds;
  std::vector<std::string> printed;
  std::vector<std::string> absent;
  std::function<std::string(const auditedmesh&)> extra;
};
void PrintTo(const qualitycase& c, std::ostream* os) { *os << c.name; }

class RefineSamples : public ::testing::TestWithParam<qualitycase> {};

TEST_P(RefineSamples, BoundsHoldInTheWrittenMesh) {
  const qualitycase& c = GetParam();
  vxtest::TempDir dir("refine");
  const plcsample s = c.make();
  samplerun r = runsample(s, c.switches, dir.file(s.name + ".1"));
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find(kConsistent), std::string::npos) << r.printed;
  EXPECT_NE(r.printed.find(kConnected), std::string::npos) << r.printed;
  for (const std::string& line : c.printed) {
    EXPECT_NE(r.printed.find(line), std::string::npos) << line << "\n" << r.printed;
  }
  for (const std::string& line : c.absent) {
    EXPECT_EQ(r.printed.find(line), std::string::npos) << line << "\n" << r.printed;
  }
  ASSERT_EQ(r.readerror, "");
  EXPECT_EQ(auditvolume(r.mesh, s.volume), "");
  EXPECT_EQ(auditboundary(r.mesh, s), "");
  EXPECT_EQ(auditquality(r.mesh, c.ratio, c.volume, c.regionbounds), "");
  if (!c.regionbounds.empty()) EXPECT_EQ(auditregions(r.mesh, 1.0, 1.0, 2.0), "");
  if (c.extra) EXPECT_EQ(c.extra(r.mesh), "");
}

const qualitycase qualitycases[] = {
    // Nothing encroached and nothing bad: no stage splits anything.
    {"regulartet_nothing_to_add", regulartet, "pqVs0CC", 2.0, 0.0, {},
     {"Adding Steiner points to enforce quality.\n", "  Totally added 0 points.\n"},
     {"  Splitting"}},
    // A smooth surface: nothing on it is encroached; only tetrahedra split.
    {"bumpysphere", [] { return bumpysphere(2); }, "pq1.414s0VCCC", 1.414, 0.0, {},
     {kConforming, "  0 split points.\n  0 split points.\n  Splitting bad tetrahedra.\n"},
     {}},
    {"cube", cubesample, "pq1.414a0.01s0CCC", 1.414, 0.01, {}, {kConforming}, {}},
    {"holedbox", holedbox, "pq1.414a0.01s0CCC", 1.414, 0.01, {}, {kConforming}, {}},
    {"tworegions", boundedregions, "pq1.414Aas0CC", 1.414, 0.0, {{1.0, 0.01}, {2.0, 0.1}}, {},
     {}},
    // Local sizes keep points away from sharp features: no bound holds
    // there, only the mesh itself is checked.
    {"wedge", wedge, "pq1.414s0VCC", 0.0, 0.0, {}, {"  5 sharp segments.\n"}, {}},
    // Every point on the bottom has its image on the top, and back.
    {"periodiccube", periodiccube, "pq1.414a0.05s0VVCC", 1.414, 0.05, {}, {" on facet.\n"}, {},
     auditperiodic},
};
INSTANTIATE_TEST_SUITE_P(Refine, RefineSamples, ::testing::ValuesIn(qualitycases),
                         rowname<::testing::TestParamInfo<qualitycase>>);

std::string filetext(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

long pointcount(const samplerun& r) { return (long)r.mesh.points.size(); }

// -S counts every inserted point: none with 0, at most 20 more than the 8
// corners with 20, fewer than without a budget; reruns are identical.
TEST(RefineBudget, CubePointsWithinTheBudget) {
  vxtest::TempDir dir("refine");
  const plcsample s = cubesample();
  samplerun none = runsample(s, "pq1.414a0.01S0s0CC", dir.file("none"));
  samplerun twenty = runsample(s, "pq1.414a0.01S20s0CC", dir.file("twenty"));
  samplerun free = runsample(s, "pq1.414a0.01s0CC", dir.file("free"));
  samplerun again = runsample(s, "pq1.414a0.01s0CC", dir.file("again"));
  for (const samplerun* r : {&none, &twenty, &free, &again}) {
    ASSERT_EQ(r->code, 0) << r->printed;
    EXPECT_NE(r->printed.find(kConsistent), std::string::npos) << r->printed;
    EXPECT_NE(r->printed.find(kConnected), std::string::npos) << r->printed;
  }
  EXPECT_EQ(pointcount(none), 8);
  EXPECT_LE(pointcount(twenty), 28);
  EXPECT_LT(pointcount(twenty), pointcount(free));
  for (const char* suffix : {".node", ".ele", ".face"}) {
    EXPECT_EQ(filetext(dir.file("free") + suffix), filetext(dir.file("again") + suffix)) << suffix;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
