// Sample PLCs for whole runs: a cube, a box with a cubic hole, a box cut in
// two regions, a sharp wedge, a lattice cube of cospherical points, a bumpy
// sphere, a cube whose top and bottom form a periodic pair, a regular
// tetrahedron and a flat one; each with what a mesh of it must hold (its
// volume, its regions).
#include "qembra142/qembra_ns.h"
#ifndef QEMBRA142_TESTS_PLCSAMPLES_H
#define QEMBRA142_TESTS_PLCSAMPLES_H

#include <array>
#include <string>
#include <vector>

#include "qembra142/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

struct plcsample {
  std::string name;
  plcinput plc;
  std::vector<std::array<double, 3>> holes;
  // x, y, z, attribute, volume bound
  std::vector<std::array<double, 5>> regions;
  // Facet markers of a periodic pair; the partner lies one unit up in z.
  std::vector<std::array<int, 2>> zperiodic;
  double volume = 0.0;
};

// Fills an initialised structure with the sample.
void fillsample(qembraio& in, const plcsample& s);

plcsample cubesample();
// [0, 3]^3 with the unit cube [1, 2]^3 taken out.
plcsample holedbox();
// [0, 2] x [0, 1]^2 cut by the facet x = 1; attributes 1 (x < 1) and 2.
plcsample tworegions();
// A prism of height 1 over the triangle with angles 30, 75 and 75 degrees.
plcsample wedge();
// The regular tetrahedron (1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1):
// nothing in it is encroached or bad.
plcsample regulartet();
// The tetrahedron (0, 0, 0), (1, 1, 0), (1, 0, h), (0, 1, h): flat for a
// small h, its dihedral angles at the edges 1-2 and 3-4 near 180 degrees.
plcsample sliver(double h);
// [0, 2]^3 with all 27 lattice points; each side one facet of four unit
// squares; the centre a free point.
plcsample latticecube();
// An icosahedron refined `levels` times (20 * 4^levels triangles) with
// radius 1 + 0.2 sin 4x sin 4y sin 4z.
plcsample bumpysphere(int levels);
// A prism of height 1 over an L whose reflex corner is shallow, so that
// Delaunay edges cross its sides.
plcsample lprism();
// A triangular prism whose top is turned by 30 degrees, its sides folded:
// no tetrahedralization of its six corners holds its facets.
plcsample twistedprism();
// The unit cube with a square facet inside at z = 0.5 and two free points
// close below and above it, so that a Delaunay edge crosses the facet.
plcsample crossedfacet();
// The unit cube with a free point in the middle of its edge from point 1
// to point 2.
plcsample pointonsegment();
// The unit cube whose bottom (marker 1) and top (marker 2) are a periodic
// pair.
plcsample periodiccube();
// A prism of height 2 over the regular hexagon of radius 1, cut by the
// hexagon at z = 1 into regions with attributes 1 (below) and 2; the
// cut's six cocircular corners get a Steiner point inside it.
plcsample hexregions();

// Writes the sample as `stem`.node and `stem`.poly; false when a file
// cannot be written.
bool writesample(const plcsample& s, const std::string& stem);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
