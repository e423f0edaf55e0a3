// The lines the hole and region stage prints as it starts and as the
// regions' attributes and volume bounds begin to spread.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::saycarving() const {
  std::printf("Removing unwanted tetrahedra.\n");
  if (behavior->verbose && input->numberofholes > 0) {
    std::printf("  Marking holes for elimination.\n");
  }
}

void qembramesh::sayspreading() const {
  if (behavior->regionattributes && behavior->regionvolume) {
    std::printf("Spreading regional attributes and volume constraints.\n");
  } else if (behavior->regionattributes) {
    std::printf("Spreading regional attributes.\n");
  } else {
    std::printf("Spreading regional volume constraints.\n");
  }
}

}  // namespace QEMBRA_NS
