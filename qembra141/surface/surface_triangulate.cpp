// One facet triangulated: the Delaunay triangulation of its vertices in its
// plane, its polygon edges recovered as subsegments and the subfaces
// outside it or in its holes carved away; and the recovery of one polygon
// edge from the vertex where it starts.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

// A subface of the current facet with p as its origin, found among the
// subfaces connected to the null shell's first link; a null record when
// none has p.
Q::face subfacewithorigin(Q& m, Q::point p) {
  Q::face none{nullptr, 0};
  const Q::face start = Q::shellword(m.dummysh, 0);
  if (start.sh == m.dummysh || start.sh == nullptr) return none;
  Q::list subs(sizeof(Q::face), nullptr, 256, 128);
  // The visited subfaces carry the mark bit for the length of the search.
  subs.append(&start);
  Q::sinfect(start);
  for (int i = 0; i < subs.len(); i++) {
    const Q::face f = *static_cast<Q::face*>(subs[i]);
    for (int v = 0; v < 6; v += 2) {
      Q::face e{f.sh, v}, n;
      Q::spivot(e, n);
      if (n.sh == m.dummysh || n.sh == nullptr || Q::sinfected(n)) continue;
      Q::sinfect(n);
      subs.append(&n);
    }
  }
  Q::face found = none;
  for (int i = 0; i < subs.len(); i++) {
    Q::face f = *static_cast<Q::face*>(subs[i]);
    Q::suninfect(f);
    if (found.sh == nullptr && m.findorg(&f, p)) found = f;
  }
  return found;
}

}  // namespace

void qembramesh::triangulate(int facetnumber, double tolerance, list* vertices, list* segments,
                             int holecount, double* holes, memorypool* infected, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    %d vertices, %d segments", vertices->len(), segments->len());
    if (holecount > 0) std::printf(", %d holes", holecount);
    std::printf(", shmark: %d.\n", facetnumber);
  }
  incrflipdelaunaysub(facetnumber, tolerance, vertices, holecount, holes, flipqueue);
  const int n = vertices->len();
  if (n > 3) {
    for (int i = 0; i < segments->len(); i++) {
      const point* pair = static_cast<const point*>((*segments)[i]);
      recoversegment(pair[0], pair[1], flipqueue);
    }
    carveholessub(holecount, holes, infected);
  } else if (n == 3) {
    // A single triangle: every edge is a segment and nothing is carved.
    face s = shellword(dummysh, 0);
    for (int i = 0; i < 3; i++, senext(s)) insertsubseg(&s);
  }
}

void qembramesh::recoversegment(point tstart, point tend, queue* flipqueue) {
  if (behavior->verbose > 2) {
    std::printf("    Insert seg (%d, %d).\n", pointmark(tstart), pointmark(tend));
  }
  face s = nullshell(*this);
  if (locatesub(tstart, &s, 0, 0.0) != ONVERTEX || sorg(s) != tstart) {
    s = subfacewithorigin(*this, tstart);
    if (s.sh == nullptr) {
      std::printf("Internal error in recoversegment():  Vertex location failed.\n");
      internalerror();
    }
  }
  if (scoutsegmentsub(&s, tend)) return;
  constrainededge(&s, tend, flipqueue);
  flipsub(flipqueue);
}

}  // namespace qembra_141
