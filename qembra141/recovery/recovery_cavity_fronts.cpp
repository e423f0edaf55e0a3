// The fronts of a cavity: its boundary faces named from the tetrahedron
// outside (a placeholder where nothing is), their search in the cavity's
// own tetrahedralization, the auxiliary subfaces that record a front found
// there, and the gluing of two fronts that coincide.
#include "qembra141/recovery/recovery_cavity.h"

#include <cstdio>

namespace qembra_141 {

using namespace cavity;

namespace {
// Corners match in whatever order they run, since two fronts on one face are seen from opposite
// sides and so run opposite ways.
bool samecorners(Q::point a, Q::point b, Q::point c, const Q::triface& f) {
  const Q::point x = Q::org(f), y = Q::dest(f), z = Q::apex(f);
  return (a == x || a == y || a == z) && (b == x || b == y || b == z) &&
         (c == x || c == y || c == z);
}

// The version is ignored: handles on different edges of one face are equal, but the same face seen
// from the neighbouring tetrahedron is not.
bool sameface(const Q::triface& a, const Q::triface& b) { return a.tet == b.tet && a.loc == b.loc; }
}  // namespace

// Appends floors first, then ceilings, and does not clear frontlist. Each front ends up as a
// handle outside the cavity that gluing can later bond to.
void qembramesh::initializecavity(list* floorlist, list* ceillist, list* frontlist) {
  for (int i = 0; i < floorlist->len(); i++) {
    // The side away from the one to fill.
    face other = *static_cast<face*>((*floorlist)[i]);
    other.shver ^= 1;
    triface front;
    stpivot(other, front);
    if (front.tet == dummytet) {
      front = makeplaceholder(*this, sorg(other), sdest(other), sapex(other));
      // Bonding the subface to the placeholder lets gluefronts() find it through tspivot(), as it
      // would on a real tetrahedron.
      tsbond(front, other);
    }
    front.ver = 0;
    frontlist->append(&front);
  }
  for (int i = 0; i < ceillist->len(); i++) {
    triface ceil = item(ceillist, i);
    triface front;
    sym(ceil, front);
    if (front.tet == dummytet) {
      // Seen from outside the face runs the other way.
      triface h = ceil;
      h.ver |= 1;
      front = makeplaceholder(*this, org(h), dest(h), apex(h));
      if (behavior->withshells) {
        face s;
        tspivot(ceil, s);
        if (s.sh != dummysh) {
          s.shver ^= 1;
          tsbond(front, s);
        }
      }
      bond(front, ceil);
      infect(ceil);
    }
    front.ver = 0;
    frontlist->append(&front);
  }
}

// Both sides of the face must name the record, so that a later front reaching it from either
// tetrahedron finds it taken.
void qembramesh::insertauxsubface(triface* front, triface* idfront) {
  face aux;
  makeshellface(subfacepool, &aux);
  tsbond(*idfront, aux);
  triface n;
  sym(*idfront, n);
  if (n.tet != dummytet) {
    aux.shver = 1;
    tsbond(n, aux);
  }
  // Only tetrahedron and face are stored, not the front's version, so a front read back is
  // compared with sameface().
  aux.sh[0] = encode(front->tet, front->loc);
}

// Locates pa, turns towards pb, then looks around that edge for pc. False covers a missing edge as
// well as a missing face.
bool qembramesh::scoutfront(triface* front, triface* idfront, list* newtetlist) {
  const point pa = org(*front), pb = dest(*front), pc = apex(*front);
  triface t = livestart(*this, newtetlist, "scoutfront");
  if (preciselocate(pa, &t, newtetlist->len()) != ONVERTEX || !findorg(&t, pa)) {
    if (fillregion.sh != nullptr) unclosedfill();
    fault("scoutfront", "A front's corner is no vertex of the cavity");
  }
  recenttet = t;
  const finddirectionresult dir = finddirection(&t, pb, newtetlist->len());
  if (dir == APEXCOLLINEAR || dir == OPPOCOLLINEAR) turntoedge(t, pa, pb);
  // The direction result alone does not prove the edge exists, so both ends are compared before
  // the search for the apex.
  if (org(t) == pa && dest(t) == pb && findapex(*this, t, pc, idfront, "scoutfront")) return true;
  if (behavior->verbose > 2) {
    std::printf("    Front (%d, %d, %d) is missing.\n", pointmark(pa), pointmark(pb), pointmark(pc));
  }
  return false;
}

void qembramesh::gluefronts(triface* front, triface* front1) {
  face s, s1;
  tspivot(*front, s);
  if (s.sh != dummysh) {
    face toggled = s;
    toggled.shver ^= 1;
    // The subface of front replaces what front1 carried. With side 0 on front, front1 gets side 1;
    // the toggles below turn that back to 0 for front.
    tsbond(*front1, toggled);
  }
  if (!placeholder(*front)) {
    if (placeholder(*front1)) {
      // The face becomes a hull face keeping front1's subface; the
      // placeholder goes.
      tspivot(*front1, s1);
      if (s1.sh != dummysh) {
        // The subface must stop naming the placeholder before that is freed, or it would keep a
        // link to a dead tetrahedron.
        cleartetlink(*this, s1);
        s1.shver ^= 1;
        tsbond(*front, s1);
      }
      makehullface(*this, *front);
      tetrahedrondealloc(front1->tet);
      return;
    }
    bond(*front, *front1);
    tspivot(*front1, s1);
    if (s1.sh != dummysh) {
      s1.shver ^= 1;
      tsbond(*front, s1);
    }
    return;
  }
  // With no tetrahedron on either side there is nothing to bond or to turn into a hull face.
  if (placeholder(*front1)) fault("gluefronts", "Two placeholders coincide");
  if (s.sh != dummysh) cleartetlink(*this, s);
  tetrahedrondealloc(front->tet);
  makehullface(*this, *front1);
}

// Two fronts on one face, glued now or left to the caller in `flatfronts`.
void qembramesh::pairfronts(triface* front, triface* front1, list* flatfronts) {
  if (flatfronts == nullptr) {
    gluefronts(front, front1);
    return;
  }
  // Pairs lie in consecutive entries; constrainedcavity() reads them two at a time, or returns
  // them to the front list when the cavity is given up.
  flatfronts->append(front);
  flatfronts->append(front1);
}

// On return frontlist holds the fronts found and misfrontlist the missing ones. The index advances
// only past a recorded front; otherwise the entry is deleted and the next one slides into its
// place.
bool qembramesh::identifyfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                list* flatfronts) {
  misfrontlist->clear();
  if (newtetlist->len() > 0) recenttet = item(newtetlist, 0);
  for (int i = 0; i < frontlist->len();) {
    triface front = item(frontlist, i);
    triface idfront;
    if (scoutfront(&front, &idfront, newtetlist)) {
      face aux;
      tspivot(idfront, aux);
      if (aux.sh == dummysh) {
        insertauxsubface(&front, &idfront);
        i++;
        continue;
      }
      if (!auxiliary(aux)) fault("identifyfronts", "A face of the cavity carries a subface");
      // Another front has this face already: the cavity is flat here.
      triface front1 = auxfront(aux.sh);
      // Both sides are cleared before the record is freed, so the face counts as unrecorded again.
      clearsubface(*this, idfront);
      triface n;
      sym(idfront, n);
      if (n.tet != dummytet) clearsubface(*this, n);
      shellfacedealloc(subfacepool, aux.sh);
      frontlist->del(i, 1);
      int at = -1, count = 0;
      for (int k = 0; k < frontlist->len(); k++) {
        if (!sameface(item(frontlist, k), front1)) continue;
        at = k;
        count++;
      }
      if (count != 1 || sameface(front, front1)) {
        fault("identifyfronts", "A coinciding front is not listed once");
      }
      frontlist->del(at, 1);
      // Deleting an earlier entry shifts the rest down: with i = 5 and at = 2, the next front to
      // examine moves from 5 to 4.
      if (at < i) i--;
      pairfronts(&front, &front1, flatfronts);
      continue;
    }
    frontlist->del(i, 1);
    bool glued = false;
    // Two missing fronts with the same corners need no face in the new tetrahedra: they close on
    // each other, and neither counts as missing.
    for (int k = 0; k < misfrontlist->len() && !glued; k++) {
      triface other = item(misfrontlist, k);
      if (!samecorners(org(front), dest(front), apex(front), other)) continue;
      misfrontlist->del(k, 1);
      pairfronts(&front, &other, flatfronts);
      glued = true;
    }
    if (!glued) misfrontlist->append(&front);
  }
  return misfrontlist->len() == 0;
}

void qembramesh::detachauxsubfaces(list* newtetlist) {
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = item(newtetlist, i);
    // Flips may have freed listed tetrahedra, whose faces must not be read.
    if (dead(t.tet)) continue;
    if (infected(t)) fault("detachauxsubfaces", "A new tetrahedron is marked");
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face aux;
      tspivot(t, aux);
      if (aux.sh == dummysh) continue;
      if (!auxiliary(aux)) fault("detachauxsubfaces", "A new tetrahedron carries a subface");
      clearsubface(*this, t);
      triface n;
      sym(t, n);
      // The neighbour may be listed too; left bonded, it would lead to the same record and free it
      // twice.
      if (n.tet != dummytet) clearsubface(*this, n);
      shellfacedealloc(subfacepool, aux.sh);
    }
  }
}

}  // namespace qembra_141
