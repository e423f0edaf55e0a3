// The conformity check every version runs: no subsegment and no subface
// encroached by a corner of the tetrahedra around it (each version's own
// encroachment tests decide).
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

int qembramesh::checkconforming() {
  if (!behavior->quiet) std::printf("  Checking conforming Delaunay property of mesh...\n");
  int segs = 0, subs = 0;
  if (subsegpool != nullptr) {
    subsegpool->traversalinit();
    while (shellface rec = shellfacetraverse(subsegpool)) {
      face g;
      g.sh = rec;
      if (!checkseg4encroach(&g, nullptr, nullptr, false)) continue;
      g.shver = 0;  // printed from its first end point
      std::printf("  !! !! Non-conforming subsegment: (%d, %d)\n", pointmark(sorg(g)),
                  pointmark(sdest(g)));
      segs++;
    }
  }
  if (subfacepool != nullptr) {
    subfacepool->traversalinit();
    while (shellface rec = shellfacetraverse(subfacepool)) {
      face s;
      s.sh = rec;
      if (!checksub4encroach(&s, nullptr, false)) continue;
      std::printf("  !! !! Non-conforming subface: (%d, %d, %d)\n", pointmark(sorg(s)),
                  pointmark(sdest(s)), pointmark(sapex(s)));
      subs++;
    }
  }
  if (segs + subs > 0) {
    if (segs > 0) std::printf("  !! !! %d subsegments are non-conforming.\n", segs);
    if (subs > 0) std::printf("  !! !! %d subfaces are non-conforming.\n", subs);
  } else if (!behavior->quiet) {
    std::printf("  The mesh is conforming Delaunay.\n");
  }
  return segs + subs;
}

}  // namespace QEMBRA_NS
