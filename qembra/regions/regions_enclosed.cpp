// The removal of the outside and the holes as a run does it: facets that
// enclose no volume leave no mesh, and the run fails rather than hand back
// an empty one.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::carveholesorrefuse() {
  const long tets = tetpool->livecount;
  sawopenface = false;
  // An open facet is freed by the carving, so the facets are counted first.
  const long subfaces = subfacepool != nullptr ? subfacepool->livecount : 0;
  carveholes();
  if (tetpool->livecount > 0 || tets == 0 || subfaces == 0) return;
  // A flat input (its tetrahedra stand on an added point) keeps its facets
  // and has no volume to mesh.
  if (input->mesh_dim == 2) return;
  // Hole points may have taken what the facets enclose; the line says so.
  const char* where = input->numberofholes > 0 ? " outside the holes" : "";
  if (unifiedcount > 0) {
    std::printf(
        "Error:  The facets enclose no volume%s once %ld points nearer a vertex than the "
        "tolerance were unified with it (-T%g times the bounding box diagonal); a smaller -T "
        "keeps them apart.\n",
        where, unifiedcount, pointtolerance());
    throw 1;
  }
  std::printf("Error:  The facets enclose no volume%s: hole carving removed every tetrahedron.\n",
              where);
  // Without holes, a face with space removed on both sides is where the
  // surface lets the outside in.
  if (sawopenface && input->numberofholes == 0) {
    const int* c = openfacecorners;
    std::printf("  The surface is open at the face (%d, %d, %d): no facet closes it off there.\n",
                c[0], c[1], c[2]);
  }
  throw 1;
}

}  // namespace QEMBRA_NS
