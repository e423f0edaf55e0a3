// The meshing run in its groups of steps, each on a mesh whose behaviour
// and input are attached, so that a test can run a group on a mesh it has
// built itself. The run (pipeline_run.cpp) calls them in this order.
#ifndef QEMBRA141_PIPELINE_PIPELINE_H
#define QEMBRA141_PIPELINE_PIPELINE_H

#include <ctime>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

// Throws `code`; the generator's way to end a run early.
[[noreturn]] void terminateqembra(int code);

namespace pipeline {

// The processor-time stamps of a run. A timing line gives the seconds
// between two stamps and is printed only when the run is not quiet.
class runclock {
public:
  explicit runclock(const qembrabehavior* b);
  // Takes the next stamp.
  void stamp();
  // The next stamp, then `label` with the seconds since the previous one
  // when `show` holds.
  void lap(bool show, const char* label);
  // Seconds from stamp `from` to the latest one.
  double since(int from) const;
  int latest() const { return count_ - 1; }

private:
  const qembrabehavior* b_;
  clock_t stamps_[12];
  int count_;
};

// The mesh from the points: a reconstruction of the input tetrahedra with
// -r, else the Delaunay tetrahedralization.
void construct(qembramesh& m, runclock& clock);
// The boundary: the surface mesh and the recovery of its segments and
// facets (or, with -d, the intersection test), holes, repair and the
// removal of Steiner points from the boundary.
void recoverboundary(qembramesh& m, runclock& clock);
// Added points (-i), the size map of a background mesh (-b), quality
// (-q) and smoothing. `bgm` is the background mesh with -b, else null.
void improve(qembramesh& m, qembramesh* bgm, runclock& clock);
// At -V after quality refinement: the tetrahedra left above the volume
// and radius-edge bounds, counted with what kept them.
void reportbounds(qembramesh& m);
// Unused points removed, second-order nodes made: the mesh as written.
void prepareoutput(qembramesh& m);
// The output in its fixed order, into `out` or, when it is null, into
// files named after the output name.
void writeout(qembramesh& m, qembraio* out);
// The checks that -C, -CC and -CCC ask for.
void runchecks(qembramesh& m);

}  // namespace pipeline
}  // namespace qembra_141

#endif
