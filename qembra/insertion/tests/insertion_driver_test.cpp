// The incremental construction of the tests: points enter through
// location, the duplicate test, insertion and flip passes. The result is a
// sound mesh, locally Delaunay at every interior face, and for points in
// general position the same tetrahedra as a brute-force search of empty
// spheres in exact rational arithmetic.
#include <gtest/gtest.h>

#include <random>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/predicates/predicates.h"
#include "qembra/tests/exactgeom.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

TEST(Driver, FewPointsEqualTheExactEmptySphereTetrahedra) {
  exactinit();
  std::vector<xyz> pts = randompoints(16, 3);
  auto bm = delaunay(pts);
  ASSERT_EQ(validate(bm->m), "");
  EXPECT_EQ(nonlocallydelaunay(bm->m), 0);
  std::vector<xyz> all = bm->data.points;
  EXPECT_EQ(canonicalform(*bm).tets, emptyspheretets(all));
}

TEST(Driver, TwoThousandRandomPoints) {
  exactinit();
  auto bm = delaunay(randompoints(2000, 5));
  qembramesh& m = bm->m;
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(nonlocallydelaunay(m), 0);
  EXPECT_EQ(m.duplicatecount, 0);
  // Every point became a vertex.
  std::set<qembramesh::point> used;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) used.insert(t + 4, t + 8);
  EXPECT_EQ(used.size(), bm->pts.size());
  EXPECT_GT(m.flip23s + m.flip32s, 0);
}

TEST(Driver, CosphericalLattice) {
  exactinit();
  std::vector<xyz> pts;
  for (int k = 0; k < 6; k++)
    for (int j = 0; j < 6; j++)
      for (int i = 0; i < 6; i++) pts.push_back({i * 0.125, j * 0.125, k * 0.125});
  auto bm = delaunay(pts);
  qembramesh& m = bm->m;
  EXPECT_EQ(validate(m), "");
  EXPECT_EQ(nonlocallydelaunay(m), 0);
  std::set<qembramesh::point> used;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) used.insert(t + 4, t + 8);
  EXPECT_EQ(used.size(), bm->pts.size());
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
