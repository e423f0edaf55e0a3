// What a removal needs to change the boundary back and forth: new subfaces
// turned to a side, a polygon's bonds moved between its old and its new
// subfaces, old tetrahedra bonded back into the mesh, and the marks and
// frees of tetrahedron lists.
#include <cmath>

#include "qembra/geometry/geometry.h"
#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

void steiner::markall(list* tets) {
  for (int i = 0; i < tets->len(); i++) Q::infect(listedtet(tets, i));
}

void steiner::unmarkall(list* tets) {
  for (int i = 0; i < tets->len(); i++) {
    const Q::triface t = listedtet(tets, i);
    if (isdead(t.tet) || !Q::infected(t))
      internalerror("Internal error in unmarkall():  The mesh is not as this step expects it.\n");
    Q::uninfect(t);
  }
}

void steiner::freeall(Q& m, list* tets) {
  for (int i = 0; i < tets->len(); i++) {
    const Q::tetrahedron t = listedtet(tets, i).tet;
    if (isdead(t))
      internalerror("Internal error in freeall():  The mesh is not as this step expects it.\n");
    m.tetrahedrondealloc(t);
  }
}

void qembramesh::orientnewsubs(list* newshlist, face* refsh, double* norm) {
  const point a = sorg(*refsh), b = sdest(*refsh), c = sapex(*refsh);
  double len = 0.0;
  QEMBRA_NS::facenormal(a, b, c, norm, &len);
  for (int k = 0; k < 3; k++) norm[k] /= len;
  // Compared without a test point off the plane: a + n rounds back onto a
  // when the facet is small beside its coordinates.
  for (int i = 0; i < newshlist->len(); i++) {
    face* s = static_cast<face*>((*newshlist)[i]);
    const int turn = QEMBRA_NS::sameturn(a, b, c, sorg(*s), sdest(*s), sapex(*s));
    if (turn == 0)
      internalerror(
          "Internal error in orientnewsubs():  The mesh is not as this step expects it.\n");
    if (turn < 0) sesym(*s);
  }
}

namespace {

// The listed subface with the edge {a, b} in either direction, turned to
// it (stored version or one of its two next edges); a null record when
// none has it.
Q::face subfacewithedge(list* subs, Q::point a, Q::point b) {
  for (int i = 0; i < subs->len(); i++) {
    Q::face s = listedsub(subs, i);
    for (int e = 0; e < 3; e++, Q::senext(s)) {
      if ((Q::sorg(s) == a && Q::sdest(s) == b) || (Q::sorg(s) == b && Q::sdest(s) == a)) return s;
    }
  }
  return Q::face{nullptr, 0};
}

// s turned to the edge of `like` in the same direction: a link rewritten
// this way comes back word for word when the bonds are moved back.
Q::face turnedlike(Q::face s, const Q::face& like) {
  for (int v = 0; v < 6; v++) {
    s.shver = v;
    if (Q::sorg(s) == Q::sorg(like) && Q::sdest(s) == Q::sdest(like)) return s;
  }
  internalerror("Internal error in turnedlike():  The mesh is not as this step expects it.\n");
}

// The bonds of the old subface os at its edge go to ns at the same edge.
void takeedge(Q& m, const Q::face& os, Q::face ns) {
  Q::face c, g;
  Q::spivot(os, c);
  Q::sspivot(os, g);
  if (g.sh == m.dummysh) {
    if (c.sh != m.dummysh) {
      Q::face back;
      Q::spivot(c, back);
      Q::setspivot(ns, c);
      Q::setspivot(c, turnedlike(ns, back));
    }
  } else if (c.sh == os.sh) {
    // Alone at its subsegment: the new one is too.
    Q::setspivot(ns, turnedlike(ns, c));
  } else {
    // The ring member that links to os links to ns now.
    Q::face cur = c;
    for (long steps = 0;; steps++) {
      Q::face next;
      Q::spivot(cur, next);
      if (next.sh == os.sh) break;
      if (next.sh == m.dummysh || next.sh == c.sh || steps > m.subfacepool->livecount) {
        internalerror("Internal error in takeedge():  The mesh is not as this step expects it.\n");
      }
      cur = next;
    }
    Q::face toos;
    Q::spivot(cur, toos);
    Q::setspivot(cur, turnedlike(ns, toos));
    Q::setspivot(ns, c);
  }
  if (g.sh != m.dummysh) {
    ns.sh[8 + (ns.shver >> 1)] = Q::encode(g.sh, g.shver);
    // The subsegment names a subface at its edge: another member of the
    // ring may keep that role.
    const Q::face named = Q::shellword(g.sh, 0);
    if (named.sh == os.sh) g.sh[0] = Q::encode(ns.sh, turnedlike(ns, named).shver);
  }
  Q::setspivot(os, Q::face{m.dummysh, 0});
  os.sh[8 + (os.shver >> 1)] = Q::encode(m.dummysh, 0);
}

}  // namespace

void qembramesh::replacepolygonsubs(list* oldshlist, list* newshlist) {
  for (int i = 0; i < newshlist->len(); i++) {
    face ns = listedsub(newshlist, i);
    for (int e = 0; e < 3; e++, senext(ns)) {
      face n;
      spivot(ns, n);
      if (n.sh != dummysh) continue;
      const face os = subfacewithedge(oldshlist, sorg(ns), sdest(ns));
      if (os.sh == nullptr) continue;
      takeedge(*this, os, ns);
    }
  }
}

void qembramesh::restorepolyhedron(list* oldtetlist) {
  for (int i = 0; i < oldtetlist->len(); i++) {
    triface t = listedtet(oldtetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n, back;
      sym(t, n);
      face s;
      if (behavior->withshells) {
        tspivot(t, s);
      } else {
        s.sh = dummysh;
      }
      if (n.tet == dummytet) {
        if (s.sh != dummysh) tsbond(t, s);
        sethullentry(*this, t);
        continue;
      }
      sym(n, back);
      if (back.tet == t.tet && back.loc == t.loc) continue;
      setneighbor(n, t.tet, t.loc);
      if (s.sh != dummysh) tsbond(t, s);
    }
  }
}

}  // namespace qembra_141
