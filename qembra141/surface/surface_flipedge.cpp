// Edge flips inside a facet on request: the flip of one edge after the
// flips that make its quadrilateral convex, and the queueing of the edges
// around a point just inserted on a subsegment.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cmath>
#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

// Each level flips away the neighbour's edge on the side of the endpoint
// farther from the line cd. A facet where that never makes the
// quadrilateral convex would recurse without end: depth and rounds are
// bounded by the number of subfaces, beyond which it is an internal error.
void flipconvex(Q& m, Q::face* flipedge, Q::queue* flipqueue, long depth) {
  const long limit = m.subfacepool->livecount + 1;
  const Q::point a = Q::sorg(*flipedge), b = Q::sdest(*flipedge), c = Q::sapex(*flipedge);
  for (long rounds = 0;; rounds++) {
    if (depth > limit || rounds > limit) {
      internalerror("Internal error in flipedgerecursive():  The flips do not end.\n");
    }
    Q::face nb;
    Q::spivot(*flipedge, nb);
    if (nb.sh == m.dummysh) {
      internalerror(
          "Internal error in flipedgerecursive():  The edge is on the hull.\n");
    }
    const Q::point d = Q::sorg(nb) == a || Q::sorg(nb) == b
                           ? (Q::sdest(nb) == a || Q::sdest(nb) == b ? Q::sapex(nb) : Q::sdest(nb))
                           : Q::sorg(nb);
    const double o1 = orient3d(c, d, m.abovepoint, a);
    const double o2 = orient3d(c, d, m.abovepoint, b);
    if (o1 * o2 < 0.0) {
      m.flip22sub(flipedge, flipqueue);
      m.findedge(flipedge, c, d);
      return;
    }
    if (Q::sorg(nb) != b) Q::sesym(nb);
    if (std::fabs(o1) > std::fabs(o2)) {
      Q::senext(nb);  // a -> d
    } else {
      sprevedge(nb);  // d -> b
    }
    flipconvex(m, &nb, flipqueue, depth + 1);
  }
}

// Every subface of the ring at the subsegment s..t (starting with the one
// the subsegment names), turned to run s -> t, has the edge that `pick`
// turns to appended to the queue.
template <class Pick>
void queuering(Q& m, Q::shellface seg, Q::point s, Q::point t, Q::queue* flipqueue, Pick pick) {
  const Q::face start = Q::shellword(seg, 0);
  if (start.sh == m.dummysh) return;
  Q::face cur = start;
  for (long steps = 0;; steps++) {
    if (steps > m.subfacepool->livecount) {
      internalerror(
          "Internal error in collectflipedges():  A ring around a subsegment does not close.\n");
    }
    m.findedge(&cur, s, t);
    Q::face edge = cur;
    pick(edge);
    m.enqueueflipedge(edge, flipqueue);
    Q::face next;
    Q::spivot(cur, next);
    if (next.sh == m.dummysh || next.sh == start.sh) return;
    cur = next;
  }
}

}  // namespace

void qembramesh::flipedgerecursive(face* flipedge, queue* flipqueue) {
  flipconvex(*this, flipedge, flipqueue, 0);
}

void qembramesh::collectflipedges(point inspoint, face* splitseg, queue* flipqueue) {
  face& s = *splitseg;
  if (sdest(s) != inspoint) sesym(s);
  const point a = sorg(s);
  // Around av: the edge from the apex to a, opposite v.
  queuering(*this, s.sh, a, inspoint, flipqueue, [](face& e) { sprevedge(e); });
  // The other half, bonded to s at v; around vb: the edge from b to the
  // apex.
  const face other = shellword(s.sh, ve[s.shver] >> 1);
  if (other.sh == dummysh) return;
  const point b = other.sh[3] == inspoint ? other.sh[4] : other.sh[3];
  queuering(*this, other.sh, inspoint, b, flipqueue, [](face& e) { senext(e); });
}

}  // namespace qembra_141
