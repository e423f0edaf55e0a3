// Trimming the cavity of a point until the point sees every boundary face
// from inside, every subface of a subface cavity lies between cavity
// tetrahedra, and no boundary segment is wrapped by the tetrahedra around
// it; a part that vanishes makes the point unusable.
#include <cstdio>

#include "qembra141/cavity/cavity_lists.h"

namespace qembra_141 {

using bowat::subitem;
using bowat::tetitem;

namespace bowat {
namespace {

// Signs compared rather than multiplied: the product of two tiny exact
// values may round to zero.
bool straddles(double o1, double o2) { return !((o1 > 0.0 && o2 > 0.0) || (o1 < 0.0 && o2 < 0.0)); }

// Whether, turning about the edge of `start` (an even version on a
// boundary subface), every face met lies in marked tetrahedra and carries
// no subface until the start face comes round again.
bool wrapssegment(Q& m, const Q::triface& start) {
  const Q::point c = Q::apex(start);
  Q::triface rot = start;
  m.getnextface(&rot, nullptr);
  for (long steps = 0;; steps++) {
    if (Q::apex(rot) == c) return true;
    if (!Q::infected(rot) || subfaceat(m, rot).sh != m.dummysh) return false;
    if (!m.getnextface(&rot, nullptr)) return false;
    if (steps > m.tetpool->livecount)
      internalerror(
          "Internal error in wrapssegment():  A walk in the mesh does not come back to its "
          "start.\n");
  }
}

// Unmarks the first tetrahedron after `start` about its edge that meets
// the plane of the start face (a corner on it counts).
void cutwrap(Q& m, const Q::triface& start, int* cutcount) {
  const Q::point a = Q::org(start), b = Q::dest(start), c = Q::apex(start);
  Q::triface rot = start;
  m.getnextface(&rot, nullptr);
  for (long steps = 0; m.getnextface(&rot, nullptr); steps++) {
    if (!Q::infected(rot) || steps > m.tetpool->livecount)
      internalerror(
          "Internal error in cutwrap():  A walk in the mesh does not come back to its start.\n");
    if (straddles(orient3d(a, b, c, Q::apex(rot)), orient3d(a, b, c, Q::oppo(rot)))) {
      Q::uninfect(rot);
      (*cutcount)++;
      return;
    }
  }
}

}  // namespace
}  // namespace bowat

void qembramesh::updatebowatcavitysub(const face* bpseg, list* sublist, list* subceillist,
                                      int* cutcount) {
  int removed = 0;
  for (int i = 0; i < sublist->len();) {
    face f = subitem(sublist, i);
    face outside = f;
    triface t;
    bool leaves = false;
    for (int side = 0; side < 2 && !leaves; side++) {
      if (side == 1) sesym(outside);
      stpivot(outside, t);
      leaves = t.tet != dummytet && !infected(t);
    }
    if (!leaves) {
      i++;
      continue;
    }
    // Split from one side only, the subface would fold the new elements
    // over the tetrahedron beyond it: both leave the cavity.
    suninfect(f);
    face inside = outside;
    sesym(inside);
    stpivot(inside, t);
    if (t.tet != dummytet && infected(t)) {
      uninfect(t);
      (*cutcount)++;
    }
    sublist->del(i, 1);
    removed++;
  }

  if (removed > 0) subcavityshrunk(bpseg, sublist, subceillist, removed);

  // A boundary segment all of whose surrounding tetrahedra are in the
  // cavity would end inside the new star: one of them must stay out.
  for (int i = 0; i < subceillist->len(); i++) {
    const face f = subitem(subceillist, i);
    face seg;
    sspivot(f, seg);
    if (seg.sh == dummysh) continue;
    triface start = bowat::sidetet(*this, f);
    if (start.tet == dummytet) continue;
    findedge(&start, sorg(seg), sdest(seg));
    if (start.ver & 1) start.ver--;
    if (bowat::wrapssegment(*this, start)) bowat::cutwrap(*this, start, cutcount);
  }
}

bool qembramesh::trimbowatcavity(point bp, face* bpseg, int n, list** sublists,
                                 list** subceillists, list** tetlists, list** ceillists,
                                 double maxcosd) {
  const bowat::kind k = bowat::kindof(bpseg, sublists);
  const int subparts = bpseg != nullptr ? n : 1;
  bool valid = true;
  long removed = 0;
  for (;;) {
    bool peeled = false;
    for (int i = 0; i < n && valid; i++) {
      const int before = tetlists[i]->len();
      if (!validatebowatcavityquad(bp, ceillists[i], maxcosd)) {
        peelbowatcavityquad(bp, tetlists[i], ceillists[i], maxcosd);
        valid = tetlists[i]->len() > 0;
        peeled = true;
      }
      removed += before - tetlists[i]->len();
    }
    // A peel may have bared or unmarked tetrahedra of another quadrant:
    // the faces they bared are validated in turn.
    if (valid && peeled && n > 1 && settlebowatquads(n, tetlists, ceillists, valid)) continue;
    if (!valid || sublists == nullptr) break;
    int cutcount = 0;
    for (int i = 0; i < subparts; i++) updatebowatcavitysub(bpseg, sublists[i], subceillists[i], &cutcount);
    if (cutcount == 0) {
      for (int i = 0; i < subparts && valid; i++) {
        valid = sublists[i]->len() > 0 && !subcavityunfit(bpseg, sublists[i], subceillists[i]);
      }
      break;
    }
    // Tetrahedra were cut: their quadrants shrink and are validated again.
    settlebowatquads(n, tetlists, ceillists, valid);
    removed += cutcount;
  }
  if (!valid) {
    (k == bowat::SEGMENT ? failsegcount : k == bowat::FACET ? failsubcount : failvolcount)++;
    return false;
  }
  if (removed > 0) (k == bowat::SEGMENT ? updsegcount : k == bowat::FACET ? updsubcount : updvolcount)++;
  return true;
}

}  // namespace qembra_141
