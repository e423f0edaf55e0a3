// Trimming the cavity of a point until the point sees every boundary face
// from inside and no segment bounding the subface cavity is swallowed by
// the tetrahedra around it; a part that vanishes, or that loses the
// subface holding the point, makes the cavity unusable.
#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>
#include <vector>

namespace QEMBRA_NS {

namespace {

// Signs compared instead of multiplied: a product of two tiny values may
// round to zero.
bool sameside(double o1, double o2) { return (o1 > 0.0 && o2 > 0.0) || (o1 < 0.0 && o2 < 0.0); }

}  // namespace

void qembramesh::updatebowatcavityquad(list* tetlist, list* ceillist) {
  if (tetlist->len() == 0) return;
  int deleted = 0;
  for (int i = 0; i < tetlist->len();) {
    if (infected(cavitylists::tetitem(tetlist, i))) {
      i++;
    } else {
      tetlist->del(i, 1);
      deleted++;
    }
  }
  if (deleted == 0) return;
  ceillist->clear();
  for (int i = 0; i < tetlist->len(); i++) addbowatceil(cavitylists::tetitem(tetlist, i), ceillist);
  if (behavior->verbose > 2) {
    std::printf("    Update BC_i(p): %d tets, %d faces.\n", tetlist->len(), ceillist->len());
  }
}

void qembramesh::rebuildbowatceil(list* tetlist, list* ceillist) {
  ceillist->clear();
  for (int i = 0; i < tetlist->len(); i++) addbowatceil(cavitylists::tetitem(tetlist, i), ceillist);
}

void qembramesh::updatebowatcavitysub(const face* bpseg, list* sublist, list* subceillist,
                                      int* cutcount) {
  int dropped = 0;
  for (int i = 0; i < sublist->len();) {
    face f = cavitylists::subitem(sublist, i);
    // A subface beside a tetrahedron outside the cavity cannot be
    // re-triangulated from both sides.
    face outside, inside;
    bool drop = false;
    for (int side = 0; side < 2 && !drop; side++) {
      outside = f;
      if (side == 1) sreverse(outside);
      triface t;
      subfacetet(outside, t);
      drop = t.tet != dummytet && !infected(t);
    }
    if (!drop) {
      i++;
      continue;
    }
    uninfect(f);
    sublist->del(i, 1);
    dropped++;
    inside = outside;
    sreverse(inside);
    triface t;
    subfacetet(inside, t);
    if (t.tet != dummytet && infected(t)) {
      uninfect(t);
      (*cutcount)++;
    }
  }

  if (dropped > 0) subcavityshrunk(bpseg, sublist, subceillist, dropped);

  // A segment on the cavity's boundary survives only if some tetrahedron
  // around it stays outside.
  for (int i = 0; i < subceillist->len(); i++) {
    face f = cavitylists::subitem(subceillist, i);
    face seg;
    ssubseg(f, seg);
    if (seg.sh == dummysh) continue;
    triface start = bowatsidetet(f);
    if (start.tet == dummytet) continue;
    findedge(&start, sorg(seg), sdest(seg));
    start.ver &= ~1;
    if (turnsaroundsegment(start)) cutbeyondsegment(start, cutcount);
  }
}

// True when every tetrahedron around the edge of `start` (an even version
// on a subface) is marked and no other face around it carries a subface.
bool qembramesh::turnsaroundsegment(const triface& start) {
  const point c = apex(start);
  triface rot = start;
  nextface(rot);
  long steps = 0;
  for (;;) {
    if (!infected(rot)) return false;
    if (bowatsubface(rot).sh != dummysh) return false;
    if (!nextface(rot)) return false;
    if (apex(rot) == c) return true;
    walkguard(steps, tetpool->livecount + 1, "trimbowatcavity");
  }
}

// Unmarks the first tetrahedron after `start` around its edge that meets
// the plane of start's face beyond the edge (or has a corner on it).
void qembramesh::cutbeyondsegment(const triface& start, int* cutcount) {
  const point a = org(start), b = dest(start), c = apex(start);
  triface rotface = start;
  nextface(rotface);
  long steps = 0;
  while (nextface(rotface)) {
    QEMBRA_MESH_ASSERT("qembra.cxx", infected(rotface));
    const double o1 = orient3d(a, b, c, apex(rotface));
    const double o2 = orient3d(a, b, c, oppo(rotface));
    if (!sameside(o1, o2)) {
      uninfect(rotface);
      (*cutcount)++;
      return;
    }
    if (apex(rotface) == c) return;
    walkguard(steps, tetpool->livecount + 1, "trimbowatcavity");
  }
}

bool qembramesh::trimbowatcavity(point bp, face* bpseg, int n, list** sublists,
                                 list** subceillists, list** tetlists, list** ceillists,
                                 double maxcosd) {
  const int subparts = bpseg != nullptr ? n : 1;
  // Each part grew from the subface that holds the point (inside it, on
  // its edge, or on the split segment). The trimming drops a subface that
  // has a tetrahedron left outside beside it, and a flat tetrahedron
  // between two subfaces of a facet, whose sphere misses a point a hair off
  // the facet, drops the holder itself: the part then no longer covers the
  // point, and the fan of new subfaces from the point over its edges would
  // fold the facet over itself.
  std::vector<face> holders;
  if (sublists != nullptr) {
    for (int i = 0; i < subparts; i++) {
      if (sublists[i]->len() > 0) holders.push_back(cavitylists::subitem(sublists[i], 0));
    }
  }
  bool valid = true;
  for (;;) {
    bool peeled = false;
    for (int i = 0; i < n && valid; i++) {
      if (!validatebowatcavityquad(bp, ceillists[i], maxcosd)) {
        peelbowatcavityquad(bp, tetlists[i], ceillists[i], maxcosd);
        valid = tetlists[i]->len() > 0;
        peeled = true;
      }
    }
    // A peel may have bared or unmarked tetrahedra of another part: the
    // faces they bared are validated in turn.
    if (valid && peeled && n > 1 && settlebowatquads(n, tetlists, ceillists, valid)) continue;
    if (!valid) return false;
    if (sublists == nullptr) return true;

    int cutcount = 0;
    for (int i = 0; i < subparts; i++) {
      updatebowatcavitysub(bpseg, sublists[i], subceillists[i], &cutcount);
    }
    if (cutcount == 0) break;
    // Tetrahedra were cut: their parts shrink and are validated again.
    settlebowatquads(n, tetlists, ceillists, valid);
  }
  for (int i = 0; i < subparts; i++) {
    if (sublists[i]->len() == 0 || subcavityunfit(bpseg, sublists[i], subceillists[i])) return false;
  }
  for (const face& h : holders) {
    if (!infected(h)) return false;
  }
  return true;
}

}  // namespace QEMBRA_NS
