// Small volume configurations of the flip tests, in exact coordinates.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_FLIPS_TESTS_FLIPS_CONFIGS_H
#define QEMBRA142_FLIPS_TESTS_FLIPS_CONFIGS_H

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Two tetrahedra abcd and abce sharing abc (positions 0..4 = a..e); de
// crosses the interior of abc unless `e` is moved.
inline meshinput twotets(double ex = 0.5, double ey = 0.5) {
  meshinput d;
  d.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, 1}, {ex, ey, -1}};
  d.tets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
  return d;
}

// The square pyramid split along ab (a, b, c, d, e = 0..4); with `mirror`
// also its mirror image below (f = 5): four tetrahedra around ab.
inline meshinput pyramid(bool mirror) {
  meshinput d;
  d.points = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0.5, 1}};
  d.tets = {{0, 1, 2, 4}, {1, 0, 3, 4}};
  if (mirror) {
    d.points.push_back({0.5, 0.5, -1});
    d.tets.push_back({1, 0, 2, 5});
    d.tets.push_back({0, 1, 3, 5});
  }
  return d;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
