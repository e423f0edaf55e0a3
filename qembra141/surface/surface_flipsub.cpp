// The edge queue of a facet triangulation and the pass that empties it,
// flipping every queued edge that is not locally Delaunay in the facet's
// plane. The in-circle test is an in-sphere test through the facet's above
// point, which lies off the plane; flips circling over a folded merged
// facet end the pass (flipcycle).
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"
#include "qembra/surface/surface_flipcycle.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

double dotfrom(const double* o, const double* p, const double* q) {
  return (p[0] - o[0]) * (q[0] - o[0]) + (p[1] - o[1]) * (q[1] - o[1]) + (p[2] - o[2]) * (q[2] - o[2]);
}

// The above point of s's facet becomes the current one, computed when the
// facet has none yet.
void loadabovepoint(Q& m, const Q::face& s) {
  const int facet = m.shellmark(s.sh);
  Q::point h = m.facetabovepts != nullptr ? m.facetabovepts[facet] : nullptr;
  if (h != nullptr) {
    m.abovepoint = h;
    return;
  }
  Q::face f = s;
  m.getfacetabovepoint(&f);
}

// Whether the edge ab of abc, with d across it, fails the in-circle test.
bool notdelaunay(Q& m, const Q::face& abc, const Q::face& abd) {
  const Q::point a = Q::sorg(abc), b = Q::sdest(abc), c = Q::sapex(abc), d = Q::sapex(abd);
  // The test runs in the triangle whose angle at a is nearer a right angle.
  const double uz = dotfrom(a, b, d), wu = dotfrom(a, c, b);
  double s, o;
  if (uz * uz * dotfrom(a, c, c) >= wu * wu * dotfrom(a, d, d)) {
    loadabovepoint(m, abc);
    s = insphere(a, b, c, m.abovepoint, d);
    o = orient3d(a, b, c, m.abovepoint);
  } else {
    loadabovepoint(m, abd);
    s = insphere(a, b, d, m.abovepoint, c);
    o = orient3d(a, b, d, m.abovepoint);
  }
  return (o > 0.0 && s > 0.0) || (o <= 0.0 && s < 0.0);
}

}  // namespace

void qembramesh::enqueueflipedge(face& checkedge, queue* flipqueue) {
  badface item{};
  item.ss = checkedge;
  item.forg = sorg(checkedge);
  item.fdest = sdest(checkedge);
  flipqueue->push(&item);
}

long qembramesh::flipsub(queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("  Start do edge queue: %ld edges.\n", (long)flipqueue->len());
  }
  long flips = 0;
  flipcycle cycle;
  while (!flipqueue->empty()) {
    badface item = *static_cast<badface*>(flipqueue->pop());
    face s = item.ss;
    if (s.sh == dummysh) continue;
    // A stale entry: the record was re-cornered (or freed) since.
    if (sorg(s) != item.forg || sdest(s) != item.fdest) continue;
    face seg, n;
    sspivot(s, seg);
    if (seg.sh != dummysh) continue;
    spivot(s, n);
    if (n.sh == dummysh) continue;
    if (sorg(n) != sdest(s)) sesym(n);
    if (!notdelaunay(*this, s, n)) continue;
    if (cycle.flipped(sorg(s), sdest(s))) {
      if (behavior->verbose > 0) {
        flipcycle::say(pointmark(sorg(s)), pointmark(sdest(s)), -1, flipqueue->len());
      }
      flipqueue->clear();
      break;
    }
    flip22sub(&s, flipqueue);
    flips++;
  }
  if (behavior->verbose > 1) std::printf("  Total %d flips.\n", (int)flips);
  return flips;
}

}  // namespace qembra_141
