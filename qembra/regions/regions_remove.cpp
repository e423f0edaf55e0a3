// Deleting the tetrahedra marked for removal: their neighbours face the
// outside, and points no kept tetrahedron uses become orphans.
#include <cstdio>

#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

void qembramesh::removeholetets(memorypool* viri) {
  if (behavior->verbose) std::printf("  Deleting marked tetrahedra.\n");
  // Live tetrahedra at every point, by point number.
  int maxmark = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointmark(p) > maxmark) maxmark = pointmark(p);
  }
  std::vector<int> uses((size_t)maxmark + 2, 0);
  auto usesof = [&](point p) -> int* {
    int k = pointmark(p);
    return (k >= 0 && (size_t)k < uses.size()) ? &uses[(size_t)k] : nullptr;
  };
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) {
      if (int* u = usesof(tetcorner(rec, i))) ++*u;
    }
  }

  triface kepthull;  // a kept face that now lies on the hull
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    if (isdead(t.tet)) continue;  // never freed twice
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet) {
        hullfacecount--;
        continue;
      }
      // A cavity placeholder only loses its link; it is no hull face.
      tetdissolve(n);
      if (regions::meshtet(*this, n)) {
        hullfacecount++;
        if (!infected(n)) kepthull = n;
      }
    }
    for (int i = 0; i < 4; i++) {
      point p = tetcorner(t.tet, i);
      int* u = usesof(p);
      if (u == nullptr || --*u != 0) continue;
      // A point inserted in the volume goes with its tetrahedra even when
      // orphans are kept.
      if (pointtype(p) == VOLUMEPOINT || !behavior->nojettison) {
        setpointtype(p, UNUSEDPOINT);
        unusedcount++;
      }
    }
    tetrahedrondealloc(t.tet);
  }
  // dummytet's link 0 must keep naming a hull face of the mesh.
  tetrahedron start = decodeptr(dummytet[0]);
  if (start != dummytet && isdead(start)) {
    dummytet[0] = kepthull.tet != nullptr ? encode(kepthull.tet, kepthull.loc) : encode(dummytet, 0);
  }
}

}  // namespace QEMBRA_NS
