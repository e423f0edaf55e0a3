// Whole runs of PLCs through boundary recovery: each sample meshed with
// the mesh's own checks (-CC) and audited from its written files by an
// independent reader; invalid PLCs refused; reruns repeat byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qembrasamples/meshaudit.h"
#include "qembra/tests/plcsamples_fill.h"
#include "qembra/tests/rerun_check.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

const char kConstrained[] = "  The mesh is constrained Delaunay.";

typedef auditedrun samplerun;

// A run of a sample under a switch string into `dir`.
samplerun runsample(const plcsample& s, const std::string& switches, const vxtest::TempDir& dir) {
  samplerun r;
  qembraio in;
  in.initialize();
  fillsample(in, s);
  const std::string stem = dir.file(s.name + ".1");
  r.code = wholerun(switches, &in, stem, nullptr, &r.printed);
  in.deinitialize();
  if (r.code == 0) r.readerror = readaudited(stem, r.mesh);
  return r;
}

struct samplecase {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  bool constrained;  // the constrained Delaunay verdict is required
  std::function<std::string(const auditedmesh&)> extra;
};
void PrintTo(const samplecase& c, std::ostream* os) { *os << c.name; }

const samplecase samplecases[] = {
    {"cube", cubesample, "pCC", true, nullptr},
    {"holedbox", holedbox, "pCC", false, nullptr},
    {"tworegions", tworegions, "pACC", false,
     [](const auditedmesh& m) { return auditregions(m, 1.0, 1.0, 2.0); }},
    {"wedge", wedge, "pCC", false, nullptr},
    {"latticecube", latticecube, "pCC", true, nullptr},
    {"bumpysphere", [] { return bumpysphere(2); }, "pCC", false, nullptr},
    {"bumpysphere_nobudget", [] { return bumpysphere(2); }, "pS0CC", false, nullptr},
    {"periodiccube", periodiccube, "pCC", false, auditperiodic},
    // Segments missing from the Delaunay tetrahedralization.
    {"twistedprism", twistedprism, "pCC", false, nullptr},
    // The budget stops the break points, never segment recovery.
    {"twistedprism_nobudget", twistedprism, "pS0CC", false, nullptr},
    // A free point on a segment splits it.
    {"pointonsegment", pointonsegment, "pS0CC", false, nullptr},
    // Free points a small angle from a segment's end but off its line: the
    // segment runs past them, not through them.
    {"pointsbesidesegments", pointsbesidesegments, "pCC", false, nullptr},
    // A facet crossed by an edge between two free points.
    {"crossedfacet", crossedfacet, "pCC", false, nullptr},
    {"crossedfacet_nobudget", crossedfacet, "pS0CC", false, nullptr},
    // Without break points the facets' diagonals are rearranged.
    {"cube_nobudget", cubesample, "pS0CC", true, nullptr},
    {"latticecube_nobudget", latticecube, "pS0CC", true, nullptr},
    {"lprism", lprism, "pCC", false, nullptr},
    {"lprism_nobudget", lprism, "pS0CC", false, nullptr},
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
  if (c.constrained) { EXPECT_NE(r.printed.find(kConstrained), std::string::npos) << r.printed; }
  ASSERT_EQ(r.readerror, "");
  EXPECT_EQ(auditvolume(r.mesh, s.volume), "");
  EXPECT_EQ(auditboundary(r.mesh, s), "");
  if (c.extra) { EXPECT_EQ(c.extra(r.mesh), ""); }
}

INSTANTIATE_TEST_SUITE_P(Boundary, BoundarySamples, ::testing::ValuesIn(samplecases));

// What each step reports at -VV: the pairs and points of the perturbation,
// the recovered segments with their counters, the recovered regions and
// their cavities.
struct messagecase {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  std::vector<std::string> printed;
};
void PrintTo(const messagecase& c, std::ostream* os) { *os << c.name; }

const messagecase messagecases[] = {
    {"square_sides_split_first", cubesample, "pVV",
     {"Perturbing vertices.", "  Removing degenerate subfaces.", "    Found set (",
      "  Get subface (", "  Get seg (", "  8 break points.", "  0 protect points.",
      "  R1: 0,  R2: 0,  R3: 0.", "  The biggest cavity: 0 faces, 0 vertices", "  Enlarged 0 times"}},
    {"no_budget_no_break_point", cubesample, "pS0VV",
     {"  0 break points.", "    Recover subface ("}},
    {"exact_cocircularity_only", cubesample, "pT0VV", {"    Found set ("}},
    {"missing_segments_protected", twistedprism, "pVV",
     {"  Queuing missing segments.", "  Recover segment (", "  3 protect points.",
      "  R1: 3,  R2: 0,  R3: 0."}},
    {"budget_spent_segments_still_recovered", twistedprism, "pS0VV",
     {"  0 break points.", "  3 protect points."}},
    {"vertex_on_segment_is_its_split_point", pointonsegment, "pS0VV",
     {"  Recover segment (1, 2).", "  0 protect points."}},
    {"crossed_region_cavities", crossedfacet, "pVV",
     {"    Recover subface (", "    Delaunizing cavity (", "  The biggest cavity: 8 faces, 6 vertices"}},
};

class BoundaryMessages : public ::testing::TestWithParam<messagecase> {};

TEST_P(BoundaryMessages, EachStepReportsItsWork) {
  const messagecase& c = GetParam();
  vxtest::TempDir dir("boundary");
  samplerun r = runsample(c.make(), c.switches, dir);
  ASSERT_EQ(r.code, 0) << r.printed;
  for (const std::string& line : c.printed) {
    EXPECT_NE(r.printed.find(line), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Boundary, BoundaryMessages, ::testing::ValuesIn(messagecases));

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct badcase {
  const char* name;
  std::function<plcsample()> make;
  const char* switches;
  int code;
  std::vector<std::string> printed;
};
void PrintTo(const badcase& c, std::ostream* os) { *os << c.name; }

const badcase badcases[] = {
    {"overlapping_facets", overlappingfacets, "pCC", 1,
     {"Error:  Invalid PLC.", "  Hint:  Use -d switch"}},
    {"crossing_squares", crossingsquares, "pCC", 1, {"Error:  Invalid PLC.", "  Hint:  Use -d switch"}},
    {"duplicated_triangle", duplicatedtriangle, "pCC", 0,
     {"Warning:  Two subfaces are found duplicated at ", "  Subface of facet #6 is deleted.",
      kConsistent, kConnected}},
    // The bottom's own triangles given again: both deleted.
    {"bottom_given_twice", [] { return bottomtriangles(true); }, "pS0CC", 0,
     {"  Subface of facet #7 is deleted.", "  Subface of facet #8 is deleted.", kConsistent,
      kConnected}},
    // Triangles across the bottom's diagonal: no face holds them.
    {"bottom_crossed_by_triangles", [] { return bottomtriangles(false); }, "pS0CC", 1,
     {"Error:  Invalid PLC.", "  Hint:  Use -d switch"}},
};

class BoundaryBadPlc : public ::testing::TestWithParam<badcase> {};

TEST_P(BoundaryBadPlc, RefusedOrRepairedWithItsMessage) {
  const badcase& c = GetParam();
  vxtest::TempDir dir("boundary");
  samplerun r = runsample(c.make(), c.switches, dir);
  EXPECT_EQ(r.code, c.code) << r.printed;
  for (const std::string& line : c.printed) {
    EXPECT_NE(r.printed.find(line), std::string::npos) << line << "\n" << r.printed;
  }
  // The process lives on: the next run in it meshes a cube.
  samplerun next = runsample(cubesample(), "pQ", dir);
  EXPECT_EQ(next.code, 0) << next.printed;
  EXPECT_EQ(auditvolume(next.mesh, 1.0), "");
}

INSTANTIATE_TEST_SUITE_P(Boundary, BoundaryBadPlc, ::testing::ValuesIn(badcases));

// A rerun writes the same files byte for byte, in the same process and in
// a new one.
TEST(BoundaryRerun, RepeatsByteForByte) {
  for (const plcsample& s : {holedbox(), bumpysphere(2), periodiccube(), crossedfacet()}) {
    qembra_tests::expectrerunsrepeat(s.name, "boundary", [&](const vxtest::TempDir& dir) {
      return runsample(s, "pQ", dir).code;
    });
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS


namespace QEMBRA_NS {
namespace {

int thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (int code) {
    return code;
  }
  return 0;
}

// An internal error met while the boundary is recovered is held, not
// printed; when no crossing of the input surface explains it, the held line
// comes out with the report request, as it would have at once.
TEST(BoundaryHeldInternal, PrintedWhenNoCrossingExplainsIt) {
  qembramesh m;
  std::string line;
  ::testing::internal::CaptureStdout();
  int held = 0;
  {
    internalhold hold;
    held = thrown([&] { internalerror("Internal error in %s():  A %s.\n", "f", "fault"); });
    line = hold.end();
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(held, 2);
  EXPECT_EQ(line, "Internal error in f():  A fault.\n");
  ::testing::internal::CaptureStdout();
  const int code = thrown([&] { m.explainheldinternal(line); });
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 2);
  EXPECT_EQ(printed.rfind("Internal error in f():  A fault.\n  Please report this bug", 0), 0u)
      << printed;
}

}  // namespace
}  // namespace QEMBRA_NS
