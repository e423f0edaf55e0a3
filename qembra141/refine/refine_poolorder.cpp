// The live items of a memory pool by their places in it (see
// refine_poolorder.h).
#include "qembra141/refine/refine_poolorder.h"

#include <algorithm>
#include <limits>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

bool poolorder::oneahead(const pool* p) const {
  return p == followed && p->changes == seen + 1;
}

void poolorder::forget() {
  followed = nullptr;
  seen = 0;
  items.clear();
  blocks.clear();
}

// The blocks of the followed pool, read again from its chain: a pool only
// ever adds blocks at the end of its chain, so the numbers stay.
void poolorder::readblocks() {
  blocks.clear();
  long k = 0;
  for (void** b = followed->blockchain; b != nullptr; b = static_cast<void**>(*b), k++) {
    blocks.emplace_back(reinterpret_cast<uintptr_t>(followed->firstitem(b)), k);
  }
  std::sort(blocks.begin(), blocks.end());
}

// The place of an item of the followed pool, -1 when no known block holds it.
long poolorder::placeof(const void* item) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(item);
  const uintptr_t span = (uintptr_t)followed->perblock * (uintptr_t)followed->itemsize;
  for (int tries = 0; tries < 2; tries++) {
    auto it = std::upper_bound(blocks.begin(), blocks.end(),
                               std::make_pair(at, std::numeric_limits<long>::max()));
    if (it != blocks.begin()) {
      --it;
      if (at < it->first + span) {
        return it->second * followed->perblock + (long)((at - it->first) / followed->itemsize);
      }
    }
    readblocks();
  }
  return -1;
}

// Walks every place the pool handed out, as the pool's own walk does, up to
// its next never-used item.
void poolorder::rebuild(const pool* p) {
  forget();
  followed = p;
  seen = p->changes;
  long k = 0;
  for (void** b = p->blockchain; b != nullptr; b = static_cast<void**>(*b), k++) {
    char* item = static_cast<char*>(p->firstitem(b));
    for (int i = 0;; i++, item += p->itemsize) {
      if (item == p->nextfresh) return;
      if (i == p->perblock) break;
      if (live(item)) items.emplace(k * p->perblock + i, item);
    }
  }
}

void poolorder::added(const pool* p, const void* item) {
  if (oneahead(p)) {
    const long place = placeof(item);
    if (place >= 0) {
      items[place] = const_cast<void*>(item);
      seen = p->changes;
      return;
    }
  }
  // Built again when next asked.
  followed = nullptr;
}

void poolorder::removed(const pool* p, const void* item) {
  if (oneahead(p)) {
    const long place = placeof(item);
    if (place >= 0) {
      items.erase(place);
      seen = p->changes;
      return;
    }
  }
  followed = nullptr;
}

void* poolorder::next(const pool* p, long* place) {
  if (p != followed || p->changes != seen) rebuild(p);
  const auto it = items.upper_bound(*place);
  if (it == items.end()) return nullptr;
  *place = it->first;
  return it->second;
}

}  // namespace qembra_141
