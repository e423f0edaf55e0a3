// Inserting a point into its cavity: the old tetrahedra are replaced by a
// star of new ones around the point, one per boundary face, bonded to the
// mesh outside and to each other by turning around single edges; the new
// elements feed the quality queue and the flip queue. The subfaces and the
// segment of a point on the boundary are replaced in cavity_insertshell.cpp.
#include "qembra/cavity/cavity_hullentry.h"
#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

#include <cstdio>
#include <map>
#include <utility>

namespace QEMBRA_NS {

void qembramesh::bowatinsertsite(point bp, face* splitseg, int n, list** sublists,
                                 list** subceillists, list** tetlists, list** ceillists,
                                 list* verlist, queue* flipque, bool chkencseg, bool chkencsub,
                                 bool chkbadtet) {
  (void)verlist;
  if (behavior->verbose > 1) {
    std::printf("    Insert point %d (%.12g, %.12g, %.12g)", pointmark(bp), bp[0], bp[1], bp[2]);
    std::printf(splitseg != nullptr       ? " on segment.\n"
                : subceillists != nullptr ? " on facet.\n"
                                          : " in volume.\n");
  }
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      triface* item = static_cast<triface*>((*ceillists[i])[j]);
      *item = makebowatstartet(*item, bp);
    }
  }
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      bondbowatsides(cavitylists::tetitem(ceillists[i], j), bp, flipque);
    }
  }
  bondbowatbaresides(n, ceillists, flipque);
  if (subceillists != nullptr) {
    // A facet point has one subface cavity, a segment point one per facet.
    const int parts = splitseg != nullptr ? n : 1;
    bowatsegends ends;
    insertbowatsubfaces(bp, splitseg, parts, sublists, subceillists, &ends);
    if (splitseg != nullptr) {
      splitbowatsegment(bp, splitseg, n, ends, chkencseg);
      if (chkencseg) tallencsegs(bp, n, ceillists);
    }
    // The old subfaces go only now: until here the rings were walked
    // through them.
    for (int i = 0; i < parts; i++) {
      for (int j = 0; j < sublists[i]->len(); j++) {
        shellfacedealloc(subfacepool, cavitylists::subitem(sublists[i], j).sh);
      }
      sublists[i]->clear();
    }
    if (chkencsub) checkbowatsubfaces(bp, parts, subceillists, n, ceillists);
  }
  cavitylists::keephullentry(*this, n, tetlists, ceillists);
  // The old records go only now: the bonds above read their marks.
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < tetlists[i]->len(); j++) {
      tetrahedrondealloc(cavitylists::tetitem(tetlists[i], j).tet);
    }
    tetlists[i]->clear();
  }
  if (chkbadtet) {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < ceillists[i]->len(); j++) {
        triface t = cavitylists::tetitem(ceillists[i], j);
        checktet4badqual(&t, true);
      }
    }
  }
  if (flipque != nullptr) flip(flipque, nullptr);
}

// The new tetrahedron on one boundary face of the cavity: the face's
// corners and the point, the old tetrahedron's attributes and bound, and
// the old tetrahedron's outside neighbour and subface at face 0.
qembramesh::triface qembramesh::makebowatstartet(const triface& boundary, point bp) {
  triface old = boundary;
  old.ver &= ~1;
  triface t;
  maketetrahedron(&t);
  setorg(t, org(old));
  setdest(t, dest(old));
  setapex(t, apex(old));
  setoppo(t, bp);
  for (int k = 0; k < input->numberoftetrahedronattributes; k++) {
    setelemattribute(t.tet, k, elemattribute(old.tet, k));
  }
  if (behavior->regionvolume) {
    double bound = volumebound(old.tet);
    // A rebuilt mesh with region bounds only grows them a little per
    // split, so refinement of a given mesh ends.
    if (bound > 0.0 && !behavior->uniformvolume && behavior->reconstruct) bound *= 1.2;
    setvolumebound(t.tet, bound);
  }
  triface outside;
  tetneighbor(old, outside);
  if (outside.tet != dummytet) {
    tetbond(t, outside);
  } else {
    // The outer tetrahedron's entry must not name a tetrahedron about to
    // be freed: a hull face of the star takes its place.
    triface entry;
    entry.tet = decodeptr(dummytet[0]);
    if (entry.tet == old.tet || (entry.tet != nullptr && infected(entry))) {
      dummytet[0] = encode(t.tet, 0);
    }
  }
  const face s = bowatsubface(old);
  if (s.sh != dummysh) tetsubbond(t, s);
  return t;
}

// The side face of a new tetrahedron through the edge `v` of its face 0
// and the point, when it has no neighbour yet.
bool qembramesh::openbowatside(const triface& newtet, int v, triface& side) {
  side = newtet;
  side.loc = 0;
  side.ver = v;
  nextfaceinside(side);
  triface across;
  tetneighbor(side, across);
  return across.tet == dummytet;
}

// Bonds the three side faces (through the point) of a new tetrahedron to
// their partners, found by turning around each edge of face 0 from the
// outside; a side face whose turn ends elsewhere stays on the hull.
void qembramesh::bondbowatsides(const triface& newtet, point bp, queue* flipque) {
  for (int v = 0; v < 6; v += 2) {
    triface side;
    if (!openbowatside(newtet, v, side)) continue;
    triface partner = newtet;
    partner.loc = 0;
    partner.ver = v | 1;
    if (!turntobowatpartner(partner)) continue;
    if (apex(partner) != bp) continue;
    tetbond(side, partner);
    if (flipque != nullptr) enqueueflipface(side, flipque);
  }
}

// A side face whose edge lies on a hull face without a subface has no
// turn that leads to its partner: the turn stops at the bare hull. The
// partner is the other new tetrahedron with that side face still open;
// two tetrahedra sharing the edge and the point share the face.
void qembramesh::bondbowatbaresides(int n, list** ceillists, queue* flipque) {
  std::map<std::pair<point, point>, triface> open;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      const triface newtet = cavitylists::tetitem(ceillists[i], j);
      for (int v = 0; v < 6; v += 2) {
        triface side;
        if (!openbowatside(newtet, v, side)) continue;
        const point a = org(side), b = dest(side);
        const std::pair<point, point> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        auto found = open.find(key);
        if (found == open.end()) {
          open.emplace(key, side);
          continue;
        }
        tetbond(side, found->second);
        open.erase(found);
        if (flipque != nullptr) enqueueflipface(side, flipque);
      }
    }
  }
}

// Turns around the handle's edge, crossing tetrahedra, to the first face
// without a neighbour; a hull face with a subface is passed through the
// next subface around the edge into the tetrahedron beyond. False when the
// turn reaches a cavity tetrahedron there.
bool qembramesh::turntobowatpartner(triface& cur) {
  const point o = org(cur), d = dest(cur);
  long steps = 0;
  for (;;) {
    while (nextface(cur)) walkguard(steps, 2 * tetpool->livecount + 4, "bowatinsertsite");
    face s = bowatsubface(cur);
    if (s.sh == dummysh) return true;
    findedge(&s, o, d);
    face next;
    getnextsface(&s, &next);
    // A lone hull subface at the edge: the turn ends on the hull.
    if (next.sh == dummysh || next.sh == s.sh) return true;
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", sorg(next) == o && sdest(next) == d);
    triface beyond = bowatsidetet(next);
    if (beyond.tet == dummytet || infected(beyond)) return false;
    // The even version on the edge turns inside the tetrahedron, away from
    // its hull face.
    for (beyond.ver = 0; beyond.ver < 6; beyond.ver += 2) {
      const point a = org(beyond), b = dest(beyond);
      if ((a == o && b == d) || (a == d && b == o)) break;
    }
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", beyond.ver < 6);
    cur = beyond;
    walkguard(steps, 2 * tetpool->livecount + 4, "bowatinsertsite");
  }
}

}  // namespace QEMBRA_NS
