// Test-only checks of a 1.4.1 mesh in memory: every bond symmetric (between
// tetrahedra, between tetrahedra and subfaces, around subface edges, along
// subsegments), every tetrahedron negatively oriented, the hull-face count
// right; an exact volume in rationals; and a description of the whole mesh
// by point numbers, equal for two meshes with the same elements and bonds.
#ifndef QEMBRA141_INSERTION_TESTS_MESHCHECK_H
#define QEMBRA141_INSERTION_TESTS_MESHCHECK_H

#include <gmpxx.h>

#include <set>
#include <string>

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace testing_mesh {

// What is wrong with the mesh, one line per fault; "" when nothing.
std::string checkmesh(qembramesh& m);
// Six times the volume of the live tetrahedra, summed exactly.
mpq_class exactvolume6(qembramesh& m);
// Each live tetrahedron, subface and subsegment with its corners and the
// corners of everything bonded to it.
std::set<std::string> describemesh(qembramesh& m);
long livetets(const qembramesh& m);

}  // namespace testing_mesh
}  // namespace qembra_141

#endif
