// Test support for the Steiner stage: the hole a vertex leaves in a built
// mesh (its old tetrahedra marked, the faces around it as fronts), a
// word-for-word picture of every live record to show that a change was
// given back exactly, and an exact orientation in rationals.
#ifndef QEMBRA141_STEINER_TESTS_STEINER_FIXTURE_H
#define QEMBRA141_STEINER_TESTS_STEINER_FIXTURE_H

#include <map>
#include <string>
#include <vector>

#include "qembra141/tests/meshbuilder.h"

namespace qembra_141 {
namespace testing_mesh {

typedef qembramesh Q;

// Sign of orient3d(a, b, c, d) computed in rationals.
int exactorient(const double* a, const double* b, const double* c, const double* d);

// Every live tetrahedron, subface and subsegment with all its words, and
// every live point with its coordinates and type: two pictures are equal
// when the records and their links are.
struct picture {
  std::map<const void*, std::vector<const void*>> records;
  std::map<const void*, std::vector<double>> points;
  bool operator==(const picture& o) const { return records == o.records && points == o.points; }
};
picture takepicture(Q& m);
// What differs between two pictures, for a failure message.
std::string differences(const picture& a, const picture& b);

// What the mesh's own checks (consistency of the tetrahedra, of the
// subfaces and subsegments) report as faults; "" when none.
std::string meshchecks(Q& m);

// The hole that vertex `centre` of a built mesh leaves: its tetrahedra
// (each at its face opposite the vertex, marked) and, as fronts, the faces
// across those faces (version 0), or behind a hull face a placeholder
// bonded to it and to its subface as a cavity makes one.
struct vertexhole {
  vertexhole(const meshinput& d, int centre);
  builtmesh bm;
  picture original;  // before the hole was made
  long basetets;     // tetrahedra before the hole was made
  Q::point p;
  Q::list oldtets{(int)sizeof(Q::triface), nullptr};
  Q::list fronts{(int)sizeof(Q::triface), nullptr};
  Q::list newtets{(int)sizeof(Q::triface), nullptr};
  Q::list points{(int)sizeof(Q::point), nullptr};
  // Frees the old tetrahedra once the hole is filled.
  void freeold();
};

// The 3 x 3 x 3 lattice with subfaces on the hull (-p).
meshinput hulllattice();

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
