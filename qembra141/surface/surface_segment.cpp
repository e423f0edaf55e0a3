// Polygon edges inside a facet triangulation: a subsegment put on an edge,
// the turn of a handle around its origin towards a target, the walk along
// edges that lie on the segment and the flips that make a missing piece.
// Every walk here is bounded by the size of the facet's triangulation;
// one that does not end is an internal error.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

[[noreturn]] void nosubface(const Q& m, Q::point s, Q::point t) {
  internalerror(
      "Internal error in finddirectionsub():  Unable to find a\n  subface leading from %d to %d.\n",
      m.pointmark(s), m.pointmark(t));
}

[[noreturn]] void endless(const char* where) {
  internalerror("Internal error in %s():  The walk along the segment does not end.\n",
                            where);
}

// The length bound of the subsegment a-b from the input's segment
// constraints (the first entry naming both ends); 0 without one.
double lengthbound(const Q& m, Q::point a, Q::point b) {
  const qembraio* in = m.input;
  const int ia = m.pointmark(a), ib = m.pointmark(b);
  for (int i = 0; i < in->numberofsegmentconstraints; i++) {
    const double* c = in->segmentconstraintlist + 3 * i;
    const int e1 = (int)c[0], e2 = (int)c[1];
    if ((e1 == ia && e2 == ib) || (e1 == ib && e2 == ia)) return c[2];
  }
  return 0.0;
}

// A segment of the facet already on the edge the new one crosses: two
// edges of the facet's polygons cross, which no triangulation of the
// facet holds, and flipping the edge would lose the one recovered.
void refusecrossededge(const Q& m, const Q::face& crossed, Q::point s, Q::point t) {
  Q::face seg;
  Q::sspivot(crossed, seg);
  if (seg.sh == m.dummysh) return;
  const Q::point a = Q::sorg(crossed), b = Q::sdest(crossed);
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Facet %d (%d, %d, %d, %d) is not a valid polygon.\n", m.shellmark(crossed.sh),
              m.pointmark(s), m.pointmark(t), m.pointmark(a), m.pointmark(b));
  std::printf("  Its edges (%d, %d) and (%d, %d) cross.\n", m.pointmark(s), m.pointmark(t),
              m.pointmark(a), m.pointmark(b));
  throw 1;
}

}  // namespace

namespace surface {

void makeloosesubseg(Q& m, Q::point a, Q::point b) {
  Q::face seg;
  m.makeshellface(m.subsegpool, &seg);
  setsorg(seg, a);
  setsdest(seg, b);
  if (m.areaboundsinuse() && m.input->segmentconstraintlist != nullptr) {
    m.setareabound(seg.sh, lengthbound(m, a, b));
  }
}

}  // namespace surface

void qembramesh::insertsubseg(face* sub) {
  face seg;
  sspivot(*sub, seg);
  if (seg.sh != dummysh) return;
  makeshellface(subsegpool, &seg);
  setsorg(seg, sorg(*sub));
  setsdest(seg, sdest(*sub));
  // The area-bound slot exists only while bounds are in use.
  if (areaboundsinuse() && input->segmentconstraintlist != nullptr) {
    setareabound(seg.sh, lengthbound(*this, sorg(*sub), sdest(*sub)));
  }
  ssbond(*sub, seg);
  face n;
  spivot(*sub, n);
  if (n.sh == dummysh || n.sh == sub->sh) return;
  findedge(&n, sdest(*sub), sorg(*sub));
  ssbond(n, seg);
}

qembramesh::finddirectionresult qembramesh::finddirectionsub(face* searchsub, point tend) {
  face& h = *searchsub;
  const point s = sorg(h);
  if (h.shver & 1) h.shver--;
  if (sorg(h) != s) senext(h);
  const point above = abovepoint;
  const double sign = orient3d(s, sdest(h), sapex(h), above) > 0.0 ? -1.0 : 1.0;
  // leftccw > 0: tend lies beyond the line s-apex; rightccw > 0: beyond
  // the line s-destination.
  double leftccw = orient3d(tend, s, above, sapex(h)) * sign;
  double rightccw = orient3d(s, tend, above, sdest(h)) * sign;
  bool turnleft = leftccw > 0.0;
  if (leftccw > 0.0 && rightccw > 0.0) {
    face edge = h, n;
    sprevedge(edge);
    spivot(edge, n);
    turnleft = n.sh != dummysh;
  }
  const long limit = subfacepool->livecount + 1;
  long steps = 0;
  if (turnleft) {
    while (leftccw > 0.0) {
      if (++steps > limit) nosubface(*this, s, tend);
      face edge = h, n;
      sprevedge(edge);  // apex -> s
      spivot(edge, n);
      if (n.sh == dummysh || n.sh == h.sh) nosubface(*this, s, tend);
      findedge(&n, s, sapex(h));
      h = n;
      rightccw = leftccw;
      leftccw = orient3d(tend, s, above, sapex(h)) * sign;
    }
  } else if (rightccw > 0.0) {
    while (rightccw > 0.0) {
      if (++steps > limit) nosubface(*this, s, tend);
      face n;
      spivot(h, n);  // across s -> destination
      if (n.sh == dummysh || n.sh == h.sh) nosubface(*this, s, tend);
      findedge(&n, sdest(h), s);
      senext(n);
      h = n;
      leftccw = rightccw;
      rightccw = orient3d(s, tend, above, sdest(h)) * sign;
    }
  }
  if (leftccw == 0.0) return APEXCOLLINEAR;
  if (rightccw == 0.0) return DESTCOLLINEAR;
  return ACROSSEDGE;
}

// Every step moves the origin one vertex nearer to tend, so the number of
// points bounds the walk.
bool qembramesh::scoutsegmentsub(face* searchsub, point tend) {
  face& h = *searchsub;
  const long limit = pointpool->livecount + 1;
  for (long steps = 0;; steps++) {
    if (steps > limit) endless("scoutsegmentsub");
    const finddirectionresult dir = finddirectionsub(&h, tend);
    if (sdest(h) == tend) {
      insertsubseg(&h);
      return true;
    }
    if (sapex(h) == tend) {
      sprevedge(h);
      insertsubseg(&h);
      return true;
    }
    if (dir == APEXCOLLINEAR) {
      sprevedge(h);  // apex -> origin: the piece up to the apex
      insertsubseg(&h);
    } else if (dir == DESTCOLLINEAR) {
      insertsubseg(&h);
      senext(h);
    } else {
      return false;
    }
  }
}

// Each flip removes one edge that crosses the segment and each turn moves
// to the subface the segment enters; both are bounded by the size of the
// facet's triangulation.
void qembramesh::constrainededge(face* startsub, point tend, queue* flipqueue) {
  face& h = *startsub;
  const point above = abovepoint;
  const long limit = 8 * (subfacepool->livecount + pointpool->livecount + 1);
  long steps = 0;
  bool walked = false;
  for (;;) {
    const point s = sorg(h);
    for (;;) {
      if (++steps > limit) endless("constrainededge");
      const double a = orient3d(s, sdest(h), above, tend);
      if (a == 0.0) break;  // the destination lies on the segment
      const double b = orient3d(s, sapex(h), above, tend);
      if (b == 0.0) {
        sprevedge(h);  // the apex lies on it: the piece apex -> s
        break;
      }
      if ((a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0)) {
        senext(h);  // the edge destination -> apex crosses the segment
        refusecrossededge(*this, h, s, tend);
        // A polygon edge further along that the segment crosses: the flips
        // could never reach past it and would turn round it without end.
        face further;
        if (!walked && crossedsubsegment(h, s, tend, &further)) {
          refusecrossededge(*this, further, s, tend);
        }
        walked = true;
        flipedgerecursive(&h, flipqueue);
        if (sorg(h) != s) {
          internalerror(
              "Internal error in constrainededge():  A flip lost the segment's start.\n");
        }
        if (sdest(h) == tend) {
          insertsubseg(&h);
          return;
        }
      } else {
        finddirectionsub(&h, tend);
      }
    }
    insertsubseg(&h);
    if (scoutsegmentsub(&h, tend)) return;
  }
}

}  // namespace qembra_141
