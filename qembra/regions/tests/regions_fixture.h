// Test support for the hole and region steps: a box inside a box cut out
// of a larger lattice, with a fin facet inside the inner box, counts taken
// from the carved mesh, and the check of the periodic segment groups.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_REGIONS_TESTS_REGIONS_FIXTURE_H
#define QEMBRA142_REGIONS_TESTS_REGIONS_FIXTURE_H

#include <array>
#include <map>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// The 6 x 6 x 6 lattice of points 0..5, tetrahedralized whole. Subfaces
// bound the outer box [0,4]^3 and the inner box [1,3]^3; the fin, the unit
// square x in [1,2], y = 2, z in [1,2], stands inside the inner box on its
// floor and its wall x = 1, its four sides a chain of subsegments. Outside
// the outer box lies the exterior, which no subface closes off.
meshinput nestedboxes();
// Position of lattice point (i, j, k) in nestedboxes().
int latticeid(int i, int j, int k);

// A region point with its attribute and volume bound.
struct region {
  double x, y, z, attribute, volume;
};
// The input gets these holes and regions (and mesh dimension 2 when
// `planar`) before the mesh is laid out.
void withholes(meshinput& d, const std::vector<std::array<double, 3>>& holes,
               const std::vector<region>& regions = {}, bool planar = false);

// Live tetrahedra, grouped by their region attribute slot value (without
// -A: all under 0).
std::map<double, int> tetsbyattribute(qembramesh& m, int slot);
// Live tetrahedra by their volume bound.
std::map<double, int> tetsbyvolume(qembramesh& m);
// Live points of type `kind`.
int pointsoftype(qembramesh& m, qembramesh::pointkind kind);

// Every consistency check the tests have: validate() with the subsegment
// chains, and the mesh's own checkmesh and checkshells (their output is
// swallowed); "" for a sound mesh.
std::string carvedmeshfault(qembramesh& m);

// The periodic segment groups: every record's marks are those of its two
// subsegments, its first matrix maps the first subsegment's end points
// onto the second's and its second matrix back (within 1e-9); the index
// lists every record under each of its marks, in ascending order, and
// nothing else. "" when all hold.
std::string segmentgroupfault(qembramesh& m);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
