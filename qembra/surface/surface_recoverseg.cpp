// The recovery of one polygon edge of a facet from the vertex where it
// starts: located in the facet's triangulation, then scouted, else forced
// in by edge flips; and the walk along the edge that finds a polygon edge
// of the facet it crosses. Every version compiles it on its own mesh.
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

bool qembramesh::crossedsubsegment(const face& crossing, point s, point t, face* crossed) {
  const point q = abovepoint;
  face e = crossing;
  for (long steps = 0; steps <= subfacepool->livecount; steps++) {
    face seg;
    ssubseg(e, seg);
    if (seg.sh != dummysh) {
      *crossed = e;
      return true;
    }
    face n;
    sneighbor(e, n);
    if (n.sh == dummysh) return false;
    const point x = sorg(e), y = sdest(e);
    point z = sorg(n);
    if (z == x || z == y) z = sdest(n);
    if (z == x || z == y) z = sapex(n);
    if (z == t) return false;
    const double oz = orient3d(s, z, q, t);
    if (oz == 0.0) return false;
    // The line leaves n through the edge whose ends it separates.
    const point a = (oz < 0.0) == (orient3d(s, x, q, t) < 0.0) ? y : x;
    e = n;
    for (int k = 0; k < 3 && !((sorg(e) == a && sdest(e) == z) || (sorg(e) == z && sdest(e) == a));
         k++) {
      snextedge(e);
    }
  }
  return false;
}

}  // namespace QEMBRA_NS
