// The warning of a subface that repeats another and is deleted, shared by
// every version's facet stages.
#ifndef QEMBRA_SURFACE_SURFACE_DUPLICATEWARNING_H
#define QEMBRA_SURFACE_SURFACE_DUPLICATEWARNING_H

#include <cstdio>

namespace qembra_duplicates {

// `kept` stays, `dropped` (of another facet, on the same corners) goes;
// nothing is said under -Q.
template <class Mesh, class Face>
void warnduplicated(const Mesh& m, const Face& kept, const Face& dropped) {
  if (m.behavior->quiet) return;
  std::printf("Warning:  Two subfaces are found duplicated at (%d, %d, %d)\n", m.pointmark(Mesh::sorg(kept)),
              m.pointmark(Mesh::sdest(kept)), m.pointmark(Mesh::sapex(kept)));
  std::printf("  Subface of facet #%d is deleted.\n", m.shellmark(dropped));
}

}  // namespace qembra_duplicates

#endif
