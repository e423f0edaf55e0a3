// Removal of a queued tetrahedron by a local change: stripping it off the
// hull when two of its faces there meet at the edge, or the 3-2 flip that
// removes the edge when exactly three tetrahedra surround it.
#include <cstdio>
#include <initializer_list>

#include "qembra141/repair/repair_pool.h"

namespace qembra_141 {
namespace repairing {
namespace {

// The handle at the edge joining the two corners not on t's edge.
Q::triface oppositeedge(Q& m, const Q::triface& t) {
  const Q::point o = Q::org(t), a = Q::apex(t), p = Q::oppo(t);
  Q::triface h = t;
  for (h.loc = 0; Q::oppo(h) != o; h.loc++) {
  }
  m.findedge(&h, a, p);
  return h;
}

// Bonds face f's tetrahedron to subface s on that tetrahedron's side; s is
// left at that side.
void bondside(Q& m, Q::triface f, Q::face& s) {
  f.ver = 0;
  m.findedge(&s, Q::org(f), Q::dest(f));
  Q::tsbond(f, s);
}

// Side shver mod 2 of s faces the outer space.
void outerside(Q& m, const Q::face& s) {
  const int side = 6 + (s.shver & 1);
  const int keep = side == 6 ? Q::lowbits(s.sh[6], 4) : 0;
  s.sh[side] = Q::encode(m.dummytet, keep);
}

// Subface s goes to face f and to the tetrahedron across it (the outer
// space on that side when f is a hull face).
void bondboth(Q& m, const Q::triface& f, Q::face s) {
  bondside(m, f, s);
  Q::triface n;
  Q::sym(f, n);
  if (n.tet == m.dummytet) {
    Q::sesym(s);
    outerside(m, s);
  } else {
    bondside(m, n, s);
  }
}

// No subface on face f (and on the neighbour's side of it).
void detach(Q& m, const Q::triface& f) {
  Q::triface n;
  Q::sym(f, n);
  f.tet[8 + f.loc] = Q::encode(m.dummysh, 0);
  if (n.tet != m.dummytet) n.tet[8 + n.loc] = Q::encode(m.dummysh, 0);
}

// Whether the 3-to-2 flip of t's edge, n1 the neighbour across t's face,
// keeps every subface: the three faces round the edge vanish with it, so
// none may carry one but t's two, which the flip turns over onto the
// tetrahedron's other faces together. A sliver beside a facet with one
// subface at the edge would lose it, or have it flipped with a subface
// the tetrahedron does not hold.
bool flipkeepssubfaces(Q& m, const Q::triface& t, const Q::triface& n1) {
  if (!m.behavior->withshells) return true;
  Q::face s1, s2, s3;
  Q::tspivot(t, s1);
  Q::tspivot(otherface(t), s2);
  // The third face round the edge: n1's other face at it.
  Q::triface e = n1;
  m.findedge(&e, Q::org(t), Q::dest(t));
  Q::tspivot(otherface(e), s3);
  if (s3.sh != m.dummysh) return false;
  return (s1.sh == m.dummysh) == (s2.sh == m.dummysh);
}

bool strictlyapart(double s1, double s2) { return (s1 < 0.0 && s2 > 0.0) || (s1 > 0.0 && s2 < 0.0); }

// Whether both faces of t's tetrahedron away from t's edge have a
// tetrahedron across. A tetrahedron with a third face on the hull spans
// the solid from one facet to another (a wall thinner than the tetrahedron
// is wide): stripping it would cut the solid there, and the subface on
// that third face would be left on no tetrahedron.
bool otherfacesinside(const Q& m, const Q::triface& t) {
  const Q::point o = Q::org(t), d = Q::dest(t);
  for (const Q::point corner : {o, d}) {
    Q::triface f = t, n;
    for (f.loc = 0; Q::oppo(f) != corner; f.loc++) {
    }
    Q::sym(f, n);
    if (n.tet == m.dummytet) return false;
  }
  return true;
}

}  // namespace
}  // namespace repairing

bool qembramesh::removetetbyrecon(badface* remtet, bool repairmode) {
  triface t = remtet->tt;
  for (int pass = 0; pass < 2; pass++) {
    if (pass == 1) t = repairing::oppositeedge(*this, remtet->tt);
    if (behavior->withshells) {
      face seg;
      tsspivot(&t, &seg);
      if (seg.sh != dummysh) continue;
    }
    t.ver &= ~1;
    const triface f2 = repairing::otherface(t);
    triface n1, n2;
    sym(t, n1);
    sym(f2, n2);
    if (n1.tet == dummytet && n2.tet == dummytet) {
      // Only a facet's subfaces say the two hull faces lie in one plane;
      // the hull of a point set meshed without -p has none, and stripping
      // a tetrahedron off it would dent the hull.
      face s1;
      if (!behavior->withshells) continue;
      tspivot(t, s1);
      if (s1.sh == dummysh || !repairing::otherfacesinside(*this, t)) continue;
      removetetbystripoff(&t);
      return true;
    }
    if (n1.tet == dummytet || n2.tet == dummytet || oppo(n1) != oppo(n2)) continue;
    if (!repairing::flipkeepssubfaces(*this, t, n1)) continue;
    const point o = org(t), d = dest(t), a = apex(t), p = oppo(t), u = oppo(n1);
    if (!repairing::strictlyapart(orient3d(a, p, u, o), orient3d(a, p, u, d))) continue;
    if (!repairmode) {
      // The flip must not make a worse sliver than the one it removes.
      double c1, c2;
      tetalldihedral(p, a, u, o, nullptr, &c1, nullptr);
      tetalldihedral(a, p, u, d, nullptr, &c2, nullptr);
      if (remtet->key > c1 || remtet->key > c2) continue;
    }
    removetetbyflip32(&t, true, repairmode);
    return true;
  }
  return false;
}

void qembramesh::removetetbystripoff(triface* striptet) {
  strippedtetcount++;
  triface t = *striptet;
  t.ver &= ~1;
  const triface f2 = repairing::otherface(t);
  const point o = org(t), d = dest(t), a = apex(t), p = oppo(t);
  face s1, s2;
  tspivot(t, s1);
  tspivot(f2, s2);
  // The faces not at the edge: opposite d (holds o) and opposite o.
  triface fo = t, fd = t;
  for (fd.loc = 0; oppo(fd) != d; fd.loc++) {
  }
  for (fo.loc = 0; oppo(fo) != o; fo.loc++) {
  }
  fd.ver = fo.ver = 0;
  triface nd, no;
  sym(fd, nd);
  sym(fo, no);
  if (s1.sh != dummysh && s2.sh != dummysh) {
    findedge(&s1, o, d);
    flip22sub(&s1, nullptr);
  }
  // The neighbours become hull faces.
  for (triface* n : {&nd, &no}) {
    if (n->tet == dummytet) continue;
    setneighbor(*n, dummytet, 0);
    dummytet[0] = encode(n->tet, n->loc);
  }
  if (s1.sh != dummysh && s2.sh != dummysh) {
    // After the flip the two records hold a, p with o and with d.
    for (face s : {s1, s2}) {
      const bool holdso = s.sh[3] == o || s.sh[4] == o || s.sh[5] == o;
      const triface n = holdso ? nd : no;
      if (n.tet == dummytet) continue;
      repairing::bondside(*this, n, s);
      sesym(s);
      repairing::outerside(*this, s);
    }
  }
  if (behavior->withshells || behavior->reconstruct) {
    for (point q : {o, a, p}) {
      if (nd.tet != dummytet && point2tet(q) != nullptr && decodeptr(point2tet(q)) == t.tet) {
        setpoint2tet(q, encode(nd.tet, 0));
      }
    }
    for (point q : {d, a, p}) {
      if (no.tet != dummytet && point2tet(q) != nullptr && decodeptr(point2tet(q)) == t.tet) {
        setpoint2tet(q, encode(no.tet, 0));
      }
    }
  }
  if (decodeptr(dummytet[0]) == t.tet) {
    const triface h = nd.tet != dummytet ? nd : no;
    dummytet[0] = encode(h.tet, h.loc);
  }
  tetrahedrondealloc(t.tet);
}

bool qembramesh::removetetbyflip32(triface* fliptet, bool enqflag, bool illtest) {
  flippedtetcount++;
  triface t = *fliptet;
  t.ver &= ~1;
  face s1 = {dummysh, 0};
  if (behavior->withshells) tspivot(t, s1);
  if (s1.sh != dummysh) {
    // Ill: the edge's two faces carry subfaces; they move to the other two
    // faces, which the flip then keeps on its hull.
    const triface f2 = repairing::otherface(t);
    triface n1;
    sym(t, n1);
    const int attribs = elemattributeslots();
    for (int k = 0; k < attribs; k++) setelemattribute(t.tet, k, elemattribute(n1.tet, k));
    if (behavior->regionvolume) setvolumebound(t.tet, volumebound(n1.tet));
    face s2;
    tspivot(f2, s2);
    const point o = org(t), d = dest(t);
    for (const triface& f : {t, f2}) repairing::detach(*this, f);
    for (face s : {s1, s2}) {
      repairing::outerside(*this, s);
      sesym(s);
      repairing::outerside(*this, s);
    }
    findedge(&s1, o, d);
    flip22sub(&s1, nullptr);
    triface fo = t, fd = t;
    for (fd.loc = 0; oppo(fd) != d; fd.loc++) {
    }
    for (fo.loc = 0; oppo(fo) != o; fo.loc++) {
    }
    for (face s : {s1, s2}) {
      const bool holdso = s.sh[3] == o || s.sh[4] == o || s.sh[5] == o;
      repairing::bondboth(*this, holdso ? fd : fo, s);
    }
  }
  flip32(&t, nullptr);
  if (enqflag) {
    triface n;
    sym(t, n);
    for (triface h : {t, n}) {
      if (h.tet == dummytet) continue;
      h.ver = 0;
      if (illtest) {
        checktet4ill(&h, true);
      } else {
        checktet4sliver(&h, false, true);
      }
    }
  }
  return true;
}

}  // namespace qembra_141
