// Huge-page advice for large blocks of memory before they are first written.
#ifndef STDSYS_HUGEPAGES_H
#define STDSYS_HUGEPAGES_H

#include <cstddef>

// Asks the kernel to back the whole 2 MiB pages inside [p, p + bytes) with
// huge pages. A block of many megabytes (the arrays of a grid or mesh of a
// million cells) otherwise costs a page fault per 4 KiB on its first write,
// a good part of the work that fills it. Only advice: where the kernel does
// not take it, nothing changes; blocks smaller than one huge page are left
// alone.
void sysAdviseHugePages(void* p, size_t bytes);

#endif
