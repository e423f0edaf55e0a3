// The incremental construction of the tests: points enter through
// location, the duplicate test, insertion and flip passes. The result is a
// sound mesh, locally Delaunay at every interior face, and for points in
// general position the same tetrahedra as a brute-force search of empty
// spheres in exact rational arithmetic.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>

#include "qembra142/flips/tests/flips_fixture.h"
#include "qembra142/predicates/predicates.h"

namespace qembra_142 {
namespace testing_mesh {
namespace {

typedef std::array<double, 3> xyz;

int exactsign(const mpq_class& q) { return sgn(q); }

// Orientation and in-sphere determinants in rationals.
int orientq(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  mpq_class m[3][3];
  for (int k = 0; k < 3; k++) {
    m[0][k] = mpq_class(a[k]) - mpq_class(d[k]);
    m[1][k] = mpq_class(b[k]) - mpq_class(d[k]);
    m[2][k] = mpq_class(c[k]) - mpq_class(d[k]);
  }
  mpq_class det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                  m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                  m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return exactsign(det);
}

// Positive when e lies inside the sphere through a, b, c, d.
int insphereq(const xyz& a, const xyz& b, const xyz& c, const xyz& d, const xyz& e) {
  const xyz* p[4] = {&a, &b, &c, &d};
  mpq_class m[4][4];
  for (int i = 0; i < 4; i++) {
    mpq_class l = 0;
    for (int k = 0; k < 3; k++) {
      m[i][k] = mpq_class((*p[i])[k]) - mpq_class(e[k]);
      l += m[i][k] * m[i][k];
    }
    m[i][3] = l;
  }
  // Laplace expansion along the last column.
  mpq_class det = 0;
  for (int r = 0; r < 4; r++) {
    mpq_class s[3][3];
    for (int i = 0, ii = 0; i < 4; i++) {
      if (i == r) continue;
      for (int k = 0; k < 3; k++) s[ii][k] = m[i][k];
      ii++;
    }
    mpq_class minor = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
                      s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
                      s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    det += ((r % 2 == 0) ? -1 : 1) * m[r][3] * minor;
  }
  // The sign of the lifted determinant against the orientation of abcd.
  return exactsign(det) * orientq(a, b, c, d);
}

std::set<std::array<int, 4>> bruteforce(const std::vector<xyz>& p) {
  std::set<std::array<int, 4>> out;
  const int n = (int)p.size();
  for (int a = 0; a < n; a++)
    for (int b = a + 1; b < n; b++)
      for (int c = b + 1; c < n; c++)
        for (int d = c + 1; d < n; d++) {
          if (orientq(p[a], p[b], p[c], p[d]) == 0) continue;
          bool empty = true;
          for (int e = 0; e < n && empty; e++) {
            if (e == a || e == b || e == c || e == d) continue;
            if (insphereq(p[a], p[b], p[c], p[d], p[e]) >= 0) empty = false;
          }
          if (empty) out.insert({a, b, c, d});
        }
  return out;
}

TEST(Driver, FewPointsEqualTheExactEmptySphereTetrahedra) {
  exactinit();
  std::vector<xyz> pts = randompoints(16, 3);
  auto bm = delaunay(pts);
  ASSERT_EQ(validate(bm->m), "");
  EXPECT_EQ(nonlocallydelaunay(bm->m), 0);
  std::vector<xyz> all = bm->data.points;
  EXPECT_EQ(canonicalform(*bm).tets, bruteforce(all));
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
}  // namespace qembra_142
