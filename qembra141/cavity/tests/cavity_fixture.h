// Test support for the cavity stage: a lattice cut by an inner facet and a
// half facet (segments where facets meet, rings of three), a whole-mesh
// audit against exact rationals; with them the cavity arrays of
// cavity_arrays.h.
#ifndef QEMBRA141_CAVITY_TESTS_CAVITY_FIXTURE_H
#define QEMBRA141_CAVITY_TESTS_CAVITY_FIXTURE_H

#include <gmpxx.h>

#include <string>
#include <vector>

#include "qembra/cavity/tests/cavity_arrays.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

// The 3 x 3 x 3 lattice (side 2) with subfaces on the hull, on the plane
// z = 1 and on the plane x = 1 above it; every line where two facets meet
// is a segment (a chain of two subsegments), so the lines (0, y, 1) and
// (1, y, 1) carry rings of three subfaces.
meshinput partitionedlattice();

// Links every subsegment's ring in the order of the angles about it, as
// the surface stage leaves them (the builder links in input order).
void orderrings(builtmesh& bm);

// Every fault of the mesh as one line each: a bond that is not mutual, a
// tetrahedron that is not negatively oriented, a subface whose tetrahedra
// or neighbours do not hold its triangle or edges, a subsegment not on its
// subfaces' edge, a marked element, a hull count that differs. Empty when
// sound. `volume` gets the exact total volume of the tetrahedra.
std::string audit(qembramesh& m, mpq_class* volume);

// Faces between two tetrahedra without a subface whose neighbour's far
// corner lies strictly inside the tetrahedron's circumsphere (exactly).
int nondelaunayfaces(qembramesh& m);

// The live points, tetrahedra, subfaces and subsegments.
std::vector<qembramesh::point> livepoints(qembramesh& m);
std::vector<qembramesh::tetrahedron> livetets(qembramesh& m);
std::vector<qembramesh::shellface> liveshells(qembramesh& m, qembramesh::memorypool* pool);

// Exact area of a triangle in a plane of constant coordinate `axis`.
mpq_class planararea(const double* a, const double* b, const double* c, int axis);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
