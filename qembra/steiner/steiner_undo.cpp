// What a Steiner point removal needs to change subfaces and tetrahedra
// back and forth: new subfaces turned to a side, a polygon's bonds moved
// between its old and new subfaces, a star bonded back into the mesh, and
// the placeholders of a front list freed.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::orientnewsubs(list* newshlist, face* refsh, double* norm) {
  const point a = sorg(*refsh), b = sdest(*refsh), d = sapex(*refsh);
  double len = 0.0;
  QEMBRA_NS::facenormal(a, b, d, norm, &len);
  for (int k = 0; k < 3; k++) norm[k] /= len;
  // Compared without a test point off the plane: a + n rounds back onto a
  // when the facet is small beside its coordinates.
  for (int i = 0; i < newshlist->len(); i++) {
    face* s = static_cast<face*>((*newshlist)[i]);
    const int turn = QEMBRA_NS::sameturn(a, b, d, sorg(*s), sdest(*s), sapex(*s));
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", turn != 0);
    if (turn < 0) s->shver ^= 1;
  }
}

// The subface of `shlist` with the edge a-b (either way), turned to it;
// a null record when none has it.
qembramesh::face qembramesh::subfacewithedge(list* shlist, point a, point b) {
  for (int i = 0; i < shlist->len(); i++) {
    face s = *static_cast<face*>((*shlist)[i]);
    for (int k = 0; k < 3; k++, snextedge(s)) {
      if ((sorg(s) == a && sdest(s) == b) || (sorg(s) == b && sdest(s) == a)) return s;
    }
  }
  face none;
  none.sh = nullptr;
  return none;
}

void qembramesh::replacepolygonsubs(list* oldshlist, list* newshlist) {
  for (int i = 0; i < newshlist->len(); i++) {
    face ns = *static_cast<face*>((*newshlist)[i]);
    for (int k = 0; k < 3; k++, snextedge(ns)) {
      face nb;
      sneighbor(ns, nb);
      // A subface alone at an edge may link to itself there.
      if (nb.sh != dummysh && nb.sh != ns.sh) continue;
      face os = subfacewithedge(oldshlist, sorg(ns), sdest(ns));
      if (os.sh == nullptr) continue;
      takepolygonedge(os, ns);
    }
  }
}

// ns turned to run along the edge of `like` (a handle of another subface
// at the same edge) the same way.
qembramesh::face qembramesh::turnedlike(face ns, const face& like) {
  for (int v = 0; v < 6; v++) {
    ns.shver = v;
    if (sorg(ns) == sorg(like) && sdest(ns) == sdest(like)) return ns;
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", false);
  return ns;
}

// Moves the bonds of the old subface os at its edge to the new subface ns
// at the same edge.
void qembramesh::takepolygonedge(const face& os, const face& ns) {
  face seg, nb;
  ssubseg(os, seg);
  sneighbor(os, nb);
  // Every link to os becomes a link to ns that runs along the edge the
  // same way, so that moving the bonds back gives every word as it was.
  if (seg.sh == dummysh) {
    if (nb.sh != dummysh) {
      face atedge = nb, back;
      findedge(&atedge, sorg(os), sdest(os));
      sneighbor(atedge, back);
      setsneighbor(ns, nb);
      setsneighbor(atedge, turnedlike(ns, back));
    }
  } else if (nb.sh == os.sh) {
    // Alone at its segment: the new one is.
    setsneighbor(ns, turnedlike(ns, nb));
  } else {
    // The ring member that links to os links to ns now.
    face cur = nb;
    long steps = 0;
    for (;;) {
      face next;
      sneighbor(cur, next);
      if (next.sh == os.sh) break;
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", next.sh != nb.sh && next.sh != dummysh);
      cur = next;
      walkguard(steps, subfacepool->livecount + 1, "replacepolygonsubs");
    }
    face tons;
    sneighbor(cur, tons);
    setsneighbor(cur, turnedlike(ns, tons));
    setsneighbor(ns, nb);
  }
  if (seg.sh != dummysh) ssegbond(ns, seg);
  sdissolve(os);
  ssegdissolve(os);
}

void qembramesh::restorepolyhedron(list* oldtetlist) {
  for (int i = 0; i < oldtetlist->len(); i++) {
    triface t = *static_cast<triface*>((*oldtetlist)[i]);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n, back;
      tetneighbor(t, n);
      face s;
      tetsubface(t, s);
      if (n.tet == dummytet) {
        if (s.sh != dummysh) tetsubbond(t, s);
        dummytet[0] = encode(t.tet, t.loc);
        continue;
      }
      tetneighbor(n, back);
      if (back.tet == t.tet && back.loc == t.loc) continue;
      tetbond(t, n);
      if (s.sh != dummysh) tetsubbond(t, s);
    }
  }
}

void qembramesh::deallocfaketets(list* frontlist) {
  for (int i = 0; i < frontlist->len(); i++) {
    triface front = *static_cast<triface*>((*frontlist)[i]);
    if (!isplaceholder(front)) continue;
    if (behavior->verbose > 2) {
      std::printf("    Get fake tet (%d, %d, %d).\n", pointmark(org(front)),
                  pointmark(dest(front)), pointmark(apex(front)));
    }
    triface n;
    tetneighbor(front, n);
    face s;
    tetsubface(front, s);
    if (n.tet != dummytet) tetdissolve(n);
    if (s.sh != dummysh) subfacetetdissolve(s);
    tetrahedrondealloc(front.tet);
    if (n.tet != dummytet) dummytet[0] = encode(n.tet, n.loc);
  }
}

}  // namespace QEMBRA_NS
