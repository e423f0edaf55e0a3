// The optimisation driver: what each mode prints, a mesh without bad
// tetrahedra left alone, records that keep failing ending the removal
// phase, the sliver pool gone afterwards, and the near-flat tetrahedron of
// a reconstructed mesh given up and written as it was read.
#include <gtest/gtest.h>

#include <cmath>

#include "qembra/optimise/tests/optimise_fixture.h"
#include "qembra/predicates/predicates.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct drivercase {
  const char* name;
  std::function<meshinput()> input;
  bool optimise;
  const char* printed;
  long tets;
};
void PrintTo(const drivercase& c, std::ostream* os) { *os << c.name; }

meshinput withswitches(meshinput d, const char* switches) {
  d.switches = switches;
  return d;
}

const drivercase drivercases[] = {
    {"repair_of_a_sound_mesh", [] { return withswitches(cube5(), "V"); }, false,
     "Repairing mesh.\n", 5},
    {"optimisation_of_a_sound_mesh", [] { return withswitches(cube5(), "V"); }, true,
     "Optimizing mesh.\n", 5},
    {"quiet", [] { return withswitches(cube5(), "Q"); }, true, "", 5},
    {"sliver_ring_flipped",
     [] { return withswitches(ringmesh({0, 170, 265}, 1, 1), "pV"); }, true,
     "Optimizing mesh.\n  1 edges are flipped.\n", 2},
    // Every record of the seven-ring fails; the phase ends after one walk
    // and the records go on to the passes (none with -s2). There the
    // ring's segment is split, then a sliver at the new point is split at
    // its centroid.
    {"records_that_fail_go_to_the_passes",
     [] { return withswitches(ringmesh({0, 170, 210, 240, 270, 300, 330}, 1, 1), "pV"); },
     true, "Optimizing mesh.\n  2 passes.\n  2 points are inserted (0 on segment).\n", 16},
    {"no_passes_with_s2",
     [] { return withswitches(ringmesh({0, 170, 210, 240, 270, 300, 330}, 1, 1), "pVs2"); },
     true, "Optimizing mesh.\n", 7},
    {"no_passes_in_repair_mode",
     [] { return withswitches(ringmesh({0, 170, 210, 240, 270, 300, 330}, 1, 1), "pV"); },
     false, "Repairing mesh.\n", 7},
};

class OptimiseDriverTest : public ::testing::TestWithParam<drivercase> {};

TEST_P(OptimiseDriverTest, ModesAndMessages) {
  const drivercase& c = GetParam();
  exactinit();
  builtmesh bm(c.input());
  std::string out;
  ASSERT_EQ(thrown([&] { bm.m.optimizemesh(c.optimise); }, &out), 0) << out;
  EXPECT_EQ(out, c.printed);
  EXPECT_EQ(bm.m.tetpool->livecount, c.tets);
  EXPECT_EQ(bm.m.badtetpool, nullptr);
  expectconsistent(bm.m);
  if (c.optimise && !bm.b.quiet) {
    EXPECT_EQ(bm.m.cosmaxdihed, std::cos(bm.b.maxdihedral * M_PI / 180.0));
  }
}

INSTANTIATE_TEST_SUITE_P(Optimise, OptimiseDriverTest, ::testing::ValuesIn(drivercases));

// The angle above which the passes work on a sliver: the third -q value
// plus 5 degrees, but not below 170 degrees.
TEST(OptimiseDriver, BoundAngle) {
  const double rows[][2] = {{165, 170}, {170, 175}, {160, 170}, {175, 180}};
  for (const auto& r : rows) {
    EXPECT_NEAR(qembramesh::sliverboundangle(r[0]) * 180 / M_PI, r[1], 1e-9) << r[0];
  }
  EXPECT_TRUE(std::isnan(qembramesh::sliverboundangle(NAN)));
}

// The near-flat single tetrahedron: its two nearly coplanar faces form one
// facet, so it is ill; neither peeling nor a flip can remove it, and the
// run writes it as it was read.
TEST(OptimiseRepairRun, NearFlatTetrahedronGivenUp) {
  exactinit();
  vxtest::TempDir dir("optimise");
  dir.write("in.node", "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 0 1 0\n3 1 1 1e-12\n");
  dir.write("in.ele", "1 4 0\n0 0 1 2 3\n");
  qembraio in;
  in.initialize();
  ASSERT_TRUE(in.load_tetmesh(dir.file("in").c_str()));
  std::string printed;
  ASSERT_EQ(wholerun("rVC", &in, dir.file("out"), nullptr, &printed), 0) << printed;
  EXPECT_NE(printed.find("Repairing mesh.\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("peeled"), std::string::npos) << printed;
  EXPECT_NE(printed.find("  In my studied opinion, the mesh appears to be consistent.\n"),
            std::string::npos)
      << printed;
  EXPECT_EQ(vxtest::read_file(dir.file("out.ele")).substr(0, 6), "1  4  ");
  EXPECT_NE(vxtest::read_file(dir.file("out.ele")).find("0       0     1     2     3"),
            std::string::npos)
      << vxtest::read_file(dir.file("out.ele"));
  in.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
