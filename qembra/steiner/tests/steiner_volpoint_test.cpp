// Removal of a volume point: its star refilled (at once or after flips),
// the point collapsed onto a star vertex when the cavity is given up, or,
// when neither works, every record as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

enum outcome { REFILLED, COLLAPSED, KEPT };

struct volrow {
  const char* name;
  starinput star;
  bool giveup;    // every constrained cavity given up
  bool ownlists;  // called without lists
  outcome result;
  // With region bounds (-a), every star tetrahedron gets its own bound:
  // the new tetrahedra all copy one, the start tetrahedron's where the
  // version says so.
  bool bounds = false;
};
void PrintTo(const volrow& r, std::ostream* os) { *os << r.name; }

class SteinerVolumePoint : public ::testing::TestWithParam<volrow> {
protected:
  void SetUp() override { exactinit(); }
};

// A handle of a star tetrahedron whose origin is p.
triface fromorigin(const starmesh& s) {
  triface h = s.star[0];
  for (h.loc = 0; h.loc < 4; h.loc++) {
    for (h.ver = 0; h.ver < 6; h.ver++) {
      if (qembramesh::org(h) == s.p) return h;
    }
  }
  return s.star[0];
}

TEST_P(SteinerVolumePoint, IsRemovedOrLeavesTheMeshAsItWas) {
  const volrow& row = GetParam();
  starmesh s(row.star, row.bounds ? "paQ" : "pQ");
  qembramesh& m = s.bm->m;
  for (size_t i = 0; row.bounds && i < s.star.size(); i++) {
    m.setvolumebound(s.star[i].tet, 1.0 + (double)i);
  }
  m.setpointtype(s.p, qembramesh::VOLUMEPOINT);
  s.vertices.clear();  // a removal gathers the star's vertices itself
  m.cavitygiveup = [&] { return row.giveup; };
  const std::string before = recorddump(m);
  const long hull = m.hullfacecount, subfaces = m.subfacepool->livecount;
  triface h = fromorigin(s);
  bool removed = false;
  std::string printed;
  ASSERT_EQ(thrown(
                [&] {
                  removed = row.ownlists ? m.suppressvolpoint(&h, nullptr, nullptr, nullptr,
                                                              nullptr, false)
                                         : m.suppressvolpoint(&h, &s.fronts, &s.misfronts,
                                                              &s.vertices, &s.flipq, false);
                },
                &printed),
            0)
      << printed;
  EXPECT_EQ(removed, row.result != KEPT);
  EXPECT_EQ(m.collapsecount, row.result == COLLAPSED ? 1 : 0);
  EXPECT_EQ(m.suppvolcount, removed ? 1 : 0);
  EXPECT_EQ(m.unusedcount, removed ? 1 : 0);
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(m.subfacepool->livecount, subfaces);
  if (!row.ownlists) {
    EXPECT_EQ(s.fronts.len() + s.misfronts.len() + s.vertices.len(), 0) << "lists emptied";
  }
  if (!removed) {
    EXPECT_EQ(recorddump(m), before);
    EXPECT_EQ(m.pointtype(s.p), qembramesh::VOLUMEPOINT);
    return;
  }
  EXPECT_EQ(m.pointtype(s.p), qembramesh::UNUSEDPOINT);
  EXPECT_EQ(checkshells(m), "");
  std::string checked;
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &checked);
  EXPECT_EQ(faults, 0) << checked;
  for (qembramesh::tetrahedron t : livetets(m)) {
    EXPECT_LT(qembramesh::cornerslot(t, s.p), 0) << "a tetrahedron keeps the point";
  }
  if (row.bounds) {
    const double startbound = 1.0 + (double)(std::find_if(s.star.begin(), s.star.end(),
                                                          [&](const triface& t) {
                                                            return t.tet == h.tet;
                                                          }) -
                                             s.star.begin());
    for (qembramesh::tetrahedron t : livetets(m)) {
      EXPECT_EQ(m.volumebound(t) == startbound, version::kVolPointCopiesFromStart)
          << m.volumebound(t) << " against the start's " << startbound;
    }
  }
}

const volrow rows[] = {
    {"SplitTetrahedronRefilled", splittetrahedron(), false, false, REFILLED},
    {"SplitTetrahedronRefilledWithOwnLists", splittetrahedron(), false, true, REFILLED},
    {"KitePyramidRefilledAfterFlips", kitepyramid(), false, false, REFILLED},
    {"SplitTetrahedronCollapsed", splittetrahedron(), true, false, COLLAPSED},
    {"KitePyramidCollapsed", kitepyramid(), true, true, COLLAPSED},
    {"TwistedPrismKept", twistedstar(), false, false, KEPT},
    {"SplitTetrahedronRefilledWithBounds", splittetrahedron(), false, false, REFILLED, true},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerVolumePoint, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<volrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
