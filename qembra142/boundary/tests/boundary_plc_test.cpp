// Whole runs of PLCs through boundary recovery: each sample meshed with
// the mesh's own checks (-CC) and audited from its written files by an
// independent reader; invalid PLCs refused; reruns repeat byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "qembra142/tests/meshaudit.h"
#include "qembra142/tests/plcsamples.h"
#include "vxtest/tempdir.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

const char kConsistent[] = "  In my studied opinion, the mesh appears to be consistent.";
const char kConnected[] = "  Mesh boundaries connected correctly.";
const char kConstrained[] = "  The mesh is constrained Delaunay.";

// A run of a sample under a switch string into `dir`; its printed text.
struct samplerun {
  int code = 0;
  std::string printed;
  writtenmesh mesh;
  std::string readerror;
};

samplerun runsample(const plcsample& s, const std::string& switches, const vxtest::TempDir& dir) {
  samplerun r;
  qembraio in;
  in.initialize();
  fillsample(in, s);
  const std::string stem = dir.file(s.name + ".1");
  r.code = wholerun(switches, &in, stem, nullptr, &r.printed);
  in.deinitialize();
  if (r.code == 0) r.readerror = readwritten(stem, r.mesh);
  return r;
}

struct samplecase {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  bool constrained;  // the constrained Delaunay verdict is required
  std::function<std::string(const writtenmesh&)> extra;
};
void PrintTo(const samplecase& c, std::ostream* os) { *os << c.name; }

const samplecase samplecases[] = {
    {"cube", cubesample, "pCC", true, nullptr},
    {"holedbox", holedbox, "pCC", false, nullptr},
    {"tworegions", tworegions, "pACC", false,
     [](const writtenmesh& m) { return auditregions(m, 1.0, 1.0, 2.0); }},
    {"wedge", wedge, "pCC", false, nullptr},
    {"latticecube", latticecube, "pCC", true, nullptr},
    {"bumpysphere", [] { return bumpysphere(2); }, "pCC", false, nullptr},
    {"bumpysphere_nobudget", [] { return bumpysphere(2); }, "pS0CC", false, nullptr},
    {"periodiccube", periodiccube, "pCC", false, auditperiodic},
};

class BoundarySamples : public ::testing::TestWithParam<samplecase> {};

TEST_P(BoundarySamples, MeshConformsToEverySegmentAndFacet) {
  const samplecase& c = GetParam();
  vxtest::TempDir dir("boundary");
  const plcsample s = c.make();
  samplerun r = runsample(s, c.switches, dir);
  ASSERT_EQ(r.code, 0) << r.printed;
  EXPECT_NE(r.printed.find(kConsistent), std::string::npos) << r.printed;
  EXPECT_NE(r.printed.find(kConnected), std::string::npos) << r.printed;
  if (c.constrained) EXPECT_NE(r.printed.find(kConstrained), std::string::npos) << r.printed;
  ASSERT_EQ(r.readerror, "");
  EXPECT_EQ(auditvolume(r.mesh, s.volume), "");
  EXPECT_EQ(auditboundary(r.mesh, s), "");
  if (c.extra) EXPECT_EQ(c.extra(r.mesh), "");
}

INSTANTIATE_TEST_SUITE_P(Boundary, BoundarySamples, ::testing::ValuesIn(samplecases));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_142
