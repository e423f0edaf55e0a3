// The queue links of the subsegments and subfaces whose offender records
// are still in a pool when the refinement pools go, for any version's mesh:
// each is cleared, so that no link outlives the record it names.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_WAITINGSLOTS_H
#define QEMBRA_REFINE_WAITINGSLOTS_H

namespace QEMBRA_NS {

// The mesh lends badfacetraverse(pool) and its static shell tests
// isdeadshell, shellqueue and setshellqueue. A null pool holds nothing. The
// records left are those a Steiner limit or a stall kept from their repair:
// their elements count as queued no more.
template <class Mesh>
void clearwaitingslots(Mesh& m, typename Mesh::memorypool* pool) {
  if (pool == nullptr) return;
  pool->traversalinit();
  while (typename Mesh::badface* b = m.badfacetraverse(pool)) {
    const typename Mesh::shellface s = b->ss.sh;
    // A freed element's slots are no longer its own.
    if (s != nullptr && !Mesh::isdeadshell(s) && Mesh::shellqueue(s) == b) {
      Mesh::setshellqueue(s, nullptr);
    }
  }
}

}  // namespace QEMBRA_NS

#endif
