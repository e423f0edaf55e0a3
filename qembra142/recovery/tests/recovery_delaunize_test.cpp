// Cavity retriangulation with the cavity's own Delaunay tetrahedralization,
// where it cannot match the cavity's floor. (Crossed facets filled on both
// sides are run whole in the boundary tests.)
#include <gtest/gtest.h>

#include "qembra142/predicates/predicates.h"
#include "qembra142/recovery/tests/recovery_fixture.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

// The floor subfaces turned to face the side of x.
void facefloor(list& floor, point x) {
  for (int i = 0; i < floor.len(); i++) {
    face* s = static_cast<face*>(floor[i]);
    if (orient3d(qembramesh::sorg(*s), qembramesh::sdest(*s), qembramesh::sapex(*s), x) > 0.0) {
      qembramesh::sreverse(*s);
    }
  }
}

// The kite's floor uses its long diagonal, which no Delaunay
// tetrahedralization of the cavity's vertices holds: the floor fronts stay
// missing with nothing behind them to take in. That is an internal error
// of the enlargement (thrown, not an abort, and no endless enlarging), and
// the mesh's hull entry, hull count, subface-link flag and message level
// are as they were.
TEST(CavityRetriangulation, UnmatchableFloorIsAnInternalError) {
  exactinit();
  kitemesh k;
  cavitylists c;
  formkitecavity(k, c);
  builtmesh& bm = *k.bm;
  qembramesh& m = bm.m;
  const long hull = m.hullfacecount;
  double* const entry = m.dummytet[0];
  const int verbose = bm.b.verbose;
  const int linkflag = m.checksubfaces;
  trifacelist fronts, misfronts, newtets;
  flipqueue flipq;
  facefloor(c.crosssh, *static_cast<point*>(c.negpts[0]));
  std::string printed;
  EXPECT_EQ(thrown(
                [&] {
                  m.delaunizecavity(&c.crosssh, &c.negfaces, &c.negpts, &c.horiz, &fronts,
                                    &misfronts, &newtets, &c.crosstets, &c.missingq, &flipq);
                },
                &printed),
            2);
  EXPECT_NE(printed.find("Internal error in expandcavity():  2 missing fronts are left over."),
            std::string::npos)
      << printed;
  EXPECT_EQ(printed.find("Creating initial tetrahedralization."), std::string::npos);
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(m.dummytet[0], entry);
  EXPECT_EQ(bm.b.verbose, verbose);
  EXPECT_EQ(m.checksubfaces, linkflag);
  EXPECT_EQ(m.expandcount, 1);
  EXPECT_EQ(m.maxcavfaces, c.crosssh.len() + c.negfaces.len());
}

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_142
