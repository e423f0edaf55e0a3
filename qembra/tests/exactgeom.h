// Test-only exact geometry: the orientation and in-sphere signs of points
// given as doubles (vxtest's filtered exact signs), the oracle the
// constructions are compared with.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_TESTS_EXACTGEOM_H
#define QEMBRA142_TESTS_EXACTGEOM_H

#include <gmpxx.h>

#include <array>
#include <set>
#include <vector>

#include "vxtest/exactsigns.h"

namespace QEMBRA_NS {
namespace testing_mesh {

typedef std::array<double, 3> xyz;

// Sign of the orientation determinant of (a - d, b - d, c - d): positive
// when orient3d(a, b, c, d) is.
inline int orientq(const xyz& a, const xyz& b, const xyz& c, const xyz& d) {
  return vxtest::orientsign(a.data(), b.data(), c.data(), d.data());
}

// Positive when e lies strictly inside the sphere through a, b, c, d, zero
// on it (or when a, b, c, d are flat), negative outside.
inline int insphereq(const xyz& a, const xyz& b, const xyz& c, const xyz& d, const xyz& e) {
  return vxtest::insidesphere(a.data(), b.data(), c.data(), d.data(), e.data());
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
