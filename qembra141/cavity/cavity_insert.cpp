// Inserting a point into its trimmed cavity: each boundary face of a
// quadrant becomes a new tetrahedron with the point, bonded to the mesh
// outside and to the new tetrahedra beside it; then the subfaces and the
// segment of a point on the boundary are replaced (cavity_insertsub.cpp),
// the old elements freed and the new ones handed to the quality queues and
// the flip queue.
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "qembra/cavity/cavity_hullentry.h"
#include "qembra141/cavity/cavity_insert.h"

namespace qembra_141 {

using bowat::subitem;
using bowat::tetitem;

namespace bowat {
namespace {

// The new tetrahedron (a, b, c, p) on the boundary face (a, b, c) of a
// cavity tetrahedron: its attributes and volume bound, the neighbour and
// the subface outside.
Q::triface starttet(Q& m, Q::triface f, Q::point bp) {
  if (f.ver & 1) f.ver--;
  Q::triface t;
  m.maketetrahedron(&t);
  Q::settetcorner(t.tet, Q::locver2org[0][0], Q::org(f));
  Q::settetcorner(t.tet, Q::locver2dest[0][0], Q::dest(f));
  Q::settetcorner(t.tet, Q::locver2apex[0][0], Q::apex(f));
  Q::settetcorner(t.tet, Q::loc2oppo[0], bp);
  const int attribs = m.elemattributeslots();
  for (int k = 0; k < attribs; k++) m.setelemattribute(t.tet, k, m.elemattribute(f.tet, k));
  if (m.behavior->regionvolume) {
    double bound = m.volumebound(f.tet);
    // A given mesh refined under its own bounds: each split relaxes them a
    // little, so that refinement comes to an end.
    if (bound > 0.0 && !m.behavior->globalvolume && m.behavior->reconstruct) bound *= 1.2;
    m.setvolumebound(t.tet, bound);
  }
  const Q::triface out = neighbour(f);
  if (out.tet != m.dummytet) {
    Q::bond(t, out);
  } else {
    // The outer space's entry must not name a tetrahedron about to go:
    // not this one, nor any other of the cavity (infected), whose face
    // the entry names need not be a hull face of the cavity.
    const Q::triface entry{Q::decodeptr(m.dummytet[0]), 0, 0};
    const bool incavity = entry.tet != nullptr && entry.tet != m.dummytet && Q::infected(entry);
    if (entry.tet == f.tet || incavity) {
      m.dummytet[0] = Q::encode(t.tet, 0);
    }
  }
  const Q::face s = subfaceat(m, f);
  if (s.sh != m.dummysh) bondtetsub(m, t, s);
  return t;
}

// Appends p to the vertex list once: a listed point's number is held
// complemented until the list is complete.
void listvertex(Q& m, Q::list* verlist, Q::point p) {
  if (m.pointmark(p) < 0) return;
  m.setpointmark(p, ~m.pointmark(p));
  verlist->append(&p);
}

// The face of a new tetrahedron through edge v of its face 0 and the point.
Q::triface sideface(Q& m, Q::tetrahedron t, int v, Q::point bp) {
  Q::triface side{t, 0, v};
  m.getnextface(&side, nullptr);
  if (Q::apex(side) != bp)
    internalerror("Internal error in sideface():  The mesh is not as this step expects it.\n");
  return side;
}

}  // namespace

void bondtetsub(Q& m, Q::triface t, Q::face s) {
  t.ver = 0;
  m.findedge(&s, Q::org(t), Q::dest(t));
  Q::tsbond(t, s);
}

edgekey keyof(Q::point a, Q::point b) { return a < b ? edgekey(a, b) : edgekey(b, a); }

// Bonds the side faces of the new tetrahedra in pairs. Two side faces with
// the same edge share the point too, so they are one triangle seen from its
// two sides; a side face left alone lies on the hull.
void bondsides(Q& m, Q::point bp, int n, Q::list** ceillists, Q::queue* flipque, sidemap& sides) {
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      for (int v = 0; v < 6; v += 2) {
        const Q::triface side = sideface(m, tetitem(ceillists[i], j).tet, v, bp);
        std::vector<Q::triface>& same = sides[keyof(Q::org(side), Q::dest(side))];
        same.push_back(side);
        if (same.size() > 2)
          internalerror(
              "Internal error in bondsides():  The mesh is not as this step expects it.\n");
      }
    }
  }
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      for (int v = 0; v < 6; v += 2) {
        Q::triface side = sideface(m, tetitem(ceillists[i], j).tet, v, bp);
        if (neighbour(side).tet != m.dummytet) continue;
        const std::vector<Q::triface>& same = sides[keyof(Q::org(side), Q::dest(side))];
        if (same.size() < 2) continue;
        const Q::triface& partner = same[0].tet == side.tet ? same[1] : same[0];
        Q::bond(side, partner);
        if (flipque != nullptr) m.enqueueflipface(side, flipque);
      }
    }
  }
}

}  // namespace bowat

void qembramesh::bowatinsertsite(point bp, face* splitseg, int n, list** sublists,
                                 list** subceillists, list** tetlists, list** ceillists,
                                 list* verlist, queue* flipque, bool chkencseg, bool chkencsub,
                                 bool chkbadtet) {
  const bowat::kind k = bowat::kindof(splitseg, sublists);
  if (behavior->verbose > 1) {
    std::printf("    Insert point %d (%.12g, %.12g, %.12g)", pointmark(bp), bp[0], bp[1], bp[2]);
    std::printf(k == bowat::SEGMENT ? " on segment.\n" : k == bowat::FACET ? " on facet.\n" : " in volume.\n");
  }
  (k == bowat::SEGMENT ? bowatsegcount : k == bowat::FACET ? bowatsubcount : bowatvolcount)++;

  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      triface& item = tetitem(ceillists[i], j);
      if (verlist != nullptr) {
        triface f = item;
        if (f.ver & 1) f.ver--;
        bowat::listvertex(*this, verlist, org(f));
        bowat::listvertex(*this, verlist, dest(f));
        bowat::listvertex(*this, verlist, apex(f));
      }
      item = bowat::starttet(*this, item, bp);
    }
  }
  if (verlist != nullptr) {
    for (int j = 0; j < verlist->len(); j++) {
      const point p = *static_cast<point*>((*verlist)[j]);
      setpointmark(p, ~pointmark(p));
    }
  }

  bowat::sidemap sides;
  bowat::bondsides(*this, bp, n, ceillists, flipque, sides);

  if (sublists != nullptr) {
    const int parts = splitseg != nullptr ? n : 1;
    bowat::segmentends ends(parts);
    for (int i = 0; i < parts; i++) {
      bowat::newsubfaces(*this, bp, splitseg, i, sublists[i], subceillists[i], sides, ends);
    }
    if (splitseg != nullptr) {
      bowat::splitsegment(*this, bp, splitseg, parts, ends);
      if (chkencseg) bowat::queuesegments(*this, bp, splitseg, n, ceillists);
    }
    for (int i = 0; i < parts; i++) {
      for (int j = 0; j < sublists[i]->len(); j++) {
        shellfacedealloc(subfacepool, subitem(sublists[i], j).sh);
      }
      sublists[i]->clear();
    }
    if (chkencsub) bowat::queuesubfaces(*this, bp, parts, subceillists, n, ceillists);
  }

  // A search starting in a freed tetrahedron would read a dead record.
  if (recenttet.tet != nullptr && recenttet.tet != dummytet && infected(recenttet) && n > 0) {
    for (int i = 0; i < n && infected(recenttet); i++) {
      if (ceillists[i]->len() > 0) recenttet = tetitem(ceillists[i], 0);
    }
  }
  cavitylists::keephullentry(*this, n, tetlists, ceillists);
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < tetlists[i]->len(); j++) tetrahedrondealloc(tetitem(tetlists[i], j).tet);
    tetlists[i]->clear();
  }
  if (chkbadtet) bowat::queuetetrahedra(*this, n, ceillists);
  if (flipque != nullptr) bowat::flipnew(*this, flipque);
}

}  // namespace qembra_141
