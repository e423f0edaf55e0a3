// The split of a face at a point on it (its one or two tetrahedra into
// three each, a subface there into three), and its inverse.
#include "qembra141/insertion/insertion_handles.h"

#include <cstdio>

namespace qembra_141 {

using namespace splitting;

// A face is cut at v by keeping the tetrahedron record on each side and adding two new ones beside
// it, so (a, b, c, d) becomes abvd, bcvd and cavd. What lies beyond the outer faces is read with
// across() before any corner changes and handed on with attach() afterwards. The handle comes back
// as (a, b, v), the form the inverse takes: it finds the added records through their bonds, puts c
// back in v's slot and frees them. The inverse therefore needs the records around v still bonded
// as the split left them.
void qembramesh::splittetface(point v, triface* splittet, queue* flipqueue) {
  // An even version fixes the turning sense of a, b, c towards d, on which the corner orders
  // passed to newtet() rely.
  splittet->ver &= ~1;
  const triface abc = *splittet;
  const point a = org(abc), b = dest(abc), c = apex(abc), d = oppo(abc);
  triface n;
  sym(abc, n);
  const bool twosides = n.tet != dummytet;
  point e = nullptr;
  const tetrahedron abvd = abc.tet, bave = twosides ? n.tet : nullptr;
  if (twosides) e = othercorner(bave, a, b, c);
  face sub{dummysh, 0};
  if (bondsubfaces(*this)) {
    tspivot(abc, sub);
    if (sub.sh != dummysh) findedge(&sub, a, b);
  }
  if (behavior->verbose > 1) {
    std::printf("  Inserting point %d on face (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  // Taken while abvd still has corner c, since faceat() stops with an internal error when a corner
  // is missing.
  const outside bcd = across(*this, faceat(abvd, b, c, d));
  const outside cad = across(*this, faceat(abvd, c, a, d));
  outside cbe{}, ace{};
  if (twosides) {
    cbe = across(*this, faceat(bave, c, b, e));
    ace = across(*this, faceat(bave, a, c, e));
  }

  const tetrahedron bcvd = newtet(*this, b, c, v, d, abvd);
  const tetrahedron cavd = newtet(*this, c, a, v, d, abvd);
  // v enters c's slot, so the location and version in abc now name (a, b, v).
  replacecorner(abvd, c, v);
  attach(*this, faceat(bcvd, b, c, d), bcd);
  attach(*this, faceat(cavd, c, a, d), cad);
  bond(faceat(abvd, b, v, d), faceat(bcvd, b, v, d));
  bond(faceat(abvd, a, v, d), faceat(cavd, a, v, d));
  bond(faceat(bcvd, c, v, d), faceat(cavd, c, v, d));
  // These two slots belonged to faces bcd and cad and still hold their subface links, which
  // attach() has passed to the new records.
  clearsubface(*this, faceat(abvd, b, v, d));
  clearsubface(*this, faceat(abvd, a, v, d));
  tetrahedron cbve = nullptr, acve = nullptr;
  if (twosides) {
    // e lies on the other side of the face, so the first two corners run opposite to those of bcvd
    // and cavd.
    cbve = newtet(*this, c, b, v, e, bave);
    acve = newtet(*this, a, c, v, e, bave);
    replacecorner(bave, c, v);
    attach(*this, faceat(cbve, c, b, e), cbe);
    attach(*this, faceat(acve, a, c, e), ace);
    bond(faceat(bcvd, b, c, v), faceat(cbve, b, c, v));
    bond(faceat(cavd, c, a, v), faceat(acve, c, a, v));
    bond(faceat(bave, b, v, e), faceat(cbve, b, v, e));
    bond(faceat(bave, a, v, e), faceat(acve, a, v, e));
    bond(faceat(cbve, c, v, e), faceat(acve, c, v, e));
    clearsubface(*this, faceat(bave, b, v, e));
    clearsubface(*this, faceat(bave, a, v, e));
  } else {
    // One hull face became three.
    hullfacecount += 2;
  }
  if (sub.sh != dummysh) splitsubface(v, &sub, nullptr);
  *splittet = abc;
  recenttet = abc;

  if (behavior->verbose > 3) {
    const tetrahedron made[6] = {abvd, bcvd, cavd, bave, cbve, acve};
    const char* label[6] = {"    Updating abvd ", "    Creating bcvd ", "    Creating cavd ",
                            "    Updating bave ", "    Creating cbve ", "    Creating acve "};
    for (int i = 0; i < (twosides ? 6 : 3); i++) {
      std::printf("%s", label[i]);
      triface t{made[i], 0, 0};
      printtet(&t);
    }
  }
  // Only the faces opposite v are queued, one for each tetrahedron.
  queueface(*this, flipqueue, faceat(abvd, a, b, d));
  queueface(*this, flipqueue, faceat(bcvd, b, c, d));
  queueface(*this, flipqueue, faceat(cavd, c, a, d));
  if (twosides) {
    queueface(*this, flipqueue, faceat(bave, b, a, e));
    queueface(*this, flipqueue, faceat(cbve, c, b, e));
    queueface(*this, flipqueue, faceat(acve, a, c, e));
  }
}

void qembramesh::unsplittetface(triface* splittet) {
  splittet->ver &= ~1;
  const triface abv = *splittet;
  const point a = org(abv), b = dest(abv), v = apex(abv), d = oppo(abv);
  const tetrahedron abcd = abv.tet;
  triface nb, na;
  sym(faceat(abcd, b, v, d), nb);
  sym(faceat(abcd, a, v, d), na);
  // The kept record lost c in the split, so c is read from the neighbour across (b, v, d).
  const point c = othercorner(nb.tet, b, v, d);
  triface n;
  sym(abv, n);
  const bool twosides = n.tet != dummytet;
  const tetrahedron bace = twosides ? n.tet : nullptr;
  point e = nullptr;
  triface eb, ea;
  if (twosides) {
    e = othercorner(bace, a, b, v);
    sym(faceat(bace, b, v, e), eb);
    sym(faceat(bace, a, v, e), ea);
  }
  if (behavior->verbose > 1) {
    std::printf("  Removing point %d on face (%d, %d, %d).\n", pointmark(v), pointmark(a),
                pointmark(b), pointmark(c));
  }
  // The outer links now sit on the added tetrahedra and must be read before these are freed.
  const outside bcd = across(*this, faceat(nb.tet, b, c, d));
  const outside cad = across(*this, faceat(na.tet, c, a, d));
  outside cbe{}, ace{};
  if (twosides) {
    cbe = across(*this, faceat(eb.tet, c, b, e));
    ace = across(*this, faceat(ea.tet, a, c, e));
  }
  face sub{dummysh, 0};
  if (bondsubfaces(*this)) {
    tspivot(abv, sub);
    if (sub.sh != dummysh) findedge(&sub, a, b);
  }

  // c must be back in place before faceat() can find the outer faces; attaching them overwrites
  // the bonds to the tetrahedra being dropped.
  replacecorner(abcd, v, c);
  attach(*this, faceat(abcd, b, c, d), bcd);
  attach(*this, faceat(abcd, c, a, d), cad);
  if (twosides) {
    replacecorner(bace, v, c);
    attach(*this, faceat(bace, c, b, e), cbe);
    attach(*this, faceat(bace, a, c, e), ace);
  } else {
    hullfacecount -= 2;
  }
  if (sub.sh != dummysh) unsplitsubface(&sub);
  tetrahedrondealloc(nb.tet);
  tetrahedrondealloc(na.tet);
  if (twosides) {
    tetrahedrondealloc(eb.tet);
    tetrahedrondealloc(ea.tet);
  }
}

}  // namespace qembra_141
