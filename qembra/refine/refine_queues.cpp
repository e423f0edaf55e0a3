// The queues of the quality refinement: three first-in first-out queues of
// encroached subfaces (2 served before 1 before 0) and 64 buckets of bad
// tetrahedra by squared radius-edge ratio, served from the highest.
#include <cmath>
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// A square at or below the bound, as of a tetrahedron queued for another reason, goes to bucket 0,
// which is served last.
int qembramesh::badtetbucket(double ratio2) const {
  if (!(ratio2 > behavior->radiusedgesquared)) return 0;
  // Finest where ratios are small: a square of 2 gives 32, 4 gives 48, and from 64 up all share
  // bucket 63.
  const double q = 64.0 - 64.0 / ratio2;
  // Out of range (a bound below 1 makes it negative) or no number: the top.
  if (!(q >= 0.0 && q < 64.0)) return 63;
  return (int)q;
}

void qembramesh::enqueuebadtet(triface* testtet, double ratio2, point insertpt) {
  badface* b = static_cast<badface*>(badtetpool->alloc());
  *b = badface();
  b->tt = *testtet;
  b->key = ratio2;
  for (int k = 0; k < 3; k++) b->cent[k] = insertpt != nullptr ? insertpt[k] : 0.0;
  b->forg = org(*testtet);
  b->fdest = dest(*testtet);
  b->fapex = apex(*testtet);
  b->foppo = oppo(*testtet);
  b->nextitem = nullptr;
  const int q = badtetbucket(ratio2);
  if (tetquefront[q] != nullptr) {
    tetquetail[q]->nextitem = b;
  } else {
    // The nonempty buckets form a chain from firstnonemptyq downwards, each naming the next lower
    // one in nextnonemptyq.
    if (q > firstnonemptyq) {
      nextnonemptyq[q] = firstnonemptyq;
      firstnonemptyq = q;
    } else {
      // The walk up ends at firstnonemptyq at the latest. With 48 and 10 in the chain, a new 32
      // stops at 48, takes over its link to 10 and becomes what 48 links to.
      int i = q + 1;
      while (tetquefront[i] == nullptr) i++;
      nextnonemptyq[q] = nextnonemptyq[i];
      nextnonemptyq[i] = q;
    }
    tetquefront[q] = b;
  }
  tetquetail[q] = b;
  if (behavior->verbose > 2) {
    std::printf("    Queueing bad tet: (%d, %d, %d, %d), ratio %g, qnum %d.\n",
                pointmark(b->forg), pointmark(b->fdest), pointmark(b->fapex), pointmark(b->foppo),
                std::sqrt(ratio2), q);
  }
}

qembramesh::badface* qembramesh::topbadtetra() {
  recentq = firstnonemptyq;
  return recentq == -1 ? nullptr : tetquefront[recentq];
}

// Takes from the bucket topbadtetra last looked at, since tetrahedra queued in between may have
// opened a higher one. Call topbadtetra before each removal: the front is read here without a
// check for an empty bucket.
void qembramesh::dequeuebadtet() {
  if (recentq == -1) return;
  const int q = recentq;
  badface* b = tetquefront[q];
  tetquefront[q] = b->nextitem;
  if (b == tetquetail[q]) {
    tetquefront[q] = nullptr;
    tetquetail[q] = nullptr;
    if (q == firstnonemptyq) {
      firstnonemptyq = nextnonemptyq[q];
    } else {
      int i = q + 1;
      while (tetquefront[i] == nullptr) i++;
      nextnonemptyq[i] = nextnonemptyq[q];
    }
  }
  badfacedealloc(badtetpool, b);
}

void qembramesh::enqueueencsub(face* testsub, point encpt, int quenumber, double* cent) {
  badface* b = static_cast<badface*>(encsubpool->alloc());
  *b = badface();
  b->ss = *testsub;
  b->forg = sorg(*testsub);
  b->fdest = sdest(*testsub);
  b->fapex = sapex(*testsub);
  b->foppo = encpt;
  for (int k = 0; k < 3; k++) b->cent[k] = cent[k];
  b->nextitem = nullptr;
  setshellqueue(testsub->sh, b);
  *subquetail[quenumber] = b;
  // The tail holds the address of the link to fill next, so an empty queue needs no case of its
  // own.
  subquetail[quenumber] = &b->nextitem;
  if (behavior->verbose > 2) {
    std::printf("    Queuing subface (%d, %d, %d) [%d].\n", pointmark(b->forg), pointmark(b->fdest),
                pointmark(b->fapex), quenumber);
  }
}

// The record is unlinked but not freed, and quenumber is left as it was when all three queues are
// empty.
qembramesh::badface* qembramesh::dequeueencsub(int* quenumber) {
  for (int q = 2; q >= 0; q--) {
    badface* b = subquefront[q];
    if (b == nullptr) continue;
    subquefront[q] = b->nextitem;
    // Otherwise the tail would still point into the record just handed out, and the next subface
    // queued would be lost.
    if (subquefront[q] == nullptr) subquetail[q] = &subquefront[q];
    *quenumber = q;
    return b;
  }
  return nullptr;
}

}  // namespace QEMBRA_NS
