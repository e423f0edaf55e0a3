// Edge flips inside a facet: one flip of two subfaces, the recursive flip
// that first makes an edge flippable, and the queueing of the edges around
// a just-split segment.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cmath>
#include <cstdio>

namespace QEMBRA_NS {

void qembramesh::flip22sub(face* flipedge, queue* flipqueue) {
  face abc = *flipedge, bad;
  point a = sorg(abc), b = sdest(abc), c = sapex(abc);
  sneighbor(abc, bad);
  if (sorg(bad) != b) sreverse(bad);
  point d = sapex(bad);
  if (behavior->verbose > 2) {
    std::printf("    Flip sub edge (%d, %d).\n", pointmark(a), pointmark(b));
  }

  // The outer edges bc, ca, ad, db: neighbour as stored, subsegment and,
  // at a segment, the subface that links to this one in the cycle.
  face edge[4] = {abc, abc, bad, bad};
  snextedge(edge[0]);
  sprevedge(edge[1]);
  snextedge(edge[2]);
  sprevedge(edge[3]);
  face outer[4], seg[4], inner[4];
  for (int i = 0; i < 4; i++) {
    sneighbor(edge[i], outer[i]);
    ssubseg(edge[i], seg[i]);
    inner[i].sh = dummysh;
    inner[i].shver = 0;
    if (seg[i].sh == dummysh) continue;
    if (outer[i].sh == edge[i].sh) {
      outer[i].sh = dummysh;
      outer[i].shver = 0;
    } else if (outer[i].sh != dummysh) {
      face cur = outer[i], next;
      long steps = 0;
      for (;;) {
        sneighbor(cur, next);
        if (next.sh == edge[i].sh) break;
        cur = next;
        walkguard(steps, subfacepool->livecount + 1, "flip22sub");
      }
      inner[i] = cur;
    }
    ssegdissolve(edge[i]);
  }

  // New owners of the outer edges: abc's slots now hold dc, ca, ad and
  // bad's slots cd, db, bc. Attached in the order ca, ad, db, bc.
  face owner[4] = {abc, abc, bad, bad};
  snextedge(owner[0]);  // ca
  sprevedge(owner[1]);  // ad
  snextedge(owner[2]);  // db
  sprevedge(owner[3]);  // bc
  const int from[4] = {1, 2, 3, 0};
  for (int k = 0; k < 4; k++) {
    int i = from[k];
    face& s = owner[k];
    if (seg[i].sh == dummysh) {
      sbond(s, outer[i]);
      continue;
    }
    if (outer[i].sh == dummysh) {
      setsneighbor(s, s);
      dummysh[0] = encode(s.sh, s.shver);
    } else {
      setsneighbor(inner[i], s);
      setsneighbor(s, outer[i]);
    }
    ssegbond(s, seg[i]);
  }
  setsorg(abc, d);
  setsdest(abc, c);
  setsapex(abc, a);
  setsorg(bad, c);
  setsdest(bad, d);
  setsapex(bad, b);

  if (flipqueue != nullptr) {
    for (int i = 0; i < 4; i++) enqueueflipedge(outer[i], flipqueue);
  }
}

void qembramesh::flipedgerecursive(face* flipedge, queue* flipqueue) {
  flipedgerecursive(flipedge, flipqueue, 0);
}

// Each level flips away an edge of the neighbour that keeps the
// quadrilateral around ab from being convex. The depth and the number of
// rounds are bounded by the number of subfaces: a degenerate facet ends
// in an internal error instead of an endless recursion.
void qembramesh::flipedgerecursive(face* flipedge, queue* flipqueue, long depth) {
  const long limit = subfacepool->livecount + 1;
  if (depth > limit) {
    internalerror("Internal error in flipedgerecursive():  The recursion does not end.\n");
  }
  point a = sorg(*flipedge), b = sdest(*flipedge), c = sapex(*flipedge);
  long rounds = 0;
  for (;;) {
    face nb;
    sneighbor(*flipedge, nb);
    point d = sapex(nb);
    double oa = orient3d(c, d, abovepoint, a);
    double ob = orient3d(c, d, abovepoint, b);
    if ((oa < 0.0 && ob > 0.0) || (oa > 0.0 && ob < 0.0)) {
      flip22sub(flipedge, flipqueue);
      findedge(flipedge, c, d);
      return;
    }
    if (sorg(nb) != b) sreverse(nb);
    QEMBRA_MESH_ASSERT("qembra.cxx", sdest(nb) == a);
    if (std::fabs(oa) > std::fabs(ob)) {
      snextedge(nb);
    } else {
      sprevedge(nb);
    }
    flipedgerecursive(&nb, flipqueue, depth + 1);
    walkguard(rounds, limit, "flipedgerecursive");
  }
}

void qembramesh::collectflipedges(point inspoint, face* splitseg, queue* flipqueue) {
  splitseg->shver = 0;
  if (sdest(*splitseg) != inspoint) splitseg->shver = 1;
  point p = sorg(*splitseg);

  // Every subface of the cycle at one subsegment, turned to run s -> t.
  auto around = [&](shellface segsh, point s, point t, bool previous) {
    face start = shellword(segsh, 0), cur = start;
    if (start.sh == dummysh) return;
    long steps = 0;
    do {
      findedge(&cur, s, t);
      face edge = cur;
      if (previous) {
        sprevedge(edge);
      } else {
        snextedge(edge);
      }
      enqueueflipedge(edge, flipqueue);
      sneighborself(cur);
      walkguard(steps, subfacepool->livecount + 1, "collectflipedges");
    } while (cur.sh != start.sh && cur.sh != dummysh);
  };
  around(splitseg->sh, p, inspoint, true);

  // The subsegment beyond v: end link 1 continues at the second corner,
  // end link 2 at the first.
  shellface nextseg = decodeptr(splitseg->sh[splitseg->sh[4] == inspoint ? 1 : 2]);
  if (nextseg == dummysh) return;
  point q = nextseg[3] == inspoint ? nextseg[4] : nextseg[3];
  around(nextseg, inspoint, q, false);
}

}  // namespace QEMBRA_NS
