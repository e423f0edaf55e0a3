/*
 * Builds the tables that cut 1..n into consecutive parts. A table holds one start more than there
 * are parts, and its last entry is nindex + 1, so the size of part k is start(k+1) - start(k).
 */
#include "array/partition.h"

Ptr<Partition> pCreateEmpty() { return Ptr<Partition>(new Partition()); }

Ptr<Partition> pCreateTrivial(int n) {
  Ptr<Partition> p = pCreateEmpty();
  p->nindex = n;
  p->nparts = 1;
  p->start = ia1Create(2);
  (*p->start)(1) = 1;
  (*p->start)(2) = n + 1;
  return p;
}

Ptr<Partition> pCreateEquidist(int n, int np) {
  if (np < 1 || n < 0) {
    array_fail(false, "pCreateEquidist: cannot cut %d indices into %d parts", n, np);
    return pCreateEmpty();
  }
  Ptr<Partition> p = pCreateEmpty();
  p->nindex = n;
  p->nparts = np;
  p->start = ia1Create(np + 1);
  int const q = n / np, r = n - q * np;
  TArray1<int>& s = *p->start;
  s(1) = 1;
  // The first r parts take one index of the remainder: 10 indices in 3 parts give q = 3, r = 1 and
  // starts 1, 5, 8, 11.
  for (int k = 1; k <= np; ++k) s(k + 1) = s(k) + (k <= r ? q + 1 : q);
  return p;
}

Ptr<Partition> pBlowup(Ptr<Partition> p, int b) {
  if (b == 1) return p;
  Ptr<Partition> r = pCreateEmpty();
  r->nindex = b * p->nindex;
  r->nparts = p->nparts;
  if (!p->start) return r;  // nothing to expand
  r->start = ia1Create(p->nparts + 1);
  // Old index i covers b*(i-1)+1..b*i, so with b = 2 the starts 1, 5, 8, 11 become 1, 9, 15, 21.
  for (int k = 1; k <= p->nparts + 1; ++k) (*r->start)(k) = b * ((*p->start)(k) - 1) + 1;
  return r;
}
