// The rounds that bring every tetrahedron under a volume bound once
// refinement and the optimisation are done, for any version's mesh: the
// version names its own operations (count, split pass, sizes, optimise)
// and the rounds decide their order and when to stop.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_VOLUMEROUNDS_H
#define QEMBRA_REFINE_VOLUMEROUNDS_H

namespace QEMBRA_NS {

// Each round halves the protecting sizes; a size 2^-12 of its first value
// no longer keeps any point of a tetrahedron above the bound away.
const int volumerounds = 12;

// The operations a mesh lends the rounds:
//   long countover()       tetrahedra above the volume bound now;
//   long points()          live points;
//   void begin()           the split passes may start (pools, volume-only tests);
//   bool maysplit()        no limit (Steiner budget, stall) stops the pass
//                          about to start (a pass stalled by refusals
//                          leaves the next round, with halved sizes, free
//                          to try again);
//   void shrinksizes()     the points' protecting sizes halved;
//   long pass(bool centroid)  one pass that queues and splits every
//                          offender (where its centre is refused, at its
//                          centroid too when `centroid`), returning what is
//                          left above the bound;
//   void end()             the passes are over;
//   bool optimize(long points)  the mesh optimised again when the passes
//                          added points past `points`; true when it ran.
// Returns the tetrahedra left above the bound.
template <class Ops>
long volumeboundrounds(Ops& ops) {
  long left = ops.countover();
  if (left == 0) return 0;
  const long points = ops.points();
  ops.begin();
  for (int round = 0; round < volumerounds && left > 0 && ops.maysplit(); round++) {
    // The first round splits with the sizes refinement had: the
    // optimisation may have made the offenders.
    if (round > 0) ops.shrinksizes();
    left = ops.pass(false);
  }
  // What the rounds left has its centre refused wherever the sizes allow:
  // a last pass splits those at their centroids.
  auto centroidpass = [&]() {
    if (left == 0 || !ops.maysplit()) return;
    left = ops.pass(true);
  };
  centroidpass();
  ops.end();
  if (ops.optimize(points)) {
    // Its flips may join tetrahedra above the bound again (a 3-2 flip
    // makes two of three): one more centroid pass splits them.
    left = ops.countover();
    centroidpass();
  }
  return left;
}

}  // namespace QEMBRA_NS

#endif
