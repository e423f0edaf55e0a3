// The quality figures the sliver rows of the whole-run benchmark print for
// a finished mesh, from either generator: the tetrahedra, how many have a
// radius-edge ratio above 1.414 and above 2, the smallest dihedral angle
// and the worst ratio. One routine counts both meshes, so that the two
// sides of a row are measured alike.
#ifndef QEMBRA142_BENCH_PLC_BENCH_TALLY_H
#define QEMBRA142_BENCH_PLC_BENCH_TALLY_H

#include <cstdio>

namespace qembra_bench {

struct slivertally {
  long tets = 0, over1414 = 0, over2 = 0;
  double mindihedral = 180.0;  // degrees
  double maxratio = 0.0;       // circumradius over shortest edge
  double meshsecs = 0.0;       // the meshing call alone
  // Counts the tetrahedron abcd.
  void add(const double* a, const double* b, const double* c, const double* d);
  // One line a child prints and the parent reads back.
  void print(FILE* to) const;
  // False when `said` holds no such line.
  bool read(const char* said);
};

}  // namespace qembra_bench

#endif
