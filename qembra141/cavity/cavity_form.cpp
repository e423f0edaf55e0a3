// Forming and releasing the cavity of a point: the subfaces and tetrahedra
// whose circumspheres hold it, grown outward from the segment, subface or
// tetrahedron that holds the point and stopped at subsegments and subfaces,
// one subface cavity per facet around a split segment and one quadrant per
// wedge between them.
#include <cstdio>
#include <vector>

#include "qembra141/cavity/cavity_lists.h"

namespace qembra_141 {
namespace bowat {

Q::list* newfacelist() { return new Q::list((int)sizeof(Q::face), nullptr, 256, 128); }
Q::list* newtetlist() { return new Q::list((int)sizeof(Q::triface), nullptr, 256, 128); }

Q::face subfaceat(const Q& m, const Q::triface& t) {
  Q::face s{m.dummysh, 0};
  if (m.behavior->withshells) Q::tspivot(t, s);
  return s;
}

Q::triface neighbour(const Q::triface& t) {
  Q::triface n;
  Q::sym(t, n);
  return n;
}

Q::triface sidetet(const Q& m, const Q::face& s) {
  Q::triface t;
  Q::stpivot(s, t);
  if (t.tet == m.dummytet) {
    Q::face other = s;
    Q::sesym(other);
    Q::stpivot(other, t);
  }
  return t;
}

bool inorontsphere(Q::triface t, const double* p) {
  // In an odd version the corners are in the order whose sphere test is
  // positive inside.
  t.ver = 1;
  return insphere(Q::org(t), Q::dest(t), Q::apex(t), Q::oppo(t), p) >= 0.0;
}

namespace {

// Marks and appends the unmarked tetrahedra on one side of the subfaces of
// a subface cavity: the side of each stored version, or the other one.
void seedquadrant(Q& m, Q::list* sublist, bool ownside, Q::list* tetlist) {
  for (int j = 0; j < sublist->len(); j++) {
    Q::face s = subitem(sublist, j);
    if (!ownside) Q::sesym(s);
    Q::triface t;
    Q::stpivot(s, t);
    if (t.tet == m.dummytet || Q::infected(t)) continue;
    Q::infect(t);
    tetlist->append(&t);
  }
}

// The boundary faces of one cavity tetrahedron (at its stored version): a
// face without subface whose neighbour is not in the cavity, or a face
// whose subface is in no subface cavity.
void appendboundary(const Q& m, Q::triface t, Q::list* ceillist) {
  for (t.loc = 0; t.loc < 4; t.loc++) {
    const Q::face s = subfaceat(m, t);
    bool bound;
    if (s.sh != m.dummysh) {
      bound = !Q::sinfected(s);
    } else {
      const Q::triface u = neighbour(t);
      bound = u.tet == m.dummytet || !Q::infected(u);
    }
    if (bound) ceillist->append(&t);
  }
}

// Grows a quadrant across faces without subfaces to every tetrahedron
// whose circumsphere holds the point (the wide rule: or the corner across
// the shared face). A hull face without subface bounds the quadrant.
void growquadrant(Q& m, Q::point bp, Q::list* tetlist, Q::list* ceillist, bool wide) {
  // A quadrant of a facet's cavity in a thin solid holds tens of thousands
  // of tetrahedra: its lists grow by doubling, else every growth copies
  // the whole list again (quadratic wherever realloc cannot grow a block
  // in place, as under the address sanitizer).
  tetlist->doubles = true;
  if (ceillist != nullptr) ceillist->doubles = true;
  for (int i = 0; i < tetlist->len(); i++) {
    // A copy: appending may move the list's storage.
    Q::triface t = tetitem(tetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      const Q::face s = subfaceat(m, t);
      if (s.sh != m.dummysh) {
        if (ceillist != nullptr && !Q::sinfected(s)) ceillist->append(&t);
        continue;
      }
      Q::triface u = neighbour(t);
      // A neighbour link to a deleted tetrahedron (its corners cleared) is
      // a mesh the cavity cannot be grown in: stop with an internal error
      // rather than test a sphere through a corner that is gone.
      if (u.tet != m.dummytet && u.tet[4] == nullptr)
        internalerror(
            "Internal error in formbowatcavity():  The mesh is not as this step expects it.\n");
      if (u.tet != m.dummytet && Q::infected(u)) continue;
      if (u.tet != m.dummytet &&
          (inorontsphere(u, bp) || (wide && inorontsphere(u, Q::oppo(t))))) {
        Q::infect(u);
        u.ver = 0;
        tetlist->append(&u);
      } else if (ceillist != nullptr) {
        ceillist->append(&t);
      }
    }
  }
}

// Deletes an array of list pointers and makes a null-filled one of `size`.
void regrow(Q::list**& arr, int size) {
  delete[] arr;
  arr = nullptr;
  arr = new Q::list*[size]();
}

}  // namespace
}  // namespace bowat

using bowat::subitem;
using bowat::tetitem;

void qembramesh::formbowatcavity(point bp, face* bpseg, face* bpsh, int* n, int* nmax,
                                 list**& sublists, list**& subceillists, list**& tetlists,
                                 list**& ceillists) {
  if (bpseg != nullptr) {
    bpseg->shver = 0;
    const point a = sorg(*bpseg), b = sdest(*bpseg);
    // The ring of subfaces at the segment, in the order of their links.
    std::vector<face> ring;
    face cur = shellword(bpseg->sh, 0);
    const shellface first = cur.sh;
    do {
      findedge(&cur, a, b);
      ring.push_back(cur);
      face next;
      spivot(cur, next);
      cur = next;
      if (cur.sh == dummysh || (long)ring.size() > subfacepool->livecount)
        internalerror(
            "Internal error in formbowatcavity():  A walk in the mesh does not come back to its "
            "start.\n");
    } while (cur.sh != first);
    *n = (int)ring.size();
    if (*n > *nmax) {
      bowat::regrow(sublists, *n);
      bowat::regrow(subceillists, *n);
      bowat::regrow(tetlists, *n);
      bowat::regrow(ceillists, *n);
      *nmax = *n;
    }
    for (int i = 0; i < *n; i++) {
      sublists[i] = bowat::newfacelist();
      subceillists[i] = bowat::newfacelist();
      sinfect(ring[i]);
      sublists[i]->append(&ring[i]);
      formbowatcavitysub(bp, bpseg, sublists[i], subceillists[i]);
    }
  } else if (sublists != nullptr) {
    *n = 2;
    sublists[0] = bowat::newfacelist();
    subceillists[0] = bowat::newfacelist();
    sinfect(*bpsh);
    sublists[0]->append(bpsh);
    formbowatcavitysub(bp, nullptr, sublists[0], subceillists[0]);
  } else {
    *n = 1;
  }

  for (int i = 0; i < *n; i++) {
    tetlists[i] = bowat::newtetlist();
    ceillists[i] = bowat::newtetlist();
    if (bpseg != nullptr) {
      // Quadrant i lies between subface cavity i (on its versions' side)
      // and the next one around the segment (on the other side).
      bowat::seedquadrant(*this, sublists[i], true, tetlists[i]);
      bowat::seedquadrant(*this, sublists[(i + 1) % *n], false, tetlists[i]);
    } else if (sublists != nullptr) {
      bowat::seedquadrant(*this, sublists[0], i == 0, tetlists[i]);
    }
    // The quadrant beyond a hull facet stays empty.
    if (tetlists[i]->len() > 0) formbowatcavityquad(bp, tetlists[i], ceillists[i]);
  }
}

void qembramesh::formbowatcavitysub(point bp, face* bpseg, list* sublist, list* subceillist) {
  for (int i = 0; i < sublist->len(); i++) {
    face f = subitem(sublist, i);
    for (int j = 0; j < 3; j++, senext(f)) {
      face t;
      if (subcavityedge(f, bpseg, subceillist, t) || sinfected(t)) continue;
      const triface side = bowat::sidetet(*this, t);
      if (side.tet != dummytet && bowat::inorontsphere(side, bp)) {
        // Turned the way of the facet: its edge runs against f's.
        if (sorg(t) != sdest(f)) sesym(t);
        sinfect(t);
        sublist->append(&t);
      } else {
        subceillist->append(&f);
      }
    }
  }
  reportcavity("CBC", bp, sublist->len(), "subfaces", subceillist->len(), "edges");
}

void qembramesh::formbowatcavityquad(point bp, list* tetlist, list* ceillist) {
  bowat::growquadrant(*this, bp, tetlist, ceillist, false);
  reportcavity("BC_i", bp, tetlist->len(), "tets", ceillist->len(), "faces");
}

void qembramesh::formbowatcavitysegquad(point bp, list* tetlist, list* ceillist) {
  bowat::growquadrant(*this, bp, tetlist, nullptr, true);
  for (int i = 0; i < tetlist->len(); i++) bowat::appendboundary(*this, tetitem(tetlist, i), ceillist);
  reportcavity("BC_i", bp, tetlist->len(), "tets", ceillist->len(), "faces");
}

void qembramesh::updatebowatcavityquad(list* tetlist, list* ceillist) {
  int removed = 0;
  for (int i = 0; i < tetlist->len();) {
    if (infected(tetitem(tetlist, i))) {
      i++;
    } else {
      tetlist->del(i, 1);
      removed++;
    }
  }
  if (removed == 0) return;
  ceillist->clear();
  for (int i = 0; i < tetlist->len(); i++) bowat::appendboundary(*this, tetitem(tetlist, i), ceillist);
  if (behavior->verbose > 2) {
    std::printf("    Update BC_i(p): %d tets, %d faces.\n", tetlist->len(), ceillist->len());
  }
}

void qembramesh::rebuildbowatceil(list* tetlist, list* ceillist) {
  ceillist->clear();
  for (int i = 0; i < tetlist->len(); i++) bowat::appendboundary(*this, tetitem(tetlist, i), ceillist);
}

qembramesh::face qembramesh::bowatsubface(const triface& t) const { return bowat::subfaceat(*this, t); }

void qembramesh::releasebowatcavity(face* bpseg, int n, list** sublists, list** subceillists,
                                    list** tetlists, list** ceillists) {
  if (sublists != nullptr) {
    const int parts = bpseg != nullptr ? n : 1;
    for (int i = 0; i < parts; i++) {
      if (sublists[i] != nullptr) releasesubcavity(sublists[i]);
      if (subceillists != nullptr) {
        delete subceillists[i];
        subceillists[i] = nullptr;
      }
    }
  }
  releasetetcavities(n, tetlists, ceillists);
}

}  // namespace qembra_141
