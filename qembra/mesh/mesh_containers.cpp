/*
 * Hands out fixed-size records from malloced blocks, and keeps items by value in one growable
 * array. The pool serves freed items first, then fresh ones up to the end of the current block,
 * then moves along the chain. Its traversal follows the same chain up to the next fresh item, so
 * it also returns items that were freed. The array may move when it grows, so a pointer into it
 * holds only until then.
 */
#include "qembra/mesh/mesh_containers.h"

#include <cassert>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace QEMBRA_NS {

void outofmemory() {
  std::puts("Error:  Out of memory.");
  throw 1;
}

namespace containers {

// ---------------------------------------------------------------- memorypool

memorypool::memorypool(int bytecount, int itemcount, wordtype wtype, int align) {
  poolinit(bytecount, itemcount, wtype, align);
}

memorypool::~memorypool() { freeblocks(); }

// Reads the link before freeing the block that holds it, and leaves the chain null, so a repeated
// call does nothing.
void memorypool::freeblocks() {
  while (blockchain != nullptr) {
    void** next = static_cast<void**>(*blockchain);
    std::free(blockchain);
    blockchain = next;
  }
}

int memorypool::wordbytes(wordtype w) {
  return w == WORD_FLOAT ? (int)sizeof(double) : (int)sizeof(void*);
}

void memorypool::poolinit(int bytecount, int itemcount, wordtype wtype, int align) {
  // A second initialisation must not leak the blocks of the first one.
  freeblocks();
  wordkind = wtype;
  int wsize = wordbytes(wtype);
  alignment = align > wsize ? align : wsize;
  if (alignment < (int)sizeof(void*)) alignment = (int)sizeof(void*);
  // Rounds up to whole alignments, counted in words: 20 bytes at alignment 16 with 8-byte words
  // give 2 * 2 = 4 words, so 32 bytes.
  itemwords = (alignment / wsize) * ((bytecount + alignment - 1) / alignment);
  itemsize = itemwords * wsize;
  perblock = itemcount;
  blockchain = newblock();
  walkblock = nullptr;
  walkitem = nullptr;
  walkleft = 0;
  restart();
}

// One block: the link word, `alignment` bytes of slack, then the items.
void** memorypool::newblock() {
  size_t bytes = sizeof(void*) + (size_t)alignment + (size_t)perblock * (size_t)itemsize;
  void** block = static_cast<void**>(std::malloc(bytes));
  if (block == nullptr) outofmemory();
  *block = nullptr;
  return block;
}

// The first multiple of the alignment strictly above the link word.
void* memorypool::firstitem(void** block) const {
  uintptr_t addr = reinterpret_cast<uintptr_t>(block + 1);
  // An address already aligned still moves a full step (at 16, 40 becomes 48 and 48 becomes 64),
  // hence the full `alignment` bytes of slack in newblock.
  addr += (uintptr_t)alignment - addr % (uintptr_t)alignment;
  return reinterpret_cast<void*>(addr);
}

// Keeps the blocks for reuse but makes all items handed out earlier invalid. The traversal cursor
// stays as it was.
void memorypool::restart() {
  livecount = 0;
  freshcount = 0;
  curblock = blockchain;
  nextfresh = blockchain != nullptr ? firstitem(blockchain) : nullptr;
  freshleft = perblock;
  deadstack = nullptr;
  changes++;
}

void* memorypool::alloc() {
  void* item;
  if (deadstack != nullptr) {
    item = deadstack;
    deadstack = *static_cast<void**>(item);
  } else {
    if (freshleft == 0) {
      // After a restart the next block may already exist; replacing it would lose the rest of the
      // chain.
      if (*curblock == nullptr) *curblock = newblock();
      curblock = static_cast<void**>(*curblock);
      nextfresh = firstitem(curblock);
      freshleft = perblock;
    }
    item = nextfresh;
    nextfresh = static_cast<char*>(nextfresh) + itemsize;
    freshleft--;
    freshcount++;
  }
  livecount++;
  changes++;
  return item;
}

// The link overwrites word 0 of the item; the other bytes stay, so a walker can recognise a freed
// record only by a mark kept elsewhere.
void memorypool::dealloc(void* item) {
  *static_cast<void**>(item) = deadstack;
  deadstack = item;
  livecount--;
  changes++;
}

void memorypool::traversalinit() {
  walkblock = blockchain;
  walkitem = blockchain != nullptr ? firstitem(blockchain) : nullptr;
  walkleft = perblock;
}

void* memorypool::traverse() {
  // Must come before the block step: when the last block in use is exactly full, both pointers
  // stand just past its end and there may be no next block.
  if (walkitem == nextfresh) return nullptr;
  if (walkleft == 0) {
    walkblock = static_cast<void**>(*walkblock);
    walkitem = firstitem(walkblock);
    walkleft = perblock;
  }
  void* item = walkitem;
  walkitem = static_cast<char*>(walkitem) + itemsize;
  walkleft--;
  return item;
}

// ---------------------------------------------------------------------- list

list::list(int isize, compfunc cmp, int cap, int step) { listinit(isize, cmp, cap, step); }

list::~list() { std::free(storage); }

void list::listinit(int isize, compfunc cmp, int cap, int step) {
  std::free(storage);
  itemsize = isize;
  compare = cmp;
  capacity = cap > 0 ? cap : 0;
  growstep = step;
  count = 0;
  storage = std::malloc((size_t)itemsize * (size_t)capacity);
  // malloc may return null for zero bytes, which is no failure.
  if (storage == nullptr && (size_t)itemsize * (size_t)capacity > 0) outofmemory();
}

void list::grow() {
  // A growth step below one would never make room.
  int step = growstep > 0 ? growstep : 1;
  // With step 128 and capacity 256 this adds 256; the INT_MAX bound keeps the new capacity within
  // an int.
  if (doubles && capacity > step && capacity <= INT_MAX / 2) step = capacity;
  void* bigger = std::realloc(storage, (size_t)(count + step) * (size_t)itemsize);
  if (bigger == nullptr) outofmemory();
  storage = bigger;
  capacity += step;
}

void* list::append(const void* item) {
  if (count == capacity) grow();
  void* slot = (*this)[count];
  // A null item leaves the new slot unset for the caller to fill.
  if (item != nullptr) std::memcpy(slot, item, (size_t)itemsize);
  count++;
  return slot;
}

void* list::insert(int pos, const void* item) {
  if (pos >= count) return append(item);
  assert(pos >= 0);
  if (count == capacity) grow();
  char* slot = static_cast<char*>((*this)[pos]);
  std::memmove(slot + itemsize, slot, (size_t)(count - pos) * (size_t)itemsize);
  if (item != nullptr) std::memcpy(slot, item, (size_t)itemsize);
  count++;
  return slot;
}

// Order 1 keeps the sequence, other values fill the gap with the last item: deleting position 1 of
// a b c d gives a c d or a d c.
int list::del(int pos, int order) {
  if (count <= 0) return count;
  assert(pos >= 0 && pos < count);
  if (pos < count - 1) {
    char* slot = static_cast<char*>((*this)[pos]);
    if (order == 1) {
      std::memmove(slot, slot + itemsize, (size_t)(count - 1 - pos) * (size_t)itemsize);
    } else {
      std::memcpy(slot, (*this)[count - 1], (size_t)itemsize);
    }
  }
  return --count;
}

int list::hasitem(const void* item) const {
  if (compare == nullptr) return -1;
  for (int i = 0; i < count; i++) {
    if (compare((*this)[i], item) == 0) return i;
  }
  return -1;
}

void list::sort() {
  if (compare != nullptr && count > 1) std::qsort(storage, (size_t)count, (size_t)itemsize, compare);
}

}  // namespace containers
}  // namespace QEMBRA_NS
