// Removal of a point inside an inner facet: both sides refilled, filled
// from relocated points, or (a side given up) every record as before.
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_constrained_fixture.h"
#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

// A kite a, b, c, d (0..3) at z = 0 with the point p (4) inside it, split
// into four subfaces at p, between the apexes e (5) above and f (6) below:
// an inner facet with a segment around it, eight tetrahedra from p.
meshinput doublepyramid() {
  meshinput d;
  d.points = {{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}, {0, 1, 0}, {0.1, 0.05, 0}, {0, 0, 1}, {0, 0, -1}};
  const std::array<int, 3> hull[8] = {{0, 1, 5}, {1, 2, 5}, {2, 3, 5}, {3, 0, 5},
                                      {0, 1, 6}, {1, 2, 6}, {2, 3, 6}, {3, 0, 6}};
  for (const auto& h : hull) {
    d.tets.push_back({h[0], h[1], h[2], 4});
    d.triangles.push_back(h);
  }
  for (int i = 0; i < 4; i++) d.triangles.push_back({i, (i + 1) % 4, 4});
  d.segments = {{0, 1, 2, 3, 0}};
  d.switches = "pQ";
  return d;
}

struct suppressrow {
  const char* name;
  int giveupfrom;  // the first constrained cavity given up (0 for none)
  bool noreloc;
  bool removed;
  long relocated;
};
void PrintTo(const suppressrow& r, std::ostream* os) { *os << r.name; }

class SteinerFacetPoint : public ::testing::TestWithParam<suppressrow> {
protected:
  void SetUp() override { exactinit(); }
};

TEST_P(SteinerFacetPoint, IsRemovedOrLeavesTheMeshAsItWas) {
  const suppressrow& row = GetParam();
  builtmesh bm(doublepyramid());
  qembramesh& m = bm.m;
  closelonesegments(m);
  int calls = 0;
  m.cavitygiveup = [&] { return row.giveupfrom > 0 && ++calls >= row.giveupfrom; };
  const std::string before = recorddump(m);
  const long hull = m.hullfacecount;
  trifacelist fronts, misfronts;
  pointlist pts;
  list conlist((int)(2 * sizeof(point)), nullptr, 8, 8);
  qembramesh::memorypool viri((int)sizeof(qembramesh::shellface), 1024,
                              WORD_POINTER, 0);
  flipqueue flipq;
  face s = subfaceat(bm, 0, 1, 4);
  bool removed = false;
  std::string printed;
  ASSERT_EQ(thrown(
                [&] {
                  removed = m.suppressfacetpoint(&s, &fronts, &misfronts, &pts, &conlist, &viri,
                                                 &flipq, row.noreloc, false);
                },
                &printed),
            0)
      << printed;
  EXPECT_EQ(removed, row.removed);
  EXPECT_EQ(m.relocatedcount, row.relocated);
  EXPECT_EQ(m.hullfacecount, hull);
  if (!row.removed) {
    EXPECT_EQ(m.unsuppcount, 1);
    EXPECT_EQ(recorddump(m), before);
    EXPECT_EQ(checkshells(m), "");
    return;
  }
  EXPECT_EQ(m.pointtype(bm.pts[4]), qembramesh::UNUSEDPOINT);
  EXPECT_EQ(checkshells(m), "");
  std::string checked;
  int faults = -1;
  thrown([&] { faults = m.checkmesh() + m.checkshells(); }, &checked);
  EXPECT_EQ(faults, 0) << checked;
  for (qembramesh::tetrahedron t : livetets(m)) {
    EXPECT_LT(qembramesh::cornerslot(t, bm.pts[4]), 0) << "a tetrahedron keeps the point";
  }
}

const suppressrow rows[] = {
    {"BothSidesRefilled", 0, false, true, 0},
    {"SecondSideGivenUp", 2, true, false, 0},
    {"FirstSideGivenUp", 1, true, false, 0},
    {"BothSidesFilledFromRelocatedPoints", 1, false, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerFacetPoint, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<suppressrow>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
