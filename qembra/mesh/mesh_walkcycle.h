// The watch over a walk that steps from one mesh element to the next by a
// rule of its position alone: once a position comes back the walk would go
// round for ever.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_MESH_MESH_WALKCYCLE_H
#define QEMBRA_MESH_MESH_WALKCYCLE_H

namespace QEMBRA_NS {

// A position is kept at steps 1, 2, 4, 8, ...; a cycle of any length comes
// back to the kept one before the walk is twice as long as its start and
// its cycle together, and the watch holds two words.
class walkcycle {
public:
  // Whether the walk stands where it stood at the kept step; the position
  // is an element and its version.
  bool returned(const void* element, int version) {
    if (element == kept && version == keptversion) return true;
    if (++steps == span) {
      kept = element;
      keptversion = version;
      steps = 0;
      span *= 2;
    }
    return false;
  }

private:
  const void* kept = nullptr;
  int keptversion = -1;
  long steps = 0;
  long span = 1;
};

}  // namespace QEMBRA_NS

#endif
