// reconstructmesh: the mesh data structure rebuilt from the tetrahedra,
// triangles and periodic groups of the input structure, step by step.
#include <cstdio>
#include <memory>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::reconstructmesh() {
  if (!behavior->quiet) std::printf("Reconstructing mesh.\n");
  // Corner indices come from files: all are checked before anything is
  // built, so that a bad one stops the run with nothing half-made.
  checkcornerindices();

  point* rawmap = nullptr;
  makeindex2pointmap(rawmap);
  std::unique_ptr<point[]> idx2point(rawmap);
  // One mark per point, indexed by input position.
  std::unique_ptr<int[]> marks(new int[pointpool->livecount + 1]());

  reconstructtetrahedra(idx2point.get());
  bondtetrahedra();
  // A background mesh of a run without boundary elements has no pools for
  // subfaces: its tetrahedra and their neighbours are all it needs.
  if (subfacepool == nullptr) return;
  if (input->trifacelist != nullptr && input->numberoftrifaces > 0) {
    inserttrianglesubfaces(idx2point.get(), marks.get());
  }
  insertboundarysubfaces();
  ringsubfaces();
  makesubsegments();
  numberfacets();
  if (haspbc) bondperiodicgroups(idx2point.get());
}

}  // namespace QEMBRA_NS
