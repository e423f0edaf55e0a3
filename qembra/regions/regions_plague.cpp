// Spreading the removal marks from tetrahedron to tetrahedron up to the
// facets of the PLC, and taking out the subfaces that are left with
// removed space on both sides.
#include <cstdio>

#include "qembra/regions/regions_internal.h"

namespace QEMBRA_NS {

using regions::addvirus;
using regions::meshtet;

void qembramesh::plague(memorypool* viri) {
  if (behavior->verbose) std::printf("  Marking neighbors of marked tetrahedra.\n");
  bool warned = false;
  viri->traversalinit();
  while (void* item = viri->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    uninfect(t);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      face s = regions::subfaceat(*this, t);
      if (meshtet(*this, n) && !infected(n)) {
        if (s.sh == dummysh) {
          addvirus(viri, n);
          continue;
        }
        // A facet between removed and kept space: it stays, facing the
        // outside from now on.
        subfacetetdissolve(s);
        if (shellmark(s) == 0) setshellmark(s, 1);
        dummytet[0] = encode(n.tet, n.loc);
      } else if (s.sh != dummysh) {
        if (!warned && !behavior->quiet) {
          face v = {s.sh, 0};
          std::printf("Warning:  Detecting an open face (%d, %d, %d).\n", pointmark(sorg(v)),
                      pointmark(sdest(v)), pointmark(sapex(v)));
        }
        warned = true;
        noteopenface(sorg(face{s.sh, 0}), sdest(face{s.sh, 0}), sapex(face{s.sh, 0}));
        detachopenface(t, s, n);
      }
    }
    infect(t);
  }
}

// s lies between t and n, both removed (or n the outer space): it leaves
// the rings at its segments, its lone segments go with it, and it is freed
// (kept but detached when the input is planar).
void qembramesh::detachopenface(const triface& t, face s, const triface& n) {
  triface check = t;
  face first = {s.sh, 0};
  findedge(&check, sorg(first), sdest(first));
  const bool keep = input->mesh_dim <= 2;
  leaverings(s);
  if (meshtet(*this, n)) tetsubdissolve(n);
  if (keep) {
    subfacetetdissolve(face{s.sh, 0});
    subfacetetdissolve(face{s.sh, 1});
    return;
  }
  unringsubface(s);
  shellfacedealloc(subfacepool, s.sh);
}

// s leaves the rings of subfaces at its segments; a segment that s alone
// borders is freed.
void qembramesh::leaverings(face s) {
  for (s.shver = 0; s.shver < 6; s.shver += 2) {
    face g;
    ssubseg(s, g);
    if (g.sh == dummysh) continue;
    face next;
    sneighbor(s, next);
    if (next.sh == s.sh || next.sh == dummysh) {
      // s alone at the segment: nothing borders it any more.
      unchainsubseg(g.sh);
      shellfacedealloc(subsegpool, g.sh);
      ssegdissolve(s);
      sdissolve(s);
      continue;
    }
    // Walk the ring to the subface that links to s and let it skip s.
    // An open chain (it ends at dummysh) has no link to s to redirect.
    face p = next;
    long steps = 0;
    for (;;) {
      face q;
      sneighbor(p, q);
      if (q.sh == s.sh) {
        setsneighbor(p, next);
        break;
      }
      if (q.sh == dummysh) break;
      p = q;
      walkguard(steps, subfacepool->livecount + 1, "plague");
    }
    ssegbond(p, g);
    // Out of the ring, s (when it is kept) has no neighbour at the edge.
    ssegdissolve(s);
    sdissolve(s);
  }
}

// Before s is freed: a neighbour across an edge without a segment that
// still links to s gets no neighbour there instead of a freed record.
void qembramesh::unringsubface(const face& s) {
  face e = {s.sh, 0};
  for (e.shver = 0; e.shver < 6; e.shver += 2) {
    face g, nb;
    ssubseg(e, g);
    sneighbor(e, nb);
    if (g.sh != dummysh || nb.sh == dummysh || nb.sh == s.sh || isdeadshell(nb.sh)) continue;
    face back;
    sneighbor(nb, back);
    if (back.sh == s.sh) sdissolve(nb);
  }
}

}  // namespace QEMBRA_NS
