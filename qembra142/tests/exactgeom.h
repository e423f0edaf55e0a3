// Test-only exact geometry in GMP rationals: the orientation and in-sphere
// signs of points given as doubles, the oracle the constructions are
// compared with.
#include "qembra142/qembra_ns.h"
#ifndef QEMBRA142_TESTS_EXACTGEOM_H
#define QEMBRA142_TESTS_EXACTGEOM_H

#include <gmpxx.h>

#include <array>
#include <set>
#include <vector>

namespace QEMBRA_NS {
namespace testing_mesh {

typedef std::array<double, 3> xyz;

// Sign of the orientation determinant of (a - d, b - d, c - d): positive
// when orient3d(a, b, c, d) is.
inline int orientq(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  mpq_class m[3][3];
  for (int k = 0; k < 3; k++) {
    m[0][k] = mpq_class(a[k]) - mpq_class(d[k]);
    m[1][k] = mpq_class(b[k]) - mpq_class(d[k]);
    m[2][k] = mpq_class(c[k]) - mpq_class(d[k]);
  }
  mpq_class det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                  m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                  m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return sgn(det);
}

// Positive when e lies strictly inside the sphere through a, b, c, d, zero
// on it (or when a, b, c, d are flat), negative outside.
inline int insphereq(const xyz& a, const xyz& b, const xyz& c, const xyz& d, const xyz& e) {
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
  return sgn(det) * orientq(a, b, c, d);
}

// Every quadruple of the points (positions, ascending) that spans a
// tetrahedron whose circumsphere holds no other point inside or on it: in
// general position, the Delaunay tetrahedra. O(n^5): small sets only.
inline std::set<std::array<int, 4>> emptyspheretets(const std::vector<xyz>& p) {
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

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
