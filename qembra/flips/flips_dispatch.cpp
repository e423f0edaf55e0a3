// The flip that removes a face, picked by its category: what every
// version's plain flipping of a queue does with a face it may flip.
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

bool qembramesh::flipbycategory(triface* t, facecategory fc, queue* flipqueue) {
  switch (fc) {
    case T23: flip23(t, flipqueue); return true;
    case T32: flip32(t, flipqueue); return true;
    case T22:
    case T44: flip22(t, flipqueue); return true;
    default: return false;
  }
}

}  // namespace QEMBRA_NS
