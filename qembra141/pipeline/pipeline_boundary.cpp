// The boundary steps of a run: the surface mesh and the recovery of its
// segments and facets in the volume (or the intersection test of -d),
// holes, repair and the removal of Steiner points from the boundary. Each
// step takes its stamp whether it runs or not.
#include "qembra141/pipeline/pipeline.h"

#include <cstdio>

namespace qembra_141 {
namespace pipeline {

void recoverboundary(qembramesh& m, runclock& clock) {
  const qembrabehavior* b = m.behavior;
  const bool surface = b->withshells && !b->reconstruct;
  if (surface) {
    m.facetsholdinnerpoints = true;
    m.surfacesegcount = m.meshsurface();
    if (b->diagnose) {
      m.detectinterfaces();
    } else {
      m.refusecrossingfacets();
      // Facets that only touch or overlap in one plane pass the refusal
      // above and may break the recovery anywhere: the user is told which
      // facets meet rather than asked to report a bug.
      m.holdinginternal([&] {
        m.incrperturbvertices(b->coplanartol);
        m.delaunizesegments();
        m.constrainedfacets();
      });
    }
  }
  clock.lap(surface, b->diagnose ? "Intersection seconds:" : "Segment and facet seconds:");

  const bool holes = b->plcinput && !b->diagnose;
  // Without facets nothing bounds a volume and every tetrahedron goes:
  // the user learns why the result is empty.
  if (holes && (m.subfacepool == nullptr || m.subfacepool->livecount == 0) && !b->quiet) {
    std::printf("Warning:  The input has points but no facets: nothing bounds a volume, the mesh is empty.\n");
  }
  if (holes) m.carveholesorrefuse();
  clock.lap(holes, "Hole seconds:");

  const bool repair = (b->plcinput || b->reconstruct) && !b->diagnose;
  if (repair) m.repairmesh();
  clock.lap(repair, "Repair seconds:");

  const bool steiners = b->plcinput && b->noboundarysplit && !b->diagnose;
  if (steiners) m.removesteiners();
  clock.lap(steiners, "Steiner removal seconds:");
}

}  // namespace pipeline
}  // namespace qembra_141
