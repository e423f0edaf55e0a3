// The flip of the common edge of two coplanar subfaces: the two records are
// re-cornered to the other diagonal of their quadrilateral, and the four
// outer edges, with their neighbours and their rings around subsegments,
// follow the record that now owns them.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"

#include <cstdio>

namespace qembra_141 {

using namespace surface;

namespace {

// What an outer edge was bonded to before the flip.
struct outeredge {
  Q::face edge;   // the edge in its old subface
  Q::face next;   // the neighbour across it, as linked
  Q::face seg;    // its subsegment, or the null shell
  Q::face prior;  // in a ring of two or more: the subface linking to `edge`
  Q::point lorg = nullptr, ldest = nullptr;  // the edge as prior's link names it
};

// The subface of the ring at `edge` whose link leads to edge's record. A
// ring that never comes back is a broken mesh.
Q::face ringpredecessor(Q& m, const Q::face& edge, Q::face cur) {
  for (long steps = 0;; steps++) {
    if (steps > m.subfacepool->livecount) {
      internalerror(
          "Internal error in flip22sub():  A ring around a subsegment does not close.\n");
    }
    Q::face ahead;
    m.findedge(&cur, Q::sorg(edge), Q::sdest(edge));
    Q::spivot(cur, ahead);
    if (ahead.sh == edge.sh) return cur;
    if (ahead.sh == m.dummysh) {
      internalerror(
          "Internal error in flip22sub():  A ring around a subsegment is open.\n");
    }
    cur = ahead;
  }
}

outeredge noteouter(Q& m, const Q::face& edge) {
  outeredge o;
  o.edge = edge;
  Q::spivot(edge, o.next);
  Q::sspivot(edge, o.seg);
  o.prior = nullshell(m);
  if (o.seg.sh != m.dummysh && o.next.sh != m.dummysh && o.next.sh != edge.sh) {
    o.prior = ringpredecessor(m, edge, o.next);
    Q::face old;
    Q::spivot(o.prior, old);
    o.lorg = Q::sorg(old);
    o.ldest = Q::sdest(old);
  }
  return o;
}

// `owner` (the new record at this edge) takes the old owner's place.
void rebond(Q& m, const outeredge& o, const Q::face& owner) {
  if (o.seg.sh == m.dummysh) {
    if (o.next.sh == m.dummysh) {
      Q::setspivot(owner, o.next);
    } else {
      sbond(owner, o.next);
    }
    return;
  }
  if (o.next.sh == o.edge.sh) {
    Q::setspivot(owner, owner);  // alone in its ring
  } else {
    if (o.prior.sh != m.dummysh) {
      // The predecessor's link names the owner at the same directed edge
      // as it named the old owner.
      Q::face link = owner;
      m.findedge(&link, o.lorg, o.ldest);
      Q::setspivot(o.prior, link);
    }
    Q::setspivot(owner, o.next);
  }
  Q::ssbond(owner, o.seg);
}

}  // namespace

void qembramesh::flip22sub(face* flipedge, queue* flipqueue) {
  face abc = *flipedge, bad;
  const point a = sorg(abc), b = sdest(abc), c = sapex(abc);
  spivot(abc, bad);
  if (sorg(bad) != b) sesym(bad);
  const point d = sapex(bad);
  if (behavior->verbose > 2) {
    std::printf("    Flip sub edge (%d, %d).\n", pointmark(a), pointmark(b));
  }

  // The outer edges bc, ca (of abc) and ad, db (of bad).
  face e = abc;
  senext(e);
  const outeredge bc = noteouter(*this, e);
  senext(e);
  const outeredge ca = noteouter(*this, e);
  e = bad;
  senext(e);
  const outeredge ad = noteouter(*this, e);
  senext(e);
  const outeredge db = noteouter(*this, e);

  // Re-corner through the two handles, so that each record keeps its
  // orientation relative to the facet: abc reads d, c, a and bad reads c,
  // d, b. Both records lose every old bond.
  face dca = abc, cdb = bad;
  setsorg(dca, d);
  setsdest(dca, c);
  setsapex(dca, a);
  setsorg(cdb, c);
  setsdest(cdb, d);
  setsapex(cdb, b);
  for (int k = 0; k < 3; k++) {
    dca.sh[k] = encode(dummysh, 0);
    cdb.sh[k] = encode(dummysh, 0);
    dca.sh[8 + k] = encode(dummysh, 0);
    cdb.sh[8 + k] = encode(dummysh, 0);
  }
  // dca's edges after d -> c: c -> a, a -> d; cdb's after c -> d: d -> b,
  // b -> c.
  face ownca = dca, ownad = dca, owndb = cdb, ownbc = cdb;
  senext(ownca);
  sprevedge(ownad);
  senext(owndb);
  sprevedge(ownbc);
  rebond(*this, ca, ownca);
  rebond(*this, ad, ownad);
  rebond(*this, db, owndb);
  rebond(*this, bc, ownbc);
  sbond(dca, cdb);

  if (flipqueue != nullptr) {
    // Each edge as its neighbour sees it; where that is the null shell or
    // the record itself (an edge on the hull or alone in its ring), as its
    // new owner sees it: flipsub passes over such an edge.
    const face owners[4] = {ownbc, ownca, ownad, owndb};
    const outeredge* outers[4] = {&bc, &ca, &ad, &db};
    for (int i = 0; i < 4; i++) {
      const outeredge& o = *outers[i];
      face other = o.next.sh == dummysh || o.next.sh == o.edge.sh ? owners[i] : o.next;
      enqueueflipedge(other, flipqueue);
    }
  }
}

}  // namespace qembra_141
