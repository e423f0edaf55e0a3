// Spreading the removal marks from tetrahedron to tetrahedron up to the
// facets of the PLC; a subface left with removed space on both sides (an
// open face) leaves the rings at its subsegments and the mesh.
#include <cstdio>

#include "qembra141/regions/regions_pool.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// Side shver mod 2 of s faces no tetrahedron any more; the record's mark in
// word 6 survives.
void facesoutside(const Q& m, const Q::face& s) {
  const int side = 6 + (s.shver & 1);
  const int keep = side == 6 ? Q::lowbits(s.sh[6], 4) : 0;
  s.sh[side] = Q::encode(m.dummytet, keep);
}

// The subsegments before and after g along its segment forget it.
void unchainsubseg(const Q& m, Q::shellface g) {
  for (int k = 1; k < 3; k++) {
    Q::shellface nb = Q::decodeptr(g[k]);
    if (nb == m.dummysh || nb == nullptr) continue;
    for (int j = 1; j < 3; j++) {
      if (Q::decodeptr(nb[j]) == g) nb[j] = Q::encode(m.dummysh, 0);
    }
  }
}

// s leaves the ring of subfaces at each of its subsegments; a subsegment
// that s alone borders goes with it.
void leaverings(Q& m, Q::face s) {
  for (s.shver = 0; s.shver < 6; s.shver += 2) {
    Q::face g;
    Q::sspivot(s, g);
    if (g.sh == m.dummysh) continue;
    Q::face next;
    Q::spivot(s, next);
    if (next.sh == s.sh || next.sh == m.dummysh) {
      unchainsubseg(m, g.sh);
      m.shellfacedealloc(m.subsegpool, g.sh);
      continue;
    }
    // The member that links to s skips it; a chain that ends (the null
    // shell) instead of closing has no such member.
    Q::face p = next;
    long steps = 0;
    while (true) {
      Q::face q;
      Q::spivot(p, q);
      if (q.sh == s.sh) {
        Q::setspivot(p, next);
        break;
      }
      if (q.sh == m.dummysh) {
        p = next;
        break;
      }
      p = q;
      if (++steps > m.subfacepool->livecount)
        internalerror(
            "Internal error in leaverings():  A walk in the mesh does not come back to its "
            "start.\n");
    }
    Q::ssbond(p, g);
  }
}

// Before s is freed: at each edge without a subsegment the subface that
// links to s skips it; one left alone there has no neighbour any more.
void leavefacetrings(const Q& m, Q::face s) {
  for (s.shver = 0; s.shver < 6; s.shver += 2) {
    Q::face g, next;
    Q::sspivot(s, g);
    Q::spivot(s, next);
    if (g.sh != m.dummysh || next.sh == m.dummysh || next.sh == s.sh) continue;
    Q::face p = next;
    long steps = 0;
    while (true) {
      Q::face q;
      Q::spivot(p, q);
      if (q.sh == s.sh) break;
      if (q.sh == m.dummysh) {
        p.sh = nullptr;
        break;
      }
      p = q;
      if (++steps > m.subfacepool->livecount)
        internalerror(
            "Internal error in leavefacetrings():  A walk in the mesh does not come back to its "
            "start.\n");
    }
    if (p.sh == nullptr) continue;
    Q::setspivot(p, p.sh == next.sh ? Q::face{m.dummysh, 0} : next);
  }
}

}  // namespace

void qembramesh::removeopenface(const face& s, const triface& n) {
  leaverings(*this, s);
  if (n.tet != dummytet) n.tet[8 + n.loc] = encode(dummysh, 0);
  if (input->mesh_dim == 3) {
    leavefacetrings(*this, s);
    shellfacedealloc(subfacepool, s.sh);
    return;
  }
  // A planar input keeps its subfaces: they are the output.
  facesoutside(*this, face{s.sh, 0});
  facesoutside(*this, face{s.sh, 1});
}

void qembramesh::plague(memorypool* pool) {
  if (behavior->verbose) std::printf("  Marking neighbors of marked tetrahedra.\n");
  bool warned = false;
  pool->traversalinit();
  while (void* item = pool->traverse()) {
    triface t;
    t.tet = regions::poolitem(item);
    uninfect(t);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      sym(t, n);
      face s;
      tspivot(t, s);
      if (n.tet == dummytet || infected(n)) {
        if (s.sh == dummysh) continue;
        if (!warned && !behavior->quiet) {
          std::printf("Warning:  Detecting an open face (%d, %d, %d).\n", pointmark(s.sh[3]),
                      pointmark(s.sh[4]), pointmark(s.sh[5]));
        }
        warned = true;
        noteopenface(s.sh[3], s.sh[4], s.sh[5]);
        removeopenface(s, n);
        // t goes too; its link must not name a freed record meanwhile.
        t.tet[8 + t.loc] = encode(dummysh, 0);
        continue;
      }
      if (s.sh == dummysh) {
        infect(n);
        regions::addtet(pool, n.tet);
        continue;
      }
      // A facet between removed and kept space: from now on it faces the
      // outside on t's side and bounds the domain.
      facesoutside(*this, s);
      if (shellmark(s.sh) == 0) setshellmark(s.sh, 1);
    }
    infect(t);
  }
}

}  // namespace qembra_141
