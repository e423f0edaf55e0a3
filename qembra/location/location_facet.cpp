// Location of a point within a facet: a walk over its subfaces whose side
// tests look from the facet's point above, the turn across subsegments to
// the subface of the same facet, and the tolerance snap to edges and corners.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/io/behavior.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// The subface across the subsegment at the edge of `s` that belongs to the
// same facet: the same marker, or a far corner coplanar with the edge and
// s's own far corner. False when the ring holds none.
bool acrosssegment(qembramesh& m, const qembramesh::face& s, qembramesh::face* next,
                   bool* wentround) {
  const qembramesh::point e0 = qembramesh::sorg(s), e1 = qembramesh::sdest(s);
  const qembramesh::point own = qembramesh::sapex(s);
  qembramesh::face cur = s;
  long turns = 0;
  for (;;) {
    qembramesh::face n;
    qembramesh::sneighbor(cur, n);
    if (n.sh == m.dummysh || n.sh == s.sh) return false;
    m.findedge(&n, e0, e1);
    const qembramesh::point far = qembramesh::sapex(n);
    if (m.shellmark(n) == m.shellmark(s)) {
      *next = n;
      return true;
    }
    double v = orient3d(e0, e1, own, far);
    if (m.iscoplanar(e0, e1, own, far, v, m.behavior->coplanartolerance)) {
      *next = n;
      return true;
    }
    cur = n;
    // A ring longer than the subface count is a broken bond.
    if (++turns > m.subfacepool->livecount + 1) {
      if (wentround != nullptr) {
        *wentround = true;
        return false;
      }
      internalerror("Internal error in locatesub():  A walk over the mesh does not end.\n");
    }
  }
}

// Whether p, with v = orient3d(u, w, A, p) seen from the facet's point
// above A, lies farther from the line of the edge u-w than the edge is
// long. The coplanar test that snaps p onto an edge scales by the mean
// distance of the four points, which grows with p's own distance: far
// enough away every point passes, as the circumcentre of a subface whose
// corners are nearly collinear (thousands of diagonals off) does. Rounding
// never puts a point on the edge that far off it.
bool pastedge(const double* u, const double* w, const double* A, double v) {
  double uw[3], ua[3], n[3];
  vec::sub(w, u, uw);
  vec::sub(A, u, ua);
  vec::cross(uw, ua, n);
  return std::fabs(v) > vec::len(uw) * vec::len(n);
}

// Whether p lies within `eps` of the length of the edge u-w from its line.
// The coplanar test scales by the mean distance of u, w, the facet's point
// above and p, and the point above may be any vertex off the facet, far
// away: a hundred edges off, the test passes points a good part of the
// edge's length beside it, and a point taken as on a subsegment it lies
// beside or beyond was inserted off the facet.
bool nearedgeline(const double* u, const double* w, const double* p, double eps) {
  double uw[3], up[3], n[3];
  vec::sub(w, u, uw);
  vec::sub(p, u, up);
  vec::cross(uw, up, n);
  return vec::len(n) <= eps * vec::dot(uw, uw);
}

}  // namespace

qembramesh::locateresult qembramesh::locatesub(point p, face* s, int stopatseg, double eps,
                                               bool* wentround) {
  if (s->sh == dummysh) *s = shellword(dummysh, 0);
  // No subface to start from (the dummy's word 0 never set): a failed
  // location, not a walk on null corners.
  if (s->sh == nullptr || s->sh == dummysh || isdeadshell(s->sh)) return OUTSIDE;
  s->shver &= ~1;
  const point A = abovepoint;
  const double f = orient3d(sorg(*s), sdest(*s), sapex(*s), A) > 0.0 ? -1.0 : 1.0;
  // Start at the first edge with p strictly on its inner side.
  face start = *s;
  for (int i = 0; i < 3; i++) {
    if (f * orient3d(sorg(start), sdest(start), A, p) > 0.0) {
      *s = start;
      break;
    }
    snextedge(start);
  }
  long steps = 0;
  // The walk is fixed by the handle it stands on: once a handle comes
  // back it goes round for ever. Comparing with a handle kept at steps
  // 1, 2, 4, 8, ... finds that within twice the round.
  face kept = *s;
  long keptat = 1;
  for (;;) {
    const point o = sorg(*s), t = sdest(*s), c = sapex(*s);
    if (vec::same(c, p)) {
      sprevedge(*s);
      return ONVERTEX;
    }
    const double graw = f * orient3d(o, c, A, p);
    const double hraw = f * orient3d(c, t, A, p);
    double g = graw, h = hraw;
    if (eps > 0.0) {
      if (g != 0.0 && iscoplanar(o, c, A, p, g, eps) && nearedgeline(o, c, p, eps)) g = 0.0;
      if (h != 0.0 && iscoplanar(c, t, A, p, h, eps) && nearedgeline(c, t, p, eps)) h = 0.0;
    }
    point neworg;
    if (g > 0.0) {
      sprevedge(*s);  // cross c -> o
      neworg = o;
    } else if (h > 0.0) {
      snextedge(*s);  // cross t -> c
      neworg = c;
    } else if (g != 0.0 && h != 0.0) {
      return ONFACE;
    } else if (g != 0.0) {
      snextedge(*s);
      return pastedge(c, t, A, hraw) ? OUTSIDE : ONEDGE;
    } else {
      sprevedge(*s);
      return pastedge(o, c, A, graw) ? OUTSIDE : ONEDGE;
    }
    face seg, next;
    ssubseg(*s, seg);
    if (seg.sh == dummysh) {
      sneighbor(*s, next);
      if (next.sh == dummysh) return OUTSIDE;
    } else {
      if (stopatseg) return OUTSIDE;
      if (!acrosssegment(*this, *s, &next, wentround)) return OUTSIDE;
    }
    if (sorg(next) != neworg) sreverse(next);
    *s = next;
    const bool round = (s->sh == kept.sh && s->shver == kept.shver) ||
                       steps + 1 > subfacepool->livecount + 1;
    if (round && wentround != nullptr) {
      *wentround = true;
      return OUTSIDE;
    }
    walkguard(steps, round ? 0 : subfacepool->livecount + 1, "locatesub");
    if (steps == keptat) {
      kept = *s;
      keptat *= 2;
    }
  }
}

namespace {
// p near the line through u and w, seen from u.
bool nearline(const double* u, const double* w, const double* p, double L, double eps) {
  double uw = vec::dist2(u, w), up = vec::dist2(u, p);
  if (L > uw || L > up) return true;
  double a[3], b[3];
  vec::sub(w, u, a);
  vec::sub(p, u, b);
  double c = vec::dot(a, b) / std::sqrt(uw * up);
  return 1.0 - std::fabs(c) <= eps;
}
}  // namespace

qembramesh::locateresult qembramesh::adjustlocatesub(point p, face* s, locateresult precise,
                                                     double eps) {
  const point o = sorg(*s), d = sdest(*s), a = sapex(*s);
  const double L = (eps * diagonal) * (eps * diagonal);
  const bool first = precise == ONEDGE || nearline(o, d, p, L, eps);
  const bool second = nearline(d, a, p, L, eps);
  const bool third = nearline(a, o, p, L, eps);
  if (first) {
    if (second) {
      snextedge(*s);
      return ONVERTEX;
    }
    if (third) return ONVERTEX;
    return ONEDGE;
  }
  if (second && third) {
    sprevedge(*s);
    return ONVERTEX;
  }
  if (second) {
    snextedge(*s);
    return ONEDGE;
  }
  if (third) {
    sprevedge(*s);
    return ONEDGE;
  }
  return precise;
}

namespace {
// The sine of the angle between two merged facets above which they are no
// longer taken as one surface. Neighbours merge within a millionth, but a
// surface of many triangles merged one into the next bends further from
// one end to the other (printer beds whose flat top was written with
// noise of 1e-6 of their size: 3e-5 across the top).
const double mergedbend = 1e-3;
// How far off a subface's plane, relative to the diagonal, a point computed
// in a plane the subface shares lies by rounding alone.
const double roundingoff = 1e-12;
}  // namespace

// p, a point of the facet of `from` computed in from's plane (a
// circumcentre), was located in the subface `at` by a walk over edges
// without subsegments, and will split `at`. Merged facets form one bent
// surface, triangulated across their old borders: at's plane may differ
// from from's, and p is then moved onto at's plane, so that splitting at
// leaves the surface where it was (left off it, p would lie off the input
// surface, and the next centres computed from its subfaces further off).
// False when `at`, of another facet, is not nearly parallel to from and p
// lies off it by more than `tolerance` of the diagonal: the walk did not
// stay on one surface but crossed into a facet that overlaps or crosses it.
bool qembramesh::ontosubfaceplane(point p, const face& from, const face& at, double tolerance) {
  const point a = sorg(at);
  double ab[3], ac[3], n[3], fb[3], fc[3], fn[3], both[3];
  vec::sub(sdest(at), a, ab);
  vec::sub(sapex(at), a, ac);
  vec::cross(ab, ac, n);
  const double area = vec::len(n);
  if (!(area > 0.0)) return true;
  // orient3d is the volume p makes below at's plane (the side away from
  // ab x ac), times six: p moves along the normal by that height.
  const double off = orient3d(a, sdest(at), sapex(at), p) / area;
  if (std::fabs(off) <= roundingoff * diagonal) return true;
  vec::sub(sdest(from), sorg(from), fb);
  vec::sub(sapex(from), sorg(from), fc);
  vec::cross(fb, fc, fn);
  vec::cross(n, fn, both);
  // A facet polygon a little bent is triangulated into subfaces of one
  // facet at small angles, and p stays where it is in them, as it does
  // off another facet's subface within the tolerance.
  if (!(vec::len(both) <= mergedbend * area * vec::len(fn))) {
    return shellmark(at) == shellmark(from) || std::fabs(off) <= tolerance * diagonal;
  }
  for (int k = 0; k < 3; k++) p[k] += off * n[k] / area;
  return true;
}

}  // namespace QEMBRA_NS
