// The constrained cavity: the star of a point refilled without the point,
// matched at once, after flips that bring its missing faces in, or given up
// with every new record back in the pools.
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

struct cavityrow {
  const char* name;
  starinput star;
  bool filled;
  size_t newtets;       // tetrahedra left in the filled cavity
  const char* printed;  // with -VV
};
void PrintTo(const cavityrow& r, std::ostream* os) { *os << r.name; }

class ConstrainedCavity : public ::testing::TestWithParam<cavityrow> {};

TEST_P(ConstrainedCavity, FillsTheStarOrGivesItBack) {
  exactinit();
  const cavityrow& row = GetParam();
  starmesh s(row.star, "pQVV");
  qembramesh& m = s.bm->m;
  const long tetsbefore = m.tetpool->livecount;
  const long subsbefore = m.subfacepool->livecount;
  const long hull = m.hullfacecount;
  bool filled = false;
  std::string printed;
  ASSERT_EQ(thrown([&] { filled = s.fill(); }, &printed), 0) << printed;
  EXPECT_EQ(filled, row.filled);
  EXPECT_NE(printed.find(row.printed), std::string::npos) << printed;
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(m.subfacepool->livecount, subsbefore) << "auxiliary subfaces are freed";
  if (!row.filled) {
    // Every front is handed back; of the new records only the placeholders
    // beyond the hull faces are left, for the caller to free.
    EXPECT_EQ(s.fronts.len(), (int)row.star.faces.size());
    EXPECT_EQ(s.newtets.len(), 0);
    EXPECT_EQ(m.tetpool->livecount, tetsbefore + (long)row.star.faces.size());
    return;
  }
  s.freestar();
  EXPECT_EQ(livetets(m).size(), row.newtets);
  EXPECT_EQ(validate(m), "");
  std::string checked;
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &checked);
  EXPECT_EQ(faults, 0) << checked;
}

// A cavity given up, its placeholders freed and its star's marks cleared
// (what a failed removal does): every record reads as before, and the
// hull entry is a hull face of the old mesh.
TEST(ConstrainedCavityRollback, GivenUpCavityLeavesEveryRecordAsItWas) {
  exactinit();
  starmesh s(twistedstar(), "pQ");
  qembramesh& m = s.bm->m;
  const std::string before = recorddump(m);
  ASSERT_FALSE(s.fill());
  m.deallocfaketets(&s.fronts);
  for (const triface& t : s.star) qembramesh::uninfect(t);
  EXPECT_EQ(recorddump(m), before);
  EXPECT_EQ(validate(m), "");
}

const cavityrow rows[] = {
    {"SplitTetrahedronIsMatchedAtOnce", splittetrahedron(), true, 1,
     "    Constrained cavity (0 floors, 4 ceilings, 4 vertices).\n"},
    {"KiteBaseIsFlippedIn", kitepyramid(), true, 2, "    Recover face ("},
    {"TwistedPrismIsGivenUp", twistedstar(), false, 0, "    Recover face ("},
};

INSTANTIATE_TEST_SUITE_P(Rows, ConstrainedCavity, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<cavityrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
