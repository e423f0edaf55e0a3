// Test support for refilling the star of a point: small stars built as a
// mesh of tetrahedra from the point to each boundary face (hull subfaces on
// those faces), their cavity lists, and the constrained fill of the star.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_RECOVERY_TESTS_RECOVERY_CONSTRAINED_FIXTURE_H
#define QEMBRA142_RECOVERY_TESTS_RECOVERY_CONSTRAINED_FIXTURE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qembra/flips/tests/flips_fixture.h"
#include "qembra/recovery/tests/recovery_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// The boundary of a star-shaped polyhedron and the point inside it (the
// last point); faces are positions.
struct starinput {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> faces;
};

// A tetrahedron split at an inner point.
starinput splittetrahedron();
// A pyramid over a kite split along its long diagonal, which the Delaunay
// mesh of the five corners does not hold.
starinput kitepyramid();
// A twisted triangular prism with its side quadrilaterals split along the
// reflex diagonals: no tetrahedra fill it without a further point.
starinput twistedstar();

// The printout of every live tetrahedron (printtet at face 0, version 0)
// and every live subface (printsh) in pool order, with the live counts of
// the pools: equal dumps mean an unchanged mesh.
std::string recorddump(qembramesh& m);

struct starmesh {
  std::unique_ptr<builtmesh> bm;
  qembramesh::point p;
  std::vector<qembramesh::triface> star;  // each at its face opposite p
  facelist floor;
  trifacelist ceiling, fronts, misfronts, newtets;
  pointlist vertices;
  flipqueue flipq;
  starmesh(const starinput& in, const std::string& switches);
  // constrainedcavity on the star's faces as the ceiling.
  bool fill();
  // Frees the star's tetrahedra (what a removal does once it succeeded).
  void freestar();
};

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
