// Cavity retriangulation with the cavity's own Delaunay tetrahedralization,
// where it cannot match the cavity's floor. (Crossed facets filled on both
// sides are run whole in the boundary tests.)
#include <gtest/gtest.h>

#include "qembra/predicates/predicates.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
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
// tetrahedralization of the cavity's vertices holds, and there is nothing
// behind the floor to take in: the floor fronts are flipped into the
// cavity's own mesh instead, without an enlargement, and the mesh's hull
// count, subface-link flag and message level are as they were.
TEST(CavityRetriangulation, UnmatchableFloorIsFlippedIn) {
  exactinit();
  kitemesh k;
  cavitylists c;
  formkitecavity(k, c);
  builtmesh& bm = *k.bm;
  qembramesh& m = bm.m;
  const long hull = m.hullfacecount;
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
            0)
      << printed;
  EXPECT_EQ(printed.find("Creating initial tetrahedralization."), std::string::npos);
  EXPECT_EQ(m.hullfacecount, hull);
  EXPECT_EQ(bm.b.verbose, verbose);
  EXPECT_EQ(m.checksubfaces, linkflag);
  EXPECT_EQ(m.expandcount, 0);
  EXPECT_EQ(m.maxcavfaces, c.crosssh.len() + c.negfaces.len());
  // Every floor subface is a face of a new tetrahedron.
  for (int i = 0; i < c.crosssh.len(); i++) {
    const face s = *static_cast<face*>(c.crosssh[i]);
    const point a = qembramesh::sorg(s), b = qembramesh::sdest(s), x = qembramesh::sapex(s);
    bool found = false;
    for (int j = 0; j < newtets.len() && !found; j++) {
      const qembramesh::triface t = *static_cast<qembramesh::triface*>(newtets[j]);
      if (qembramesh::isdead(t.tet)) continue;
      int hits = 0;
      for (int v = 0; v < 4; v++) {
        const point p = m.tetcorner(t.tet, v);
        hits += (p == a || p == b || p == x) ? 1 : 0;
      }
      found = hits == 3;
    }
    EXPECT_TRUE(found) << "floor subface " << i;
  }
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
