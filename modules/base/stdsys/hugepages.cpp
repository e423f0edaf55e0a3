// Huge-page advice for large blocks of memory.
#include "stdsys/hugepages.h"

#include <sys/mman.h>

#include <cstdint>

// Rounds the start up and the end down to 2 MiB: a block from 1 to 7 MiB advises 2 to 6.
void sysAdviseHugePages(void* p, size_t bytes) {
  const uintptr_t huge = (uintptr_t)2 << 20;
  const uintptr_t lo = ((uintptr_t)p + huge - 1) & ~(huge - 1);
  const uintptr_t hi = ((uintptr_t)p + bytes) & ~(huge - 1);
  if (hi > lo) madvise((void*)lo, hi - lo, MADV_HUGEPAGE);
}
