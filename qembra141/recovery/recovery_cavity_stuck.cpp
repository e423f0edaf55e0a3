// Missing cavity fronts that no enlargement can reach: a floor subface
// with nothing of the cavity behind it, or a placeholder. The cavity's
// own tetrahedralization cuts such a floor along another diagonal when the
// facet is a little bent; flips of that tetrahedralization alone bring the
// floor in.
#include "qembra141/recovery/recovery_cavity.h"

#include <cstdio>

namespace qembra_141 {

using namespace cavity;

namespace {

// Nothing lies behind a placeholder, and a subface with the cavity's
// outside behind it (a floor whose other side is the other cavity) cannot
// be crossed.
bool blockedfront(Q& m, const Q::triface& front) {
  if (Q::infected(front)) return false;
  if (placeholder(front)) return true;
  Q::face s;
  Q::tspivot(front, s);
  if (s.sh == m.dummysh) return false;
  Q::triface across;
  Q::sym(front, across);
  return across.tet == m.dummytet || !Q::infected(across);
}

}  // namespace

bool qembramesh::frontcangrow(const triface& misfront, list* misfrontlist) {
  if (!blockedfront(*this, misfront)) return true;
  for (int i = 0; i < misfrontlist->len(); i++) {
    const triface other = item(misfrontlist, i);
    if (other.tet == misfront.tet && !blockedfront(*this, other)) return true;
  }
  return false;
}

void qembramesh::flipinstuckfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                   queue* flipqueue) {
  bool stuck = false;
  for (int i = 0; i < misfrontlist->len() && !stuck; i++) {
    stuck = !frontcangrow(item(misfrontlist, i), misfrontlist);
  }
  if (!stuck) return;
  {
    // The flips must keep the faces that record fronts; flips at the hull
    // of the new tetrahedra move the hull entry into them.
    savedstate keep(*this, false);
    respectsubfaces = 1;
    recenttet = livestart(*this, newtetlist, "delaunizecavity");
    recovermissingfronts(frontlist, misfrontlist, newtetlist, flipqueue);
  }
  int growing = 0;
  for (int i = 0; i < misfrontlist->len(); i++) growing += frontcangrow(item(misfrontlist, i), misfrontlist);
  // A subface of the facet itself (a floor) that the flips cannot bring
  // in: the input is refused naming the facet and the one beside it; else
  // the enlargement that would have to take them in reports it.
  if (misfrontlist->len() > 0 && growing == 0) {
    for (int i = 0; i < misfrontlist->len(); i++) {
      Q::face s;
      Q::tspivot(item(misfrontlist, i), s);
      if (s.sh != dummysh) refuseunrecoveredfacet(sorg(s), sdest(s), sapex(s), shellmark(s.sh));
    }
    internalerror(
        "Internal error in expandcavity():  %d missing fronts cannot be taken in.\n",
        misfrontlist->len());
  }
  // Those still missing wait for the next identification, after an
  // enlargement elsewhere has changed the cavity's tetrahedralization.
  for (int i = 0; i < misfrontlist->len();) {
    const triface t = item(misfrontlist, i);
    if (frontcangrow(t, misfrontlist)) {
      i++;
      continue;
    }
    frontlist->append(&t);
    misfrontlist->del(i, 0);
  }
}

}  // namespace qembra_141
