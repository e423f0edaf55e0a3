// The refinement queues: bad subsegments in a plain pool, encroached and
// bad subfaces in three first-in first-out queues, bad tetrahedra in 64
// first-in first-out buckets by squared radius-edge ratio.
#include <cmath>
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
// The tail of queue `q`: a queue that was never used has a null tail and
// stands empty.
qembramesh::badface** tailof(qembramesh::badface** fronts, qembramesh::badface*** tails, int q) {
  if (tails[q] == nullptr) tails[q] = &fronts[q];
  return tails[q];
}

// Queue q must not be empty. When its last entry leaves, the tail goes back to the front slot, or
// the next append would write through the link of an entry the caller has since freed. The entry
// itself stays allocated until the caller frees it.
qembramesh::badface* takehead(qembramesh::badface** fronts, qembramesh::badface*** tails, int q) {
  qembramesh::badface* b = fronts[q];
  fronts[q] = b->nextitem;
  if (fronts[q] == nullptr) tails[q] = &fronts[q];
  b->nextitem = nullptr;
  return b;
}
}  // namespace

bool qembramesh::areaboundsinuse() const { return behavior->quality && hasconstraints; }

int qembramesh::badtetbucket(double key) const {
  const double bound2 = behavior->radiusedgebound * behavior->radiusedgebound;
  if (!(key > bound2)) return 0;
  const double q = (key - bound2) * 2.0;
  // Past the last bucket, or no number: the top one.
  if (!(q >= 0.0 && q < 64.0)) return 63;
  return (int)q;
}

// Does not look for an entry the subface already has, so callers test shellqueue first. A null
// cent is stored as zeros; for queue 2 repairencsubs computes the centre later.
void qembramesh::enqueueencsub(face* testsub, point encpt, int quenumber, const double* cent) {
  badface* b = static_cast<badface*>(badsubpool->alloc());
  *b = badface();
  b->ss = *testsub;
  // The corners are kept so that the repair can tell when the subface has changed since it was
  // queued.
  b->forg = sorg(*testsub);
  b->fdest = sdest(*testsub);
  b->fapex = sapex(*testsub);
  b->foppo = encpt;
  for (int k = 0; k < 3; k++) b->cent[k] = cent != nullptr ? cent[k] : 0.0;
  b->nextitem = nullptr;
  // The tail is the address of the link to fill: the front slot of an empty queue, else the last
  // entry's nextitem.
  badface** tail = tailof(encsubfronts, encsubtails, quenumber);
  *tail = b;
  encsubtails[quenumber] = &b->nextitem;
  setshellqueue(testsub->sh, b);
  if (behavior->verbose > 2) {
    std::printf("    Queuing subface (%d, %d, %d) [%d].\n", pointmark(b->forg), pointmark(b->fdest),
                pointmark(b->fapex), quenumber);
  }
}

qembramesh::badface* qembramesh::dequeueencsub(int* quenumber) {
  for (int q = 2; q >= 0; q--) {
    if (encsubfronts[q] == nullptr) continue;
    *quenumber = q;
    return takehead(encsubfronts, encsubtails, q);
  }
  return nullptr;
}

// Nothing links the tetrahedron back to its entry, so badtetcurrent compares these four corners
// before the entry is used.
void qembramesh::enqueuebadtet(triface* testtet, double key, const double* cent) {
  badface* b = static_cast<badface*>(badtetpool->alloc());
  *b = badface();
  b->tt = *testtet;
  b->key = key;
  for (int k = 0; k < 3; k++) b->cent[k] = cent != nullptr ? cent[k] : 0.0;
  b->forg = org(*testtet);
  b->fdest = dest(*testtet);
  b->fapex = apex(*testtet);
  b->foppo = oppo(*testtet);
  b->nextitem = nullptr;
  const int q = badtetbucket(key);
  badface** tail = tailof(badtetfronts, badtettails, q);
  *tail = b;
  badtettails[q] = &b->nextitem;
  if (behavior->verbose > 2) {
    std::printf("    Queueing bad tet: (%d, %d, %d, %d), ratio %g, qnum %d.\n", pointmark(b->forg),
                pointmark(b->fdest), pointmark(b->fapex), pointmark(b->foppo), std::sqrt(key), q);
  }
}

qembramesh::badface* qembramesh::dequeuebadtet() {
  // Highest ratios go first, in order of arrival within a bucket.
  for (int q = 63; q >= 0; q--) {
    if (badtetfronts[q] != nullptr) return takehead(badtetfronts, badtettails, q);
  }
  return nullptr;
}

void qembramesh::enqueuebadseg(face* seg, bool badqual) {
  if (shellqueue(seg->sh) != nullptr) return;
  badface* b = static_cast<badface*>(badsegpool->alloc());
  *b = badface();
  b->ss = *seg;
  b->forg = sorg(*seg);
  b->fdest = sdest(*seg);
  b->fapex = nullptr;
  b->foppo = nullptr;
  // Called straight after the one alloc: the index takes the entry in only while it is a single
  // change behind the pool, and is otherwise rebuilt.
  badsegorder.added(badsegpool, b);
  setshellqueue(seg->sh, b);
  if (behavior->verbose > 2) {
    std::printf(badqual ? "    Queuing badqual subsegment (%d, %d).\n"
                        : "    Queuing encroaching subsegment (%d, %d).\n",
                pointmark(b->forg), pointmark(b->fdest));
  }
}

}  // namespace qembra_141
