// Moving a subface edge's attachments to another subface: the neighbour,
// the place in the cycle of subfaces around a segment and the subsegment;
// the fields a new subface inherits; subfaces bonded to tetrahedra that a
// volume split has already made.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// The subsegment is detached from e: whoever takes the place attaches it
// again, so a split never leaves it on two edges.
qembramesh::edgeplace qembramesh::takeedgeplace(const face& e) {
  edgeplace p;
  sneighbor(e, p.outer);
  ssubseg(e, p.seg);
  p.inner.sh = dummysh;
  p.inner.shver = 0;
  if (p.seg.sh == dummysh) return p;
  if (p.outer.sh == e.sh) {
    p.outer.sh = dummysh;
    p.outer.shver = 0;
  } else if (p.outer.sh != dummysh) {
    face cur = p.outer, next;
    long steps = 0;
    for (;;) {
      sneighbor(cur, next);
      if (next.sh == e.sh) break;
      cur = next;
      walkguard(steps, subfacepool->livecount + 1, "takeedgeplace");
    }
    p.inner = cur;
  }
  ssegdissolve(e);
  return p;
}

// s takes the recorded place: mutual neighbours at an ordinary edge, the
// same position in the cycle at a segment (itself when alone there).
void qembramesh::giveedgeplace(const face& s, const edgeplace& p) {
  if (p.seg.sh == dummysh) {
    sbond(s, p.outer);
    return;
  }
  if (p.outer.sh == dummysh) {
    setsneighbor(s, s);
  } else {
    setsneighbor(p.inner, s);
    setsneighbor(s, p.outer);
  }
  ssegbond(s, p.seg);
}

// The area (or length) bound where the records carry one; the marker and
// the shell type, and the periodic group, where the new element inherits
// them.
void qembramesh::copyshellfields(const face& from, const face& to, bool markandtype,
                                 bool pbcgroup) const {
  if (behavior->quality && hasconstraints) setareabound(to, areabound(from));
  if (markandtype) {
    setshellmark(to, shellmark(from));
    setshelltype(to, shelltype(from));
  }
  if (pbcgroup && haspbc) setshellpbcgroup(to, shellpbcgroup(from));
}

// Face loc of `rec` holds p and q. The face (p, q, r) lies in the
// tetrahedron across the other face of `rec` at the edge pq; s is bonded
// to it on the side of s's orientation bit; that face is returned.
qembramesh::triface qembramesh::bondbeyond(tetrahedron rec, int loc, point p, point q, point r,
                            const face& s) {
  triface t = {rec, loc, 0};
  triface n;
  tetneighbor(faceat(rec, p, q, oppo(t)), n);
  if (n.tet == dummytet) {
    internalerror("Internal error in bondbeyond():  The tetrahedra are not split.\n");
  }
  triface f = faceat(n.tet, p, q, r);
  tetsubbond(f, s);
  return f;
}

}  // namespace QEMBRA_NS
