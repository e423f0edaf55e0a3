#include "array/mem.h"

#include <stdlib.h>

#include "array/arraydbg.h"
#include "stdcxx/vxassert.h"

// Own storage goes through the toolbox's memory tracker where the base
// module provides it; otherwise through the system allocator, whose blocks
// carry no frame to check.
#if __has_include("stdsys/memory.h")
#include "stdsys/memory.h"
#define ARRAY_TRACKED 1
#endif

#ifdef ARRAY_TRACKED
// The tracker's commands by their values: malloc 0, realloc 2, check 3, free 4.
static memAllocationCommands command(int c) { return static_cast<memAllocationCommands>(c); }
void* default_memalloc(unsigned long size) {
  return memAllocation(nullptr, size, command(0), __FILE__, __LINE__);
}
void default_memfree(void* p, unsigned long) { memAllocation(p, 0, command(4), __FILE__, __LINE__); }
void* default_memrealloc(void* p, unsigned long size) {
  return memAllocation(p, size, command(2), __FILE__, __LINE__);
}
bool default_memcheck(void* p) { return memAllocation(p, 0, command(3), __FILE__, __LINE__) != nullptr; }
static int& memory_channel() { return memdbg; }
#else
void* default_memalloc(unsigned long size) { return size ? malloc(size) : nullptr; }
void default_memfree(void* p, unsigned long) { free(p); }
void* default_memrealloc(void* p, unsigned long size) { return realloc(p, size); }
bool default_memcheck(void* p) { return p != nullptr; }
static int& memory_channel() {
  static int memdbg = 0;  // "memory": off unless switched on by name
  static bool registered = false;
  if (!registered) {
    registered = true;
    dbgRegister("memory", &memdbg);
  }
  return memdbg;
}
#endif

void mem_report(char const* fmt, void const* block, char const* file, int line) {
  dbgDebug(memory_channel());
  dbgPrintf0(fmt, vx_source_name(file), line, block);
}

void mem_resize_failed(char const* source, int line) {
  char const* file = vx_source_name(source);
  array_debug_print("%s(%d): assertion for ' %s ' failed\n", file, line, "this->v");
  array_debug_print("%s(%d): abort called\n", file, line);
  abort();
}
