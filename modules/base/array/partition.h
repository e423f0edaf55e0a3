// A cut of the index range 1..n into consecutive parts, each given by its
// first index.
#ifndef ARRAY_PARTITION_H
#define ARRAY_PARTITION_H

#include "array/array.h"

struct Partition {
  int nindex = 0;               // n
  int nparts = 0;               // number of parts
  Ptr<TArray1<int>> start;      // nparts+1 starts; part p is start(p)..start(p+1)-1
};

Ptr<Partition> pCreateEmpty();
Ptr<Partition> pCreateTrivial(int n);
// np parts of sizes differing by at most one, the larger first; np < 1 (or
// n < 0) is refused with an empty partition.
Ptr<Partition> pCreateEquidist(int n, int np);
// Every index of p becomes b consecutive indices; b = 1 returns p itself.
Ptr<Partition> pBlowup(Ptr<Partition> p, int b);

#endif
