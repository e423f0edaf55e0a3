// Carving a facet: the subfaces of its triangulation outside its boundary
// segments or inside its holes are marked, the marks spread across edges
// without segments, and the marked subfaces and the segments no kept
// subface borders are deleted.
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

namespace {
void addvirus(qembramesh::memorypool* viri, const qembramesh::face& s) {
  qembramesh::infect(s);
  *static_cast<qembramesh::shellface*>(viri->alloc()) = s.sh;
}
// The neighbour across the handle's edge, or dummysh where the edge has no
// neighbour in this facet (a lone subface at a segment links to itself).
qembramesh::face facetneighbor(const qembramesh& m, const qembramesh::face& s) {
  qembramesh::face n;
  qembramesh::sneighbor(s, n);
  if (n.sh == s.sh) {
    n.sh = m.dummysh;
    n.shver = 0;
  }
  return n;
}
}  // namespace

// A deleted subsegment leaves its segment's chain: the neighbours' end
// links to it become chain ends instead of links to a freed record.
void qembramesh::unchainsubseg(shellface seg) const {
  for (int w = 1; w <= 2; w++) {
    shellface nb = decodeptr(seg[w]);
    if (nb == dummysh || isdeadshell(nb)) continue;
    for (int k = 1; k <= 2; k++) {
      if (decodeptr(nb[k]) == seg) nb[k] = encode(dummysh, 0);
    }
  }
}

void qembramesh::carveholessub(int holes, double* holelist, memorypool* viri) {
  infecthullsub(viri);
  for (int i = 0; i < holes; i++) {
    double* h = holelist + 3 * i;
    if (!inbox(h)) continue;
    face s = {dummysh, 0};
    if (locatesub(h, &s, 0, 0.0) == OUTSIDE) continue;
    if (!infected(s)) addvirus(viri, s);
  }
  if (viri->livecount > 0) plaguesub(viri);
}

void qembramesh::infecthullsub(memorypool* viri) {
  face start = shellword(dummysh, 0);
  if (start.sh == nullptr || start.sh == dummysh || isdeadshell(start.sh)) return;
  start.shver &= ~1;
  face cur = start;
  long steps = 0;
  do {
    face seg;
    ssubseg(cur, seg);
    if (!infected(cur) && seg.sh == dummysh) addvirus(viri, cur);
    // The next hull edge starts at cur's destination: turn around it
    // through the subfaces until an edge without a neighbour.
    snextedge(cur);
    for (face n = facetneighbor(*this, cur); n.sh != dummysh; n = facetneighbor(*this, cur)) {
      cur = n;
      cur.shver &= ~1;
      snextedge(cur);
      walkguard(steps, 5 * (subfacepool->livecount + 1), "infecthullsub");
    }
    walkguard(steps, 5 * (subfacepool->livecount + 1), "infecthullsub");
  } while (cur.sh != start.sh || cur.shver != start.shver);
}

void qembramesh::plaguesub(memorypool* viri) {
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    shellface sh = *static_cast<shellface*>(item);
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, seg;
      face n = facetneighbor(*this, s);
      ssubseg(s, seg);
      if (n.sh != dummysh && !infected(n)) {
        if (seg.sh == dummysh) {
          addvirus(viri, n);
        } else {
          // A boundary between a removed and a kept subface: the segment
          // stays with the kept one.
          ssegbond(n, seg);
        }
      } else if (seg.sh != dummysh) {
        unchainsubseg(seg.sh);
        shellfacedealloc(subsegpool, seg.sh);
        if (n.sh != dummysh) ssegdissolve(n);
      }
    }
  }

  // dummysh's link 0 is left on a kept subface next to the removed area;
  // when none is left it names no subface at all rather than a freed one.
  face kept = {dummysh, 0};
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    shellface sh = *static_cast<shellface*>(item);
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v};
      face n = facetneighbor(*this, s);
      if (n.sh == dummysh) continue;
      sdissolve(n);
      if (!infected(n)) kept = n;
    }
    shellfacedealloc(subfacepool, sh);
  }
  dummysh[0] = encode(kept.sh, kept.shver);
  viri->restart();
}

}  // namespace QEMBRA_NS
