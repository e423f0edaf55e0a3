// Turning handles to given corners and edges, stepping around edges and
// walking along segments.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

bool qembramesh::nextface(triface& t) {
  if ((t.ver & 1) == 0) {
    nextfaceinside(t);
    return true;
  }
  triface n;
  tetneighbor(t, n);
  if (n.tet == dummytet) return false;
  // The shared face runs the other way in the neighbour: its even version
  // with our origin carries our directed edge.
  point o = org(t);
  for (int v = 0; v < 6; v += 2) {
    n.ver = v;
    if (org(n) == o) {
      t.tet = n.tet;
      t.loc = locver2nextf[n.loc][v][0];
      t.ver = locver2nextf[n.loc][v][1];
      return true;
    }
  }
  internalerror("Internal error in nextface():  The neighbour does not share the edge.\n");
}

void qembramesh::getnextsface(face* s1, face* s2) {
  face seg, next;
  ssubseg(*s1, seg);
  if (seg.sh == dummysh || sorg(*s1) == seg.sh[3]) {
    sneighbor(*s1, next);
  } else {
    // The subfaces at a subsegment form a ring through their edge words;
    // going against the subsegment's direction means taking the
    // predecessor of s1 in that ring.
    long steps = 0;
    face cur = *s1;
    for (;;) {
      sneighbor(cur, next);
      if (next.sh == s1->sh) break;
      cur = next;
      walkguard(steps, subfacepool->livecount + 1, "getnextsface");
    }
    next = cur;
  }
  if (sorg(next) != sorg(*s1)) sreverse(next);
  *(s2 != nullptr ? s2 : s1) = next;
}

void qembramesh::getonextseg(face* s, face* seg) {
  point p = sorg(*s);
  face cur = *s;
  long steps = 0;
  for (;;) {
    sprevedge(cur);  // the edge of cur that ends at p
    face sg;
    ssubseg(cur, sg);
    if (sg.sh != dummysh) {
      if (sorg(sg) != p) sreverse(sg);
      *seg = sg;
      return;
    }
    sneighborself(cur);
    if (sorg(cur) != p) sreverse(cur);
    walkguard(steps, subfacepool->livecount + 1, "getonextseg");
  }
}

namespace {
// The far endpoint of subsegment record `sh` seen from its endpoint `p`.
qembramesh::point farend(qembramesh::shellface sh, qembramesh::point p) {
  return sh[3] == p ? sh[4] : sh[3];
}
// The next subsegment of the segment beyond endpoint `p` of `sh`: word 2
// continues at the first point (word 3), word 1 at the second (word 4).
qembramesh::shellface beyond(qembramesh::shellface sh, qembramesh::point p) {
  return qembramesh::decodeptr(sh[sh[3] == p ? 2 : 1]);
}
}  // namespace

// Follows the subsegments of a segment beyond `from`, to the segment's end
// or, with `tovertex`, to the first input vertex of segments.
qembramesh::point qembramesh::segmentend(shellface cur, point from, bool tovertex,
                                         const char* where) {
  point o = from;
  long steps = 0;
  while (!(tovertex && (pointtype(o) == SEGMENTPOINT || pointtype(o) == ACUTEPOINT))) {
    shellface next = beyond(cur, o);
    if (next == dummysh) break;
    o = farend(next, o);
    cur = next;
    walkguard(steps, subsegpool->livecount + 1, where);
  }
  return o;
}

qembramesh::point qembramesh::getsegmentorigin(face* seg) {
  return segmentend(seg->sh, sorg(*seg), true, "getsegmentorigin");
}

qembramesh::point qembramesh::getsubsegfarorg(face* seg) {
  return segmentend(seg->sh, sorg(*seg), false, "getsubsegfarorg");
}

qembramesh::point qembramesh::getsubsegfardest(face* seg) {
  return segmentend(seg->sh, sdest(*seg), false, "getsubsegfardest");
}

void qembramesh::getseghasorg(face* seg, point pt) {
  if (sorg(*seg) == pt) return;
  // Along the chain through interior (Steiner) points of the segment, first
  // on the origin side, then on the destination side.
  for (int side = 0; side < 2; side++) {
    if (side == 1 && sdest(*seg) == pt) {
      sreverse(*seg);
      return;
    }
    point p = side == 0 ? sorg(*seg) : sdest(*seg);
    shellface cur = seg->sh;
    long steps = 0;
    while (pointtype(p) == SEGSTEINERPOINT) {
      shellface next = beyond(cur, p);
      if (next == dummysh) break;
      p = farend(next, p);
      if (p == pt) {
        seg->sh = next;
        seg->shver = next[3] == pt ? 0 : 1;
        return;
      }
      cur = next;
      walkguard(steps, subsegpool->livecount + 1, "getseghasorg");
    }
  }
  internalerror("Internalerror in getseghasorg():  Unable to find the subseg.\n");
}

bool qembramesh::findorg(face* s, point pt) {
  if (sorg(*s) == pt) return true;
  if (sdest(*s) == pt) {
    snextedge(*s);
    return true;
  }
  if (sapex(*s) == pt) {
    sprevedge(*s);
    return true;
  }
  return false;
}

bool qembramesh::findorg(triface* t, point pt) {
  if (org(*t) == pt) return true;
  if (dest(*t) == pt) {
    nextedge(*t);
    return true;
  }
  if (apex(*t) == pt) {
    prevedge(*t);
    return true;
  }
  if (oppo(*t) == pt) {
    // The face around the edge that holds the opposite corner, at its edge
    // ending in the old origin's predecessor: its origin is pt.
    if (t->ver & 1) t->ver--;
    nextfaceinside(*t);
    prevedge(*t);
    return true;
  }
  return false;
}

void qembramesh::findedge(face* s, point a, point b) {
  for (int i = 0; i < 3; i++) {
    if (sorg(*s) == a && sdest(*s) == b) return;
    if (sorg(*s) == b && sdest(*s) == a) {
      sreverse(*s);
      return;
    }
    snextedge(*s);
  }
  internalerror("Internalerror in findedge():  Unable to find an edge in subface.\n");
}

// An edge of a face has one version per direction: the slots of its ends
// name it.
void qembramesh::findedge(triface* t, point a, point b) {
  const int sa = cornerslot(t->tet, a), sb = cornerslot(t->tet, b);
  const int v = sa < 0 || sb < 0 ? -1 : slots2ver[t->loc][sa][sb];
  if (v >= 0) {
    t->ver = v;
    return;
  }
  internalerror("Internalerror in findedge():  Unable to find an edge in tet.\n");
}

void qembramesh::sstpivot(face* seg, triface* t) {
  face s = shellword(seg->sh, 0);  // a subface containing the subsegment
  double* w = s.sh[6 + (s.shver & 1)];
  if (decodeptr(w) == dummytet) w = s.sh[6 + ((s.shver & 1) ^ 1)];
  t->tet = decodeptr(w);
  t->loc = lowbits(w, 3);
  t->ver = 0;
  // Outer space on both sides: 1.4.3 answers with the outer tetrahedron.
  if constexpr (version::kOuterSubsegmentGivesDummy) {
    if (t->tet == dummytet) return;
  }
  findedge(t, sorg(*seg), sdest(*seg));
}

void qembramesh::tsspivot(triface* t, face* seg) {
  const point o = org(*t), d = dest(*t), start = apex(*t);
  triface cur = *t;
  bool reversed = false;
  long steps = 0;
  for (;;) {
    face s;
    tetsubface(cur, s);
    if (s.sh != dummysh && sapex(s) != nullptr) {
      findedge(&s, o, d);
      ssubseg(s, *seg);
      if (seg->sh != dummysh && sorg(*seg) != o) sreverse(*seg);
      return;
    }
    if (!nextface(cur)) {
      // The hull: turn the other way once, from the start.
      if (reversed) break;
      reversed = true;
      cur = *t;
      reverseedge(cur);
      continue;
    }
    if (apex(cur) == start) break;  // a full turn
    walkguard(steps, 2 * tetpool->livecount + 2, "tsspivot");
  }
  // No subface at the edge: it may still carry a subsegment bounding no
  // facet.
  *seg = looseseg(o, d);
  if (seg->sh != dummysh && sorg(*seg) != o) sreverse(*seg);
}

}  // namespace QEMBRA_NS
