// Suppressing a point of the volume (a point moved there by an earlier
// suppression): its star refilled on its remaining vertices, or left as it
// was.
#include <cstdio>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

namespace {

// A live tetrahedron with p as a corner through p's link; null when the
// link names none.
Q::tetrahedron linkedtet(const Q& m, Q::point p) {
  double* w = m.point2tet(p);
  if (w == nullptr) return nullptr;
  Q::tetrahedron t = Q::decodeptr(w);
  if (t == m.dummytet || isdead(t)) return nullptr;
  for (int c = 0; c < 4; c++) {
    if (Q::tetcorner(t, c) == p) return t;
  }
  return nullptr;
}

}  // namespace

bool qembramesh::suppressvolpoint(point p, list* frontlist, list* misfrontlist, list* ptlist,
                                  queue* flipqueue) {
  if (behavior->verbose > 1) std::printf("    Remove point %d in mesh.\n", pointmark(p));
  tetrahedron t = linkedtet(*this, p);
  if (t == nullptr) {
    makepoint2tetmap();
    t = linkedtet(*this, p);
  }
  if (t == nullptr) {
    setpointtype(p, UNUSED_POINT);
    unusedcount++;
    return true;
  }
  double* const entry = dummytet[0];
  sidework side;
  takestar(*this, p, triface{t, 0, 0}, side, ptlist);
  list floors((int)sizeof(face), nullptr);
  triface start = listedtet(&side.oldtets, 0);
  const bool filled = constrainedcavity(&start, &floors, &side.oldtets, ptlist, frontlist,
                                        misfrontlist, &side.newtets, flipqueue);
  if (!filled) {
    deallocfaketets(frontlist);
    if (side.newtets.len() != 0)
      internalerror(
          "Internal error in suppressvolpoint():  The mesh is not as this step expects it.\n");
  }
  ptlist->clear();
  frontlist->clear();
  misfrontlist->clear();
  flipqueue->clear();
  if (!filled) {
    unmarkall(&side.oldtets);
    dummytet[0] = entry;
    return false;
  }
  setpointtype(p, UNUSED_POINT);
  unusedcount++;
  suppressedcount++;
  freeall(*this, &side.oldtets);
  mendhullentry(*this, entry, &side, 1);
  return true;
}

}  // namespace qembra_141
