// Own storage of the arrays: the tracker hooks and the storage reports.
#include "array/mem.h"

#include <stdlib.h>

#include "array/arraydbg.h"
#include "stdcxx/vxassert.h"
#include "stdsys/hugepages.h"
#include "stdsys/memory.h"

// Own storage goes through the toolbox's memory tracker, which frames every
// block so that its check finds writes just outside it.
// Storage of many megabytes (a grid of a million cells) asks for huge pages
// before it is first written.
void* default_memalloc(unsigned long size) {
  void* p = memAllocation(nullptr, size, MEM_MALLOC, __FILE__, __LINE__);
  if (p && size >= (8ul << 20)) sysAdviseHugePages(p, size);
  return p;
}
void default_memfree(void* p, unsigned long) {
  if (p) memAllocation(p, 0, MEM_FREE, __FILE__, __LINE__);  // storage that was never had
}
void* default_memrealloc(void* p, unsigned long size) {
  return memAllocation(p, size, MEM_REALLOC, __FILE__, __LINE__);
}
bool default_memcheck(void* p) { return memAllocation(p, 0, MEM_CHECK, __FILE__, __LINE__) != nullptr; }

void mem_report(char const* fmt, void const* block, char const* file, int line) {
  dbgDebug(memdbg);
  dbgPrintf0(fmt, vx_source_name(file), line, block);
}

void mem_resize_failed(char const* source, int line) {
  char const* file = vx_source_name(source);
  array_debug_print("%s(%d): assertion for ' %s ' failed\n", file, line, "this->v");
  array_debug_print("%s(%d): abort called\n", file, line);
  abort();
}
