// How the incremental construction types its points, and the
// copying of a tetrahedron's element fields into a new one.
#ifndef QEMBRA141_DELAUNAY_DELAUNAY_POINTS_H
#define QEMBRA141_DELAUNAY_DELAUNAY_POINTS_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace construction {

typedef qembramesh Q;

// A point that becomes a vertex while still unused is a volume vertex.
inline void markvertex(Q& m, Q::point p) {
  if (m.pointtype(p) == Q::UNUSED_POINT) m.setpointtype(p, Q::VOLUME_VERTEX);
}

// A point that is not inserted because it coincides with `kept`; the link
// to it exists only where points carry links (-p or -r).
inline void markduplicate(Q& m, Q::point p, Q::point kept) {
  m.setpointtype(p, Q::DUPLICATE_POINT);
  if (m.behavior->plcinput || m.behavior->reconstruct) m.setpoint2ppt(p, kept);
}

// A new tetrahedron (p0, p1, p2 on face 0, version 0, p3 opposite) with the
// element attributes and the volume bound of `from` when there is one.
inline Q::tetrahedron maketet(Q& m, Q::point p0, Q::point p1, Q::point p2, Q::point p3,
                              Q::tetrahedron from) {
  Q::triface t;
  m.maketetrahedron(&t);
  Q::settetcorner(t.tet, 0, p0);
  Q::settetcorner(t.tet, 1, p1);
  Q::settetcorner(t.tet, 2, p2);
  Q::settetcorner(t.tet, 3, p3);
  if (from != nullptr) {
    for (int k = m.tetattribindex; k < m.tetvolumeindex; k++) {
      Q::setslot(t.tet, k, Q::slot<double>(from, k));
    }
    if (m.behavior->regionvolume) m.setvolumebound(t.tet, m.volumebound(from));
  }
  return t.tet;
}

}  // namespace construction
}  // namespace qembra_141

#endif
