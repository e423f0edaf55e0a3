// Recovering a segment inside a facet: subsegments on subface edges, the
// search for the subface a line enters, following the line along existing
// edges and making the missing part appear by edge flips.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::insertsubseg(face* tri) {
  face seg;
  ssubseg(*tri, seg);
  if (seg.sh != dummysh) return;
  makeshellface(subsegpool, &seg);
  seg.sh[3] = sorg(*tri);
  seg.sh[4] = sdest(*tri);
  if (behavior->quality && input->segmentconstraintlist != nullptr &&
      input->numberofsegmentconstraints > 0) {
    const int m1 = pointmark(seg.sh[3]), m2 = pointmark(seg.sh[4]);
    for (int i = 0; i < input->numberofsegmentconstraints; i++) {
      const double* c = input->segmentconstraintlist + 3 * i;
      const int e1 = (int)c[0], e2 = (int)c[1];
      if ((e1 == m1 && e2 == m2) || (e1 == m2 && e2 == m1)) {
        setareabound(seg, c[2]);
        break;
      }
    }
  }
  ssegbond(*tri, seg);
  face n;
  sneighbor(*tri, n);
  if (n.sh != dummysh) ssegbond(n, seg);
}

namespace {
// A segment of the facet already on the edge the new one crosses: two
// edges of the facet's polygons cross, which no triangulation of the
// facet holds, and flipping the edge would lose the one recovered.
void refusecrossededge(const qembramesh& m, const qembramesh::face& crossed, qembramesh::point s,
                    qembramesh::point t) {
  qembramesh::face seg;
  qembramesh::ssubseg(crossed, seg);
  if (seg.sh == m.dummysh) return;
  const qembramesh::point a = qembramesh::sorg(crossed), b = qembramesh::sdest(crossed);
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Facet (%d, %d, %d, %d) (%d) is not a valid polygon.\n", m.pointmark(s),
              m.pointmark(t), m.pointmark(a), m.pointmark(b), m.shellmark(crossed));
  std::printf("  Its edges (%d, %d) and (%d, %d) cross.\n", m.pointmark(s), m.pointmark(t),
              m.pointmark(a), m.pointmark(b));
  throw 1;
}

[[noreturn]] void nosubface(qembramesh& m, qembramesh::point s, qembramesh::point t) {
  internalerror("Internal error in finddirectionsub():  Unable to find a\n"
                  "  subface leading from %d to %d.\n",
                  m.pointmark(s), m.pointmark(t));
}
}  // namespace

qembramesh::finddirectionresult qembramesh::finddirectionsub(face* searchsh, point t) {
  face& h = *searchsh;
  const point s = sorg(h);
  if (h.shver & 1) {
    h.shver--;
    snextedge(h);
  }
  const point q = abovepoint;
  const double factor = orient3d(s, sdest(h), sapex(h), q) > 0.0 ? -1.0 : 1.0;
  // A > 0: t lies beyond the line s-apex; B > 0: beyond the line s-dest.
  double A = orient3d(t, s, q, sapex(h)) * factor;
  double B = orient3d(s, t, q, sdest(h)) * factor;
  bool toapex;
  if (A > 0.0) {
    face edge = h, n;
    sprevedge(edge);
    sneighbor(edge, n);
    toapex = B <= 0.0 || n.sh != dummysh;
  } else {
    toapex = false;
  }
  const long limit = subfacepool->livecount + 1;
  long steps = 0;
  if (A > 0.0 && toapex) {
    do {
      face edge = h, n;
      sprevedge(edge);
      sneighbor(edge, n);
      if (n.sh == dummysh) nosubface(*this, s, t);
      if (sorg(n) != s) sreverse(n);
      QEMBRA_MESH_ASSERT("qembra.cxx", sorg(n) == s);
      h = n;
      B = A;
      A = orient3d(t, s, q, sapex(h)) * factor;
      walkguard(steps, limit, "finddirectionsub");
    } while (A > 0.0);
  } else if (B > 0.0) {
    do {
      face n;
      sneighbor(h, n);
      if (n.sh == dummysh) nosubface(*this, s, t);
      if (sdest(n) != s) sreverse(n);
      QEMBRA_MESH_ASSERT("qembra.cxx", sdest(n) == s);
      snextedge(n);
      h = n;
      A = B;
      B = orient3d(s, t, q, sdest(h)) * factor;
      walkguard(steps, limit, "finddirectionsub");
    } while (B > 0.0);
  }
  if (A == 0.0) return APEXCOLLINEAR;
  if (B == 0.0) return DESTCOLLINEAR;
  return THROUGHSUBFACE;
}

// Follows the line from the handle's origin to t while it runs along
// edges; every step moves the origin one vertex nearer to t, so the
// number of vertices bounds the walk.
bool qembramesh::scoutsegmentsub(face* searchsh, point t) {
  const long limit = pointpool->livecount + 1;
  long steps = 0;
  for (;;) {
    finddirectionresult dir = finddirectionsub(searchsh, t);
    if (sdest(*searchsh) == t) {
      insertsubseg(searchsh);
      return true;
    }
    if (sapex(*searchsh) == t) {
      sprevedge(*searchsh);
      insertsubseg(searchsh);
      return true;
    }
    if (dir == APEXCOLLINEAR) {
      sprevedge(*searchsh);
      insertsubseg(searchsh);
    } else if (dir == DESTCOLLINEAR) {
      insertsubseg(searchsh);
      snextedge(*searchsh);
    } else {
      return false;
    }
    walkguard(steps, limit, "scoutsegmentsub");
  }
}

// Each flip removes one edge the line crosses and each turn moves to the
// subface the line enters; both are bounded by the size of the facet's
// triangulation, so a line that never comes out ends in an internal error.
void qembramesh::constrainededge(face* startsh, point t, queue* flipqueue) {
  face& h = *startsh;
  const point q = abovepoint;
  const long limit = 8 * (subfacepool->livecount + pointpool->livecount + 1);
  long steps = 0;
  bool walked = false;
  for (;;) {
    const point s = sorg(h);
    for (;;) {
      walkguard(steps, limit, "constrainededge");
      const point b = sdest(h), c = sapex(h);
      const double o1 = orient3d(s, b, q, t);
      if (o1 == 0.0) {
        insertsubseg(&h);
        break;
      }
      const double o2 = orient3d(s, c, q, t);
      if (o2 == 0.0) {
        sprevedge(h);
        insertsubseg(&h);
        break;
      }
      if ((o1 < 0.0 && o2 > 0.0) || (o1 > 0.0 && o2 < 0.0)) {
        snextedge(h);
        refusecrossededge(*this, h, s, t);
        // A polygon edge further along that the line crosses: the flips
        // could never reach past it and would turn round it without end.
        face further;
        if (!walked && crossedsubsegment(h, s, t, &further)) {
          refusecrossededge(*this, further, s, t);
        }
        walked = true;
        flipedgerecursive(&h, flipqueue);
        QEMBRA_MESH_ASSERT("qembra.cxx", sorg(h) == s);
        if (sdest(h) == t) {
          insertsubseg(&h);
          return;
        }
      } else {
        finddirectionsub(&h, t);
      }
    }
    if (scoutsegmentsub(&h, t)) return;
  }
}

}  // namespace QEMBRA_NS
