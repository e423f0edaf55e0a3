// The recovery of one polygon edge of a facet from the vertex where it
// starts: located in the facet's triangulation, then scouted, else forced
// in by edge flips. Every version compiles it on its own mesh.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::recoversegment(point tstart, point tend, queue* flipqueue) {
  if (behavior->verbose > 2) {
    std::printf("    Insert seg (%d, %d).\n", pointmark(tstart), pointmark(tend));
  }
  face s = {dummysh, 0};
  if (locatesub(tstart, &s, 0, 0.0) != ONVERTEX || sorg(s) != tstart) {
    // The facet's subfaces: the first with tstart as a corner.
    list subs(sizeof(face), nullptr, 256, 128);
    retrievenewsubs(&subs, false);
    s.sh = nullptr;
    for (int i = 0; i < subs.len() && s.sh == nullptr; i++) {
      face f = *static_cast<face*>(subs[i]);
      if (findorg(&f, tstart)) s = f;
    }
    if (s.sh == nullptr) {
      internalerror("Internal error in recoversegment():  Vertex location failed.\n");
    }
  }
  if (scoutsegmentsub(&s, tend)) return;
  constrainededge(&s, tend, flipqueue);
  flipsub(flipqueue);
}

}  // namespace QEMBRA_NS
