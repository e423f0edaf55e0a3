// Carving a filled cavity: the new tetrahedra outside its fronts are
// removed, the others are glued to the fronts, whose subfaces replace the
// auxiliary ones and whose placeholders are given back.
#include "qembra141/recovery/recovery_cavity.h"

#include "qembra/geometry/geometry.h"

namespace qembra_141 {

using namespace cavity;

namespace {

// The auxiliary subface at face t.loc; null when the face has none.
Q::shellface auxat(Q& m, const Q::triface& t) {
  Q::face s;
  Q::tspivot(t, s);
  if (s.sh == m.dummysh) return nullptr;
  if (!auxiliary(s)) fault("carvecavity", "A new tetrahedron carries a subface");
  return s.sh;
}

}  // namespace

// The new tetrahedra outside the fronts into outtetlist, infected: the
// carving removes them, and a check of what it keeps reads them first.
void qembramesh::markcavityoutside(list* newtetlist, list* outtetlist) {
  outtetlist->clear();
  // Seeds: at every identified front, the side away from the cavity.
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = item(newtetlist, i);
    if (dead(t.tet)) fault("carvecavity", "A new tetrahedron is dead");
    for (t.loc = 0; t.loc < 4; t.loc++) {
      const shellface aux = auxat(*this, t);
      triface n;
      sym(t, n);
      if (aux == nullptr || n.tet == dummytet) continue;
      triface front = auxfront(aux);
      front.ver = 1;
      const double o = orient3d(org(front), dest(front), apex(front), oppo(t));
      if (o == 0.0) fault("carvecavity", "A new tetrahedron is flat against its front");
      triface out = o < 0.0 ? n : t;
      out.loc = out.ver = 0;
      if (infected(out)) continue;
      infect(out);
      outtetlist->append(&out);
    }
  }
  // The outside spreads up to the fronts.
  for (int i = 0; i < outtetlist->len(); i++) {
    triface t = item(outtetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      if (auxat(*this, t) != nullptr) continue;
      triface n;
      sym(t, n);
      if (n.tet == dummytet || infected(n)) continue;
      infect(n);
      n.loc = n.ver = 0;
      outtetlist->append(&n);
    }
  }
}

void qembramesh::carvecavity(list* newtetlist, list* outtetlist, queue* flipqueue) {
  markcavityoutside(newtetlist, outtetlist);
  // The outside on both sides of a front: the carving ran round a floor.
  // Seen before anything is removed, so that the refusal leaves the mesh
  // whole.
  for (int i = 0; i < outtetlist->len() && fillregion.sh != nullptr; i++) {
    triface t = item(outtetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      sym(t, n);
      if (auxat(*this, t) != nullptr && n.tet != dummytet && infected(n)) unclosedfill();
    }
  }
  for (int i = 0; i < outtetlist->len(); i++) {
    triface t = item(outtetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      const shellface aux = auxat(*this, t);
      if (aux == nullptr) continue;
      triface n;
      sym(t, n);
      // A front on the hull of the new tetrahedra has the cavity behind it.
      if (n.tet == dummytet) fault("carvecavity", "A front lies outside the cavity");
      if (infected(n)) fault("carvecavity", "Both sides of a front lie outside the cavity");
      setneighbor(n, dummytet, 0);
    }
    tetrahedrondealloc(t.tet);
  }
  const bool links = behavior->plcinput || behavior->reconstruct;
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = item(newtetlist, i);
    if (dead(t.tet)) continue;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      const shellface aux = auxat(*this, t);
      if (aux == nullptr) continue;
      t.ver = 0;
      const triface front = auxfront(aux);
      if (front.tet == dummytet || infected(front)) {
        fault("carvecavity", "A front is the outer space or lies in the cavity");
      }
      clearsubface(*this, t);
      shellfacedealloc(subfacepool, aux);
      face s;
      tspivot(front, s);
      if (s.sh != dummysh) {
        face toggled = s;
        toggled.shver ^= 1;
        tsbond(t, toggled);
      }
      if (!placeholder(front)) {
        bond(t, front);
      } else {
        if (s.sh != dummysh) cleartetlink(*this, s);
        tetrahedrondealloc(front.tet);
        dummytet[0] = encode(t.tet, t.loc);
      }
      if (flipqueue != nullptr) enqueueflipface(t, flipqueue);
    }
    if (links) {
      for (int k = 0; k < 4; k++) setpoint2tet(tetcorner(t.tet, k), encode(t.tet, 0));
    }
  }
}

// Whether the carving would keep a new tetrahedron whose corners lie in
// one plane up to the rounding of their coordinates. Only when the small mesh has
// such a tetrahedron at all is the outside marked (and unmarked again).
// Where the quality refinement follows, the fill is not refused: such a
// tetrahedron has a sphere far larger than its edges and is left to the
// refinement, which mostly takes it out, while refusing the fill sends the
// point to relocation and changes the mesh the removal gives.
bool qembramesh::carvingkeepsflat(list* newtetlist) {
  if (behavior->quality) return false;
  auto flat = [&](const triface& t) {
    const point a = tetcorner(t.tet, 0), b = tetcorner(t.tet, 1), c = tetcorner(t.tet, 2),
                d = tetcorner(t.tet, 3);
    return flatbyrounding(a, b, c, d, orient3d(a, b, c, d));
  };
  bool any = false;
  for (int i = 0; i < newtetlist->len() && !any; i++) any = flat(item(newtetlist, i));
  if (!any) return false;
  list outside((int)sizeof(triface), nullptr, 64, 64);
  markcavityoutside(newtetlist, &outside);
  bool kept = false;
  for (int i = 0; i < newtetlist->len() && !kept; i++) {
    const triface t = item(newtetlist, i);
    kept = !infected(t) && flat(t);
  }
  for (int i = 0; i < outside.len(); i++) uninfect(item(&outside, i));
  return kept;
}

}  // namespace qembra_141
