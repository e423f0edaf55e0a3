// Guard-framed blocks, the byte count and the allocation records.
#include "stdsys/memory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdsys/dprintf.h"
#include "stdsys/hash.h"
#include "stdsys/sysassert.h"

int memdbg = 0;
static int memerr = 1;  // "memory-err"
static int init = 0;
static hashTableStruct* memtab = nullptr;
static uint32_t Bytes = 0;

typedef uint64_t mem_slot;
static const mem_slot prefix_guard = 0xfefefefefefefefeULL;
static const mem_slot suffix_guard = 0xffffffffffffffffULL;
enum { MEM_HEAD = 2 * sizeof(mem_slot), MEM_FRAME = 4 * sizeof(mem_slot) };

struct memRecord {
  char file[64];  // cut to 63 characters
  int line;
  unsigned long size;
};

static const char* const command_name[] = {"Malloc",  "Calloc",     "Realloc",   "Check",
                                           "Free",    "Get_Prefix", "Get_Suffix"};

static void mem_init() {
  if (!init) {
    init = 1;
    dbgRegister("memory", &memdbg);
    dbgRegister("memory-err", &memerr);
  }
  if (!memtab) {
    hashSetKeyType(HASH_KEY_POINTER);
    memtab = hashCreate("memory");
  }
}

// The count is kept in 32 bits and clamps instead of wrapping.
static void count_bytes(double change) {
  double b = static_cast<double>(Bytes) + change;
  if (b < 0) b = 0;
  if (b > 4294967295.0) b = 4294967295.0;
  Bytes = static_cast<uint32_t>(b);
}

static mem_slot* head_of(void* p) { return reinterpret_cast<mem_slot*>(static_cast<char*>(p) - MEM_HEAD); }
static mem_slot* suffix_of(void* p, mem_slot size) {
  return reinterpret_cast<mem_slot*>(static_cast<char*>(p) + size);
}

static void heap_full(const char* file, int line, unsigned long n) {
  dbgDebug(memerr);
  dbgPrintf0("%15s(%d): heap full. Wanted: %lu B, used: %.3f MB.\n", file, line, n,
             Bytes / 1048576.0);
}

static void print_change(const char* file, int line, void* p, int cmd, long change) {
  dbgDebug(memdbg);
  dbgPrintf0("%15s(%d): %10p %6s: %+8ld B %.3g M\n", file, line, p, command_name[cmd], change,
             Bytes / 1048576.0);
}

static void record(void* p, unsigned long size, const char* file, int line) {
  if (!memdbg || !memtab) return;
  memRecord* r = static_cast<memRecord*>(std::malloc(sizeof(memRecord)));
  if (!r) return;
  std::snprintf(r->file, sizeof r->file, "%s", file ? file : "");
  r->line = line;
  r->size = size;
  if (!hashInsert(memtab, p, r)) std::free(r);
}

// A block recorded while the channel was on loses its record when it goes,
// whatever the channel says now, so the list never names a freed block.
static void forget(void* p) {
  if (memtab) std::free(hashRemove(memtab, p));
}

// Writes the frame around a fresh system block and records it.
static void* frame(void* base, mem_slot size, const char* file, int line) {
  void* p = static_cast<char*>(base) + MEM_HEAD;
  mem_slot* head = head_of(p);
  head[0] = size;
  head[1] = prefix_guard;
  *suffix_of(p, size) = suffix_guard;
  record(p, size, file, line);
  return p;
}

// Rounds n up to a multiple of 8; false when the block would not fit.
static bool rounded(unsigned long n, mem_slot* size) {
  if (n > UINT64_MAX - 7 - MEM_FRAME) return false;
  *size = (static_cast<mem_slot>(n) + 7) & ~static_cast<mem_slot>(7);
  return true;
}

static void* allocate(unsigned long n, int cmd, const char* file, int line) {
  mem_slot size = 0;
  bool fits = rounded(n, &size);
  if (fits && size == 0) return nullptr;
  void* base = nullptr;
  if (fits) base = cmd == MEM_CALLOC ? std::calloc(1, size + MEM_FRAME) : std::malloc(size + MEM_FRAME);
  if (!base) {
    heap_full(file, line, n);
    return nullptr;
  }
  count_bytes(static_cast<double>(size));
  void* p = frame(base, size, file, line);
  print_change(file, line, p, cmd, static_cast<long>(size));
  return p;
}

// A damaged frame is never resized or freed: with the channel on the
// program stops, otherwise the request is refused.
static bool sound(void* p, const char* file, int line) {
  dbgDebug(memerr);
  if (!p) {
    dbgPrintf0("%15s(%d): Null Pointer!\n", file, line);
    return false;
  }
  mem_slot* head = head_of(p);
  const char* damage = nullptr;
  // The size slot lies before the prefix guard: with the guard broken it is
  // not trusted to find the suffix.
  if (head[1] != prefix_guard)
    damage = "%15s(%d): %10p Access Violation (Prefix)!\n";
  else if (*suffix_of(p, head[0]) != suffix_guard)
    damage = "%15s(%d): %10p Access Violation (Suffix)!\n";
  if (!damage) return true;
  dbgPrintf0(damage, file, line, p);
  if (memdbg) stdsys_abort(__FILE__, __LINE__);
  return false;
}

// The old block stays as it was, counted and recorded, when the system
// cannot resize it.
static void* resize(void* p, unsigned long n, const char* file, int line) {
  mem_slot old = head_of(p)[0];
  void* key = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p));  // its record's key, kept as a value
  mem_slot size = 0;
  void* base = nullptr;
  if (rounded(n, &size)) base = std::realloc(head_of(p), size + MEM_FRAME);
  if (!base) {
    heap_full(file, line, n);
    return nullptr;
  }
  count_bytes(-static_cast<double>(old));
  forget(key);
  count_bytes(static_cast<double>(size));
  void* q = frame(base, size, file, line);
  print_change(file, line, q, MEM_REALLOC, static_cast<long>(size) - static_cast<long>(old));
  return q;
}

static void release(void* p, const char* file, int line) {
  mem_slot old = head_of(p)[0];
  count_bytes(-static_cast<double>(old));
  forget(p);
  std::free(head_of(p));
  print_change(file, line, p, MEM_FREE, -static_cast<long>(old));
}

void* memAllocation(void* p, unsigned long n, memAllocationCommands cmd, const char* file,
                    int line) {
  mem_init();
  if (!file) file = "";
  if (cmd == MEM_MALLOC || cmd == MEM_CALLOC) return allocate(n, cmd, file, line);
  if (!sound(p, file, line)) return nullptr;
  switch (cmd) {
    case MEM_REALLOC: return resize(p, n, file, line);
    case MEM_FREE: release(p, file, line); return nullptr;
    case MEM_GET_PREFIX: return head_of(p);
    case MEM_GET_SUFFIX: return suffix_of(p, head_of(p)[0]);
    default: return p;
  }
}

static int list_record(void* object, void* key) {
  const memRecord* r = static_cast<const memRecord*>(object);
  dbgDebug(memdbg);
  dbgPrintf0("%15s(%d):  %p   Used: %ld B\n", r->file, r->line, key, static_cast<long>(r->size));
  return 0;
}

void memStatus() {
  mem_init();
  hashTraverse(memtab, list_record);
}

static int drop_record(void* object, void*) {
  std::free(object);
  return 0;
}

void memFinish() {
  memStatus();
  hashTraverse(memtab, drop_record);
  hashDestroy(memtab);
  memtab = nullptr;
}

unsigned long memUsed() {
  mem_init();
  return Bytes;
}
