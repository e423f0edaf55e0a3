// Inserting a point on a facet or a segment: the subfaces of each subface
// cavity are replaced by a fan of new subfaces around the point, bonded to
// the new tetrahedra on both sides and to the facet outside, and the split
// subsegment becomes two, each ringed by the new subfaces of every facet
// at it; then the new elements are tested for encroachment.
#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

#include <vector>

namespace QEMBRA_NS {

void qembramesh::insertbowatsubfaces(point bp, face* splitseg, int parts, list** sublists,
                                     list** subceillists, bowatsegends* ends) {
  if (splitseg != nullptr) {
    splitseg->shver = 0;
    ends->pa = sorg(*splitseg);
    ends->pb = sdest(*splitseg);
    ends->atpa.assign(parts, face{dummysh, 0});
    ends->atpb.assign(parts, face{dummysh, 0});
  }
  for (int i = 0; i < parts; i++) {
    list* edges = subceillists[i];
    if (edges->len() == 0) continue;
    // New subfaces on the hull change the number of hull faces by as many
    // as they outnumber the old ones.
    const face first = cavitylists::subitem(edges, 0);
    face other = first;
    sreverse(other);
    triface t0, t1;
    subfacetet(first, t0);
    subfacetet(other, t1);
    const bool onhull = t0.tet == dummytet || t1.tet == dummytet;
    if (onhull) hullfacecount += edges->len() - sublists[i]->len();
    for (int j = 0; j < edges->len(); j++) {
      face* item = static_cast<face*>((*edges)[j]);
      const face old = *item;
      face ns = makebowatsubface(old, bp);
      bondbowatsubface(ns, old, bp);
      *item = ns;
    }
    for (int j = 0; j < edges->len(); j++) {
      bondbowatfan(cavitylists::subitem(edges, j), bp, splitseg != nullptr ? ends : nullptr, i);
    }
  }
}

// A subface (x, y, p) for the boundary edge xy of an old subface s, with
// s's fields; across xy it takes s's place: s's neighbour outside the
// cavity, or s's place in the ring of subfaces around a segment there.
qembramesh::face qembramesh::makebowatsubface(const face& s, point bp) {
  face ns;
  makeshellface(subfacepool, &ns);
  // The same side bit keeps the orientation: the point lies on the same
  // side of xy as s's apex.
  ns.shver = s.shver & 1;
  setsorg(ns, sorg(s));
  setsdest(ns, sdest(s));
  setsapex(ns, bp);
  copyshellfields(s, ns, true, true);
  face seg;
  ssubseg(s, seg);
  if (seg.sh != dummysh) {
    const edgeplace place = takeedgeplace(s);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", place.inner.sh != s.sh);
    giveedgeplace(ns, place);
  } else {
    face outer;
    sneighbor(s, outer);
    if (outer.sh != dummysh) sbond(ns, outer);
  }
  return ns;
}

// Bonds the new subface ns (made from s's edge xy) to the new tetrahedra
// on both sides of it; ns ends at the side bit of the side it was found
// from.
void qembramesh::bondbowatsubface(face& ns, const face& s, point bp) {
  face side = s;
  triface t;
  subfacetet(side, t);
  if (t.tet == dummytet) {
    sreverse(side);
    sreverse(ns);
    subfacetet(side, t);
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", t.tet != dummytet && infected(t));
  const triface newtet = bowatnewtetbeside(t, sorg(s), sdest(s));
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", newtet.tet != t.tet);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", cornerslot(newtet.tet, bp) >= 0);
  const triface f = faceat(newtet.tet, sorg(s), sdest(s), bp);
  tetsubbond(f, ns);
  triface across;
  tetneighbor(f, across);
  if (across.tet != dummytet) {
    face back = ns;
    sreverse(back);
    tetsubbond(across, back);
  }
}

// From the cavity tetrahedron t at an old subface, turns around the edge
// xy through cavity tetrahedra to the first face that leaves the cavity:
// the tetrahedron outside (or the hull subface there) already names the
// new tetrahedron made from that face.
qembramesh::triface qembramesh::bowatnewtetbeside(const triface& t, point x, point y) {
  triface cur = t;
  long steps = 0;
  for (;;) {
    const triface f = faceat(cur.tet, x, y, oppo(cur));
    triface n;
    tetneighbor(f, n);
    if (n.tet == dummytet) {
      const face hull = bowatsubface(f);
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", hull.sh != dummysh && !infected(hull));
      triface made;
      subfacetet(hull, made);
      return made;
    }
    if (!infected(n)) {
      triface made;
      tetneighbor(n, made);
      return made;
    }
    cur = n;
    walkguard(steps, tetpool->livecount + 1, "bowatinsertsite");
  }
}

// The next subface around the edge pq of face `from`, turning into from's
// tetrahedron first and then across its neighbours; dummysh at the hull.
qembramesh::face qembramesh::bowatsubfacearound(const triface& from, point p, point q) {
  triface cur = from;
  long steps = 0;
  for (;;) {
    const triface f = faceat(cur.tet, p, q, oppo(cur));
    const face s = bowatsubface(f);
    if (s.sh != dummysh) return s;
    triface n;
    tetneighbor(f, n);
    if (n.tet == dummytet) return s;
    cur = n;
    walkguard(steps, tetpool->livecount + 1, "bowatinsertsite");
  }
}

// The two edges of a new subface through the point: an edge ending at an
// end of the split segment waits for the segment's rings; any other one
// meets the next new subface of its facet, found around the edge through
// the new tetrahedra.
void qembramesh::bondbowatfan(face ns, point bp, bowatsegends* ends, int part) {
  const point x = sorg(ns), y = sdest(ns);
  triface t;
  subfacetet(ns, t);
  const triface f = faceat(t.tet, x, y, bp);
  for (int k = 0; k < 2; k++) {
    face e = ns;
    if (k == 0) {
      snextedge(e);  // y -> p
    } else {
      sprevedge(e);  // p -> x
    }
    const point far = k == 0 ? y : x;
    if (ends != nullptr && (far == ends->pa || far == ends->pb)) {
      // Kept turned the way the segment's pieces run: from pa and from p.
      if (far == ends->pa) {
        if (sorg(e) != far) sreverse(e);
        ends->atpa[part] = e;
      } else {
        if (sorg(e) != bp) sreverse(e);
        ends->atpb[part] = e;
      }
      continue;
    }
    face seg;
    ssubseg(e, seg);
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", seg.sh == dummysh);
    face n;
    sneighbor(e, n);
    if (n.sh != dummysh) continue;
    n = bowatsubfacearound(f, far, bp);
    if (n.sh == dummysh) continue;
    findedge(&n, bp, far);
    sbond(e, n);
  }
}

// The subsegment pa-pb becomes pa-p; a new one p-pb takes its fields and
// its place in the segment's chain; each is bonded to the new subfaces at
// it in every facet, which form its ring in the facets' order.
void qembramesh::splitbowatsegment(point bp, face* splitseg, int n, const bowatsegends& ends,
                                   bool chkencseg) {
  const face av = {splitseg->sh, 0};
  const point pb = sdest(av);
  face vb;
  makeshellface(subsegpool, &vb);
  vb.sh[3] = bp;
  vb.sh[4] = pb;
  copyshellfields(av, vb, true, false);
  const face after = shellword(av.sh, 1);
  av.sh[4] = bp;
  setshellword(av.sh, 1, vb);
  setshellword(vb.sh, 2, av);
  setshellword(vb.sh, 1, after);
  if (after.sh != dummysh) setshellword(after.sh, after.sh[4] == pb ? 1 : 2, vb);
  for (int i = 0; i < n; i++) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", ends.atpa[i].sh != dummysh && ends.atpb[i].sh != dummysh);
    ssegbond(ends.atpa[i], av);
    ssegbond(ends.atpb[i], vb);
    setsneighbor(ends.atpa[i], ends.atpa[(i + 1) % n]);
    setsneighbor(ends.atpb[i], ends.atpb[(i + 1) % n]);
  }
  if (!chkencseg) return;
  face halves[2] = {av, vb};
  for (face& h : halves) {
    if (shellqueue(h.sh) == nullptr) checkseg4encroach(&h, nullptr, nullptr, true);
  }
}

// The new subfaces, then the subfaces of the new tetrahedra against the
// point.
void qembramesh::checkbowatsubfaces(point bp, int parts, list** subceillists, int n,
                                    list** ceillists) {
  for (int i = 0; i < parts; i++) {
    for (int j = 0; j < subceillists[i]->len(); j++) {
      face s = cavitylists::subitem(subceillists[i], j);
      if (shellqueue(s.sh) == nullptr) checksub4encroach(&s, nullptr, true);
    }
  }
  tallencsubs(bp, n, ceillists);
}

}  // namespace QEMBRA_NS
