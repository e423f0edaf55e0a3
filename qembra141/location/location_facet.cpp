// The walk over the subfaces of a facet to the subface, edge or vertex that
// holds a point in the facet's plane.
#include "qembra141/qembramesh.h"
#include "qembra/mesh/mesh_walkcycle.h"

#include <cstdio>

namespace qembra_141 {

namespace {

// Whether p (in the facet's plane) lies on the line through x and y within
// eps times their distance. Measured in the plane, not by the volume that
// the far above point spans with them: that volume shrinks with the square
// of the above point's distance, and a small subface far from it took
// points well off its edge (a circumcentre beyond a segment) as on it.
bool online(const double* x, const double* y, const double* p, double eps) {
  const double u[3] = {y[0] - x[0], y[1] - x[1], y[2] - x[2]};
  const double w[3] = {p[0] - x[0], p[1] - x[1], p[2] - x[2]};
  const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  // |u x w| / |u| is p's distance from the line; against eps |u|.
  return c[0] * c[0] + c[1] * c[1] + c[2] * c[2] <= eps * eps * uu * uu;
}

}  // namespace

qembramesh::locateresult qembramesh::locatesub(const double* p, face* searchsh, int stopatseg,
                                               double eps) {
  face& s = *searchsh;
  if (s.sh == dummysh) s = shellword(dummysh, 0);
  if (s.shver & 1) s.shver--;
  // sign x orient3d(x, y, abovepoint, p) is positive exactly when p lies on
  // the subface's side of its edge x -> y.
  const double sign = orient3d(sorg(s), sdest(s), sapex(s), abovepoint) > 0.0 ? -1.0 : 1.0;
  int e = 0;
  for (; e < 3; e++) {
    if (sign * orient3d(sorg(s), sdest(s), abovepoint, p) > 0.0) break;
    senext(s);
  }
  // A facet whose links lead back into themselves must not be walked for
  // ever: the walk is bounded by the number of subfaces.
  walkcycle cycle;
  walkwentround = false;
  for (long steps = 0;; steps++) {
    if (steps > subfacepool->livecount) {
      internalerror(
          "Internal error in locatesub():  The subfaces of a facet form a loop.\n");
    }
    // The walk keeps to its rule: where it comes back to a subface it met
    // (a facet off its plane, or subfaces not Delaunay in it) it would go
    // round for ever, and p is not located on the facet.
    if (cycle.returned(s.sh, s.shver)) {
      walkwentround = true;
      return OUTSIDE;
    }
    const point o = sorg(s), d = sdest(s), a = sapex(s);
    if (a[0] == p[0] && a[1] == p[1] && a[2] == p[2]) {
      s.shver = ve[ve[s.shver]];
      return ONVERTEX;
    }
    double r1 = sign * orient3d(o, a, abovepoint, p);
    if (eps > 0.0 && r1 != 0.0 && online(o, a, p, eps)) r1 = 0.0;
    double r2 = sign * orient3d(a, d, abovepoint, p);
    if (eps > 0.0 && r2 != 0.0 && online(a, d, p, eps)) r2 = 0.0;
    face cross = s;
    point trackfirst;
    if (r1 > 0.0) {
      cross.shver = ve[ve[s.shver]];  // the edge A -> o
      trackfirst = o;
    } else if (r2 > 0.0) {
      cross.shver = ve[s.shver];  // the edge d -> A
      trackfirst = a;
    } else {
      if (r1 == 0.0) {
        s.shver = ve[ve[s.shver]];
        return ONEDGE;
      }
      if (r2 == 0.0) {
        senext(s);
        return ONEDGE;
      }
      return ONFACE;
    }
    face seg, next;
    sspivot(cross, seg);
    if (seg.sh == dummysh) {
      spivot(cross, next);
      if (next.sh == dummysh || next.sh == s.sh) {
        s = cross;
        return OUTSIDE;
      }
    } else {
      if (stopatseg) {
        s = cross;
        return OUTSIDE;
      }
      // Around the subsegment: the first subface of the same facet (same
      // marker, or coplanar with this one).
      const int mark = shellmark(s.sh);
      const point x = sorg(cross), y = sdest(cross), apexhere = sapex(cross);
      face ring;
      spivot(cross, ring);
      bool found = false;
      for (long k = 0; ring.sh != s.sh && ring.sh != dummysh && k <= subfacepool->livecount; k++) {
        const point there = ring.sh[3] == x || ring.sh[3] == y
                                ? (ring.sh[4] == x || ring.sh[4] == y ? ring.sh[5] : ring.sh[4])
                                : ring.sh[3];
        const double v = orient3d(x, y, apexhere, there);
        if (shellmark(ring.sh) == mark || iscoplanar(x, y, apexhere, there, v, behavior->coplanartol)) {
          found = true;
          break;
        }
        face after;
        findedge(&ring, x, y);
        spivot(ring, after);
        ring = after;
      }
      if (!found) {
        s = cross;
        return OUTSIDE;
      }
      next = ring;
    }
    // Along the tracked edge: its first point is the new origin.
    if (sorg(next) != trackfirst) sesym(next);
    s = next;
  }
}

}  // namespace qembra_141
