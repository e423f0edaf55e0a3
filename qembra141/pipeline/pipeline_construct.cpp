// The first construction of a run: the input tetrahedra rebuilt (-r), or
// the Delaunay tetrahedralization of the points.
#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {
namespace pipeline {

void construct(qembramesh& m, runclock& clock) {
  if (m.behavior->reconstruct) {
    m.reconstructmesh();
    clock.lap(true, "Mesh reconstruction seconds:");
  } else {
    m.delaunizevertices();
    clock.lap(true, "Delaunay seconds:");
  }
}

}  // namespace pipeline
}  // namespace qembra_141
