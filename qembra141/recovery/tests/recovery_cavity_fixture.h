// The meshes of the recovery tests: the points prepared as the surface stage
// leaves them and their Delaunay tetrahedralization, small cavities from
// given tetrahedra (or that tetrahedralization), the cavity's boundary faces
// and vertices as the stages hand them over, and the checks that a filled
// cavity left a sound mesh behind.
#ifndef QEMBRA141_RECOVERY_TESTS_RECOVERY_CAVITY_FIXTURE_H
#define QEMBRA141_RECOVERY_TESTS_RECOVERY_CAVITY_FIXTURE_H

#include <array>
#include <set>
#include <string>
#include <vector>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

typedef std::array<int, 4> tetcorners;

// A cavity in a built mesh: its tetrahedra, its boundary faces seen from
// inside (version 0), its vertices, and the lists the routines fill.
struct cavityparts {
  explicit cavityparts(builtmesh& bm);
  ~cavityparts();
  builtmesh& bm;
  std::vector<qembramesh::tetrahedron> tets;
  qembramesh::list ceilings, points, floors, fronts, misfronts, newtets, crossed;
  qembramesh::queue flipqueue, missingqueue;
  // Takes the tetrahedra in, marked when `mark` (the cavity of a missing
  // facet is marked); the ceilings are the faces whose neighbour is not in
  // the cavity.
  void take(const std::vector<qembramesh::tetrahedron>& cavity, bool mark);
  // Keeps only the ceilings with a corner on side `side` (+1, -1) of the
  // plane through a, b, c.
  void ceilingsonside(const double* a, const double* b, const double* c, int side);
  // The tetrahedra a filled cavity replaces, given back as the caller does.
  void freereplaced();
};

// a and b on the z axis, c, d, e around it in the plane z = 0: ab crosses
// the triangle cde. Their Delaunay tetrahedralization is cdea, cdeb; the
// three tetrahedra around ab fill the same hull.
// Inline, so that the tests' tables, which copy them while the program
// starts, always find them made first.
inline const std::vector<std::array<double, 3>> bipyramid = {
    {0, 0, -2}, {0, 0, 2}, {1, 0, 0}, {-0.5, 0.875, 0}, {-0.5, -0.875, 0}};
inline const std::vector<tetcorners> aroundab = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}};
inline const std::vector<tetcorners> throughcde = {{0, 2, 3, 4}, {1, 2, 3, 4}};

// The Delaunay tetrahedralization of the built points.
void delaunize(builtmesh& bm);
// Every point a volume vertex, as the surface stage leaves points it has
// not put on a segment, and no Steiner budget (as without -S); with
// `facets` >= 0, room for that many facets' above points and flips that
// ignore the subfaces, as the construction's do. Then the Delaunay
// tetrahedralization.
void prepare(builtmesh& bm, int facets = -1);
// The live tetrahedra whose corners are one of `want` (in any order).
std::vector<qembramesh::tetrahedron> findtets(builtmesh& bm, const std::vector<tetcorners>& want);
// The live tetrahedra's corners as input positions, each sorted.
std::set<tetcorners> tetset(builtmesh& bm);
// The live tetrahedra containing point position v.
std::vector<qembramesh::tetrahedron> starof(builtmesh& bm, int v);
// The faults the mesh's own checks print (tetrahedra, and subfaces with
// their sides); "" when none.
std::string meshchecks(builtmesh& bm);
// What is left over of a cavity: placeholders, marked tetrahedra, a hull
// entry that is no live hull face; "" when nothing.
std::string leftovers(builtmesh& bm);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
