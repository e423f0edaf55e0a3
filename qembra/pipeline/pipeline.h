// The steps of one meshing run after the mesh has been constructed, apart
// from the call that builds the mesh, so that they can run on any mesh
// whose tetrahedra are in place.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_PIPELINE_PIPELINE_H
#define QEMBRA142_PIPELINE_PIPELINE_H

#include <ctime>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {
namespace pipeline {

// The process clock of one run; every line it prints is suppressed by -Q.
class runclock {
public:
  explicit runclock(const qembrabehavior* b);
  // Prints `label` with the seconds since the previous lap and starts the
  // next one.
  void lap(const char* label);
  // Starts the next lap without printing.
  void mark();
  double since(clock_t from) const;
  clock_t start() const { return start_; }
  clock_t last() const { return last_; }

private:
  const qembrabehavior* b_;
  clock_t start_;
  clock_t last_;
};

// Steps from the boundary recovery to the statistics on the constructed
// mesh m: recovery, repair, refinement, jettisoning, second order, output
// into files or `out`, checks and the report. Throws the generator's
// integers.
void finishmesh(qembramesh& m, qembraio* out, qembraio* addin, runclock& clock);

// The output steps of a run alone: which outputs run, in which order, into
// files or `out`.
void writeout(qembramesh& m, qembraio* out);

}  // namespace pipeline
}  // namespace QEMBRA_NS

#endif
