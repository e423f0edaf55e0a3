// The checks a run makes of its finished mesh, graded by -C, -CC and -CCC.
#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {
namespace pipeline {

void runchecks(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  if (b->checklevel < 1) return;
  m.checkmesh();
  if (m.respectsubfaces) m.checkshells();
  if (b->checklevel >= 2) m.checkdelaunay(0.0, nullptr);
  if (b->checklevel >= 3 && (b->quality || b->reconstruct)) m.checkconforming();
}

}  // namespace pipeline
}  // namespace qembra_141
