// The live items of a memory pool by their places in it: the order a walk
// over the pool meets them in, found without walking every place the pool
// ever handed out.
#ifndef QEMBRA141_REFINE_REFINE_POOLORDER_H
#define QEMBRA141_REFINE_REFINE_POOLORDER_H

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qembra_141 {
namespace containers {
class memorypool;
}

// The repair of queued subsegments visits the live entries of their pool in
// pool order, round after round, and is started once for every point that
// a queued subsegment refused; the pool keeps every place it handed out
// during the first, large round. This index holds the live entries by
// place, so that each step finds the next one at once.
//
// The index follows one pool. Its owner tells it of every entry it puts in
// (once the entry is filled) and of every entry it frees; when the pool
// changed in any other way (by the pool's count of changes), or another
// pool is asked about, the index is built again from the pool's places.
// An item counts as live while `islive` says so (the pool itself does not
// know its freed items apart).
class poolorder {
public:
  typedef containers::memorypool pool;
  typedef bool (*livetest)(const void* item);

  explicit poolorder(livetest islive) : live(islive) {}

  // The item just taken from p and filled.
  void added(const pool* p, const void* item);
  // The item just given back to p.
  void removed(const pool* p, const void* item);
  // The first live item of p at a place after *place (-1: from the first
  // place), or null; *place becomes its place.
  void* next(const pool* p, long* place);
  // Forgets the pool (its owner is about to delete it).
  void forget();

private:
  // Whether the index is up to date with p, but for one change just made.
  bool oneahead(const pool* p) const;
  void rebuild(const pool* p);
  long placeof(const void* item);
  void readblocks();

  livetest live;
  const pool* followed = nullptr;
  long seen = 0;
  std::map<long, void*> items;
  // The first item address of each block of the followed pool with its
  // number in the chain, ordered by address.
  std::vector<std::pair<uintptr_t, long>> blocks;
};

}  // namespace qembra_141

#endif
