// What the repair loops share: the life of a candidate point (its shell
// link, its discarding) and the tests that put a new subsegment or subface
// back into a queue.
#ifndef QEMBRA141_REFINE_REFINE_REPAIR_H
#define QEMBRA141_REFINE_REFINE_REPAIR_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace repair {

typedef qembramesh Q;

// A new point with coordinates c and type `type`.
Q::point newpoint(Q& m, const double* c, int type);
// Links p to the subsegment or subface it lies on (where points carry links).
void setshelllink(Q& m, Q::point p, const Q::face& s);
// The point goes back to the pool as a dead point.
void discard(Q& m, Q::point p);
// One step of the Steiner budget (a negative budget has no limit).
inline void spend(Q& m) {
  if (m.steinersleft > 0) m.steinersleft--;
}
// A subsegment not queued: tested for encroachment, then, with length
// bounds, queued when longer than its positive bound.
void retestsegment(Q& m, Q::face seg);
// A subface not queued: tested for encroachment, then for its quality
// when it has a positive area bound.
void retestsubface(Q& m, Q::face sub);
// Whether p keeps the refinement spacing from every vertex of the faces in
// the n boundary lists: no vertex's share of its size reaches p.
bool spacedfrom(Q& m, const double* p, Q::list** ceillists, int n);
// Whether seg bounds no facet (no subface at its word 0).
bool isloose(const Q& m, const Q::face& seg);
// A tetrahedron at subsegment seg's edge (across its subface, or found by
// a walk for a loose one, whose edge must be there), turned to the edge
// as the subsegment's record runs.
Q::triface segmentedge(Q& m, Q::face seg);
// A work list of `bytes`-sized items.
Q::list* worklist(int bytes, int capacity);

}  // namespace repair
}  // namespace qembra_141

#endif
