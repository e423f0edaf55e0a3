// The edge-flip pass of facet triangulations: queued edges that are not
// locally Delaunay are flipped until the queue is empty. The in-circle
// test is an in-sphere test with the facet's above point as fourth point;
// flips circling over a folded merged facet end the pass (flipcycle).
#include <cstdio>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"
#include "qembra/surface/surface_flipcycle.h"

namespace QEMBRA_NS {

namespace {

double dot3(const double* u, const double* a, const double* p) {
  return u[0] * (p[0] - a[0]) + u[1] * (p[1] - a[1]) + u[2] * (p[2] - a[2]);
}
double len2(const double* a, const double* p) {
  double d0 = p[0] - a[0], d1 = p[1] - a[1], d2 = p[2] - a[2];
  return d0 * d0 + d1 * d1 + d2 * d2;
}

// Whether a and b lie strictly on opposite sides of the line c-d seen from
// q: only then does the edge c-d split the quadrilateral into two triangles
// of the same orientation. Points a little off the facet's plane can make
// the in-circle test ask for a flip of a quadrilateral that is not convex,
// and that flip would fold the triangulation over itself.
bool convexquad(const double* a, const double* b, const double* c, const double* d,
                const double* q) {
  const double oa = orient3d(c, d, q, a), ob = orient3d(c, d, q, b);
  return (oa > 0.0 && ob < 0.0) || (oa < 0.0 && ob > 0.0);
}

}  // namespace

long qembramesh::flipsub(queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("  Start do edge queue: %ld edges.\n", (long)flipqueue->len());
  }
  long flips = 0;
  flipcycle cycle;
  while (!flipqueue->empty()) {
    const badface item = *static_cast<badface*>(flipqueue->pop());
    face s = item.ss;
    if (s.sh == dummysh || isdeadshell(s.sh)) continue;
    if (sorg(s) != item.forg || sdest(s) != item.fdest) continue;
    face seg, n;
    ssubseg(s, seg);
    if (seg.sh != dummysh) continue;
    sneighbor(s, n);
    if (n.sh == dummysh || n.sh == s.sh) continue;
    const point a = sorg(s), b = sdest(s), c = sapex(s);
    if (sorg(n) != b) sreverse(n);
    const point d = sapex(n);
    // The test runs in the triangle whose angle at a is nearer a right
    // angle, seen from that triangle's facet.
    double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double ud = dot3(u, a, d), uc = dot3(u, a, c);
    const bool useneighbor = ud * ud * len2(a, c) < uc * uc * len2(a, d);
    useabovepoint(useneighbor ? n : s);
    const point e = useneighbor ? c : d;
    const point t = useneighbor ? d : c;
    const double sph = insphere(a, b, t, abovepoint, e);
    const double ori = orient3d(a, b, t, abovepoint);
    if ((ori > 0.0 ? sph : -sph) <= 0.0) continue;
    if (convexflipsonly && !convexquad(a, b, c, d, abovepoint)) continue;
    if (cycle.flipped(a, b)) {
      if (behavior->verbose > 0) flipcycle::say(pointmark(a), pointmark(b), -1, flipqueue->len());
      flipqueue->clear();
      break;
    }
    flip22sub(&s, flipqueue);
    flips++;
  }
  if (behavior->verbose > 1) std::printf("  Total %ld flips.\n", flips);
  return flips;
}

}  // namespace QEMBRA_NS
