// Location of a point along a segment: a walk over its chain of subsegments
// comparing one coordinate exactly, and the tolerance snap to their ends.
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

qembramesh::locateresult qembramesh::locateseg(point p, face* seg) {
  int dir = 1;  // the direction of the last step: 1 forwards, -1 backwards
  long steps = 0;
  for (;;) {
    seg->shver = 0;
    const point o = seg->sh[3], d = seg->sh[4];
    const double dx = std::fabs(d[0] - o[0]), dy = std::fabs(d[1] - o[1]),
                 dz = std::fabs(d[2] - o[2]);
    int axis = 2;
    if (dx > dy && dx > dz) {
      axis = 0;
    } else if (dy >= dx && dy > dz) {
      axis = 1;
    }
    const double po = o[axis], pd = d[axis], pp = p[axis];
    int step;
    if (po == pd) {
      step = dir;
    } else {
      // Position along the subsegment, measured from origin to destination.
      const double sgn = pd > po ? 1.0 : -1.0;
      const double lo = sgn * po, hi = sgn * pd, x = sgn * pp;
      if (x == lo) return ONVERTEX;
      if (x == hi) {
        seg->shver = 1;
        return ONVERTEX;
      }
      if (x > lo && x < hi) return ONEDGE;
      step = x < lo ? -1 : 1;
    }
    // Word 1 continues beyond the destination, word 2 beyond the origin.
    shellface next = decodeptr(seg->sh[step > 0 ? 1 : 2]);
    if (next == dummysh || next == nullptr) return OUTSIDE;
    seg->sh = next;
    dir = step;
    walkguard(steps, subsegpool->livecount + 1, "locateseg");
  }
}

qembramesh::locateresult qembramesh::adjustlocateseg(point p, face* seg, locateresult precise,
                                                     double eps) {
  const point o = sorg(*seg), d = sdest(*seg);
  const double L = vec::dist(o, d);
  if (vec::dist(p, o) / L <= eps) return ONVERTEX;
  if (vec::dist(p, d) / L <= eps) {
    sreverse(*seg);
    return ONVERTEX;
  }
  return precise;
}

}  // namespace QEMBRA_NS
