// Test support for the refinement cavities: small meshes with facets and
// segments inside the volume, a full scan for marks and tetrahedra read back
// as corner positions; with them the cavity arrays of cavity_arrays.h.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_CAVITY_TESTS_CAVITY_FIXTURE_H
#define QEMBRA142_CAVITY_TESTS_CAVITY_FIXTURE_H

#include <array>
#include <set>
#include <vector>

#include "qembra/cavity/tests/cavity_arrays.h"
#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Three facets (0, 1, 2+i) around the segment 0-1, at 0, 120 and 240
// degrees in cycle order, inside a double pyramid whose hull faces are
// subfaces; the wedge between facets i and i+1 holds four tetrahedra around
// its centre 5+i. Every subface edge is a segment. Point 8, the middle of
// the segment, and point 9, inside facet 0, are in no tetrahedron.
meshinput bookvolume();

// Four tetrahedra around the edge a-b (points 0, 1), with apices c, u, e, d
// (2..5) in turning order; the triangle (a, b, c) is a facet with segments
// on its edges, the hull faces are subfaces, every hull edge a segment.
// Points 6.. are extra points in no tetrahedron.
meshinput ringvolume(const std::vector<std::array<double, 3>>& extra = {});

// The unit cube of cube5() closed by hull subfaces, its twelve edges
// segments; extra points (in no tetrahedron) follow the corners.
meshinput segmentedcube(const std::vector<std::array<double, 3>>& extra = {});

// Marked tetrahedra and subfaces of the whole mesh.
int countmarks(qembramesh& m);

// Sorted corner positions of the tetrahedra of a list of handles.
std::set<std::array<int, 4>> tetsof(builtmesh& bm, qembramesh::list* l);
std::array<int, 4> tetcorners(builtmesh& bm, qembramesh::tetrahedron t);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
