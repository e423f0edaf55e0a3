// Moves of a handle that need a loop or a search: turning to an edge or an
// origin, the next face around an edge, the subsegment at a tetrahedron's
// edge and back, and walks along the subsegments of one input segment.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

void qembramesh::findedge(triface* t, point a, point b) {
  for (int i = 0; i < 3; i++) {
    if (org(*t) == a && dest(*t) == b) return;
    if (org(*t) == b && dest(*t) == a) {
      t->ver ^= 1;
      return;
    }
    t->ver = ve[t->ver];
  }
  internalerror("Internalerror in findedge():  Unable to find an edge in tet.\n");
}

void qembramesh::findedge(face* s, point a, point b) {
  for (int i = 0; i < 3; i++) {
    if (sorg(*s) == a && sdest(*s) == b) return;
    if (sorg(*s) == b && sdest(*s) == a) {
      s->shver ^= 1;
      return;
    }
    s->shver = ve[s->shver];
  }
  internalerror("Internalerror in findedge():  Unable to find an edge in subface.\n");
}

bool qembramesh::findorg(triface* t, point p) {
  if (org(*t) == p) return true;
  if (dest(*t) == p) {
    nextedge(*t);
    return true;
  }
  if (apex(*t) == p) {
    t->ver = ve[ve[t->ver]];
    return true;
  }
  if (oppo(*t) == p) {
    // An even version turns inside this tetrahedron, onto a face that has p
    // as its apex.
    if (t->ver & 1) t->ver--;
    getnextface(t, nullptr);
    t->ver = ve[ve[t->ver]];
    return true;
  }
  return false;
}

bool qembramesh::findorg(face* s, point p) {
  if (sorg(*s) == p) return true;
  if (sdest(*s) == p) {
    senext(*s);
    return true;
  }
  if (sapex(*s) == p) {
    s->shver = ve[ve[s->shver]];
    return true;
  }
  return false;
}

bool qembramesh::getnextface(triface* t, triface* out) {
  triface n = *t;
  if ((t->ver & 1) != 0) {
    sym(*t, n);
    if (n.tet == dummytet) return false;
    findedge(&n, org(*t), dest(*t));
  }
  const int l = n.loc, v = n.ver;
  n.loc = locver2nextf[l][v][0];
  n.ver = locver2nextf[l][v][1];
  *(out != nullptr ? out : t) = n;
  return true;
}

void qembramesh::getnextsface(face* s, face* out) {
  face seg, next;
  sspivot(*s, seg);
  if (seg.sh == dummysh || sorg(seg) == sorg(*s)) {
    spivot(*s, next);
  } else {
    // The ring runs the other way round here: the next subface is the one
    // whose link leads back to s.
    face cur = *s, ahead;
    spivot(cur, ahead);
    while (ahead.sh != s->sh) {
      cur = ahead;
      spivot(cur, ahead);
    }
    next = cur;
  }
  if (sorg(next) != sorg(*s)) sesym(next);
  *(out != nullptr ? out : s) = next;
}

namespace {

// No subface at t's edge: it may still carry a subsegment that bounds no
// facet, turned to run as t's edge.
qembramesh::face looseat(const qembramesh& m, const qembramesh::triface& t) {
  qembramesh::face g = m.looseseg(qembramesh::org(t), qembramesh::dest(t));
  if (g.sh != m.dummysh && qembramesh::sorg(g) != qembramesh::org(t)) qembramesh::sesym(g);
  return g;
}

}  // namespace

void qembramesh::tsspivot(triface* t, face* seg) {
  triface spin = *t;
  face sub;
  sub.sh = nullptr;
  bool reversed = false;
  while (true) {
    tspivot(spin, sub);
    if (sub.sh != dummysh && sub.sh != nullptr && sub.sh[3] != nullptr) break;
    lookupsteps++;
    if (!getnextface(&spin, nullptr)) {
      if (reversed) {
        *seg = looseat(*this, *t);
        return;
      }
      // The hull: spin the other way from t.
      reversed = true;
      spin = *t;
      reverseedge(spin);
      continue;
    }
    if (apex(spin) == apex(*t)) {
      *seg = looseat(*this, *t);
      return;
    }
  }
  findedge(&sub, org(*t), dest(*t));
  sspivot(sub, *seg);
  if (seg->sh != dummysh && sorg(*seg) != sorg(sub)) sesym(*seg);
}

void qembramesh::sstpivot(face* seg, triface* t) {
  face sub = shellword(seg->sh, 0);
  // A loose subsegment has no subface to lead to its edge: a walk finds it
  // (the outer space when the edge is gone).
  if (sub.sh == dummysh && !loosesegs.empty()) {
    if (!tetatlooseseg(*seg, t)) *t = triface{dummytet, 0, 0};
    if (t->tet != dummytet) findedge(t, sorg(*seg), sdest(*seg));
    return;
  }
  stpivot(sub, *t);
  if (t->tet == dummytet) {
    sesym(sub);
    stpivot(sub, *t);
  }
  findedge(t, sorg(*seg), sdest(*seg));
}

// The caller guarantees that s's origin lies on a segment of the facet.
void qembramesh::getonextseg(face* s, face* seg) {
  const point o = sorg(*s);
  face cur = *s;
  while (true) {
    face edge = cur;
    edge.shver = ve[ve[edge.shver]];
    sspivot(edge, *seg);
    if (seg->sh != dummysh) {
      if (sorg(*seg) != o) sesym(*seg);
      return;
    }
    spivot(edge, cur);
    if (sorg(cur) != o) sesym(cur);
  }
}

namespace {

// Walks from `start` along the subsegments of its input segment, beyond
// its origin (or its destination), while `more` accepts the end reached;
// returns the last end. The link at a version's origin end is word
// ve(ve(v)) / 2, at its destination end word ve(v) / 2.
template <class More>
qembramesh::point walksegment(qembramesh::shellface dummysh, const qembramesh::face& start,
                              bool fromorigin, More more) {
  typedef qembramesh Q;
  Q::face cur = start;
  Q::point end = fromorigin ? Q::sorg(cur) : Q::sdest(cur);
  while (more(end)) {
    const int word = (fromorigin ? Q::ve[Q::ve[cur.shver]] : Q::ve[cur.shver]) >> 1;
    Q::face next = Q::shellword(cur.sh, word);
    if (next.sh == dummysh) break;
    // Orient the next one along the walk: its near end is the current end.
    if (fromorigin ? Q::sdest(next) != end : Q::sorg(next) != end) Q::sesym(next);
    end = fromorigin ? Q::sorg(next) : Q::sdest(next);
    cur = next;
  }
  return end;
}

}  // namespace

qembramesh::point qembramesh::getsubsegfarorg(face* seg) {
  return walksegment(dummysh, *seg, true, [](point) { return true; });
}

qembramesh::point qembramesh::getsubsegfardest(face* seg) {
  return walksegment(dummysh, *seg, false, [](point) { return true; });
}

qembramesh::point qembramesh::getsegmentorigin(face* seg) {
  return walksegment(dummysh, *seg, true, [this](point p) {
    return pointtype(p) != SEGMENT_CORNER && pointtype(p) != ACUTE_CORNER;
  });
}

void qembramesh::getseghasorg(face* seg, point p) {
  if (sorg(*seg) == p) return;
  // Backwards from the origin while the end lies on the segment.
  face cur = *seg;
  point end = sorg(cur);
  while (pointtype(end) == SEGMENT_STEINER) {
    face next = shellword(cur.sh, ve[ve[cur.shver]] >> 1);
    if (next.sh == dummysh) break;
    if (sdest(next) != end) sesym(next);
    if (sorg(next) == p) {
      *seg = next;
      return;
    }
    end = sorg(next);
    cur = next;
  }
  if (sdest(*seg) == p) {
    sesym(*seg);
    return;
  }
  // Forwards from the destination likewise.
  cur = *seg;
  end = sdest(cur);
  while (pointtype(end) == SEGMENT_STEINER) {
    face next = shellword(cur.sh, ve[cur.shver] >> 1);
    if (next.sh == dummysh) break;
    if (sorg(next) != end) sesym(next);
    if (sdest(next) == p) {
      sesym(next);
      *seg = next;
      return;
    }
    end = sdest(next);
    cur = next;
  }
  internalerror("Internalerror in getseghasorg():  Unable to find the subseg.\n");
}

}  // namespace qembra_141
