// The points no tetrahedron uses and the duplicates, removed before the
// output numbers the rest consecutively from the input's first number.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::jettisonnodes() {
  if (!behavior->quiet) std::printf("Jettisoning redundants points.\n");
  const int inputcount = input->numberofpoints;
  int* markers = input->pointmarkerlist;
  int removed = 0, i = 0, j = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    const int kind = pointtype(p);
    if (kind == UNUSEDPOINT || kind == DUPLICATEPOINT) {
      pointdealloc(p);
      removed++;
    } else {
      setpointmark(p, input->firstnumber + j);
      if (i < inputcount && markers != nullptr) markers[j] = markers[i];
      j++;
    }
    i++;
    if (i == inputcount) {
      input->numberofpoints = inputcount - removed;
      jettisoncount = removed;
    }
  }
  if (behavior->verbose) {
    std::printf("  %ld duplicated vertices have been removed.\n", (long)duplicatecount);
    std::printf("  %ld unused vertices have been removed.\n", (long)unusedcount);
  }
  duplicatecount = 0;
  unusedcount = 0;
  // Points added later are appended, so the numbering stays consecutive.
  pointpool->deadstack = nullptr;
}

}  // namespace QEMBRA_NS
