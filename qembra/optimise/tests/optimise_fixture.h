// Test meshes and views of the optimisation: a ring of tetrahedra around
// one edge, a sliver record at a chosen edge, the largest dihedral angle of
// a mesh, a dump of every live record for before/after comparisons, the
// sliver pool of a test and the consistency checks.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_OPTIMISE_TESTS_OPTIMISE_FIXTURE_H
#define QEMBRA142_OPTIMISE_TESTS_OPTIMISE_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "qembra/tests/meshbuilder.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Tetrahedra around the edge from a = (0, 0, -below) (point 0) to
// b = (0, 0, above) (point 1) through ring points on the unit circle at the
// given angles (points 2, 3, ...); the hull triangles become subfaces, the
// ring's edges one segment.
meshinput ringmesh(const std::vector<double>& degrees, double below, double above);

// The dihedral angle in degrees at the edge p-q between the planes through
// r and s, from plain vector arithmetic.
double dihedralangle(const double* p, const double* q, const double* r, const double* s);
// The largest dihedral angle (degrees) of the live tetrahedra.
double largestdihedral(qembramesh& m);

// A sliver record at the edge p-q (point positions) of the tetrahedron that
// holds p, q and r; its key is the cosine of the dihedral angle there.
qembramesh::badface sliverat(builtmesh& bm, int p, int q, int r);

// Every live tetrahedron, subface and subsegment printed in pool order,
// and the live counts of the three pools.
std::string livedump(qembramesh& m);

// The mesh's bad-tetrahedron slot holds a sliver pool while a test runs.
struct sliverpool {
  qembramesh& m;
  std::unique_ptr<qembramesh::memorypool> pool;
  explicit sliverpool(qembramesh& mesh);
  ~sliverpool();
  sliverpool(const sliverpool&) = delete;
  sliverpool& operator=(const sliverpool&) = delete;
  std::vector<qembramesh::badface*> records();
};

// The consistency checks print nothing but their verdicts; 0 faults each.
void expectconsistent(qembramesh& m);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
