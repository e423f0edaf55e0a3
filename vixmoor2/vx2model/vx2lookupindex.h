// The index the lookups by point number stand on: where each number's point
// is, and which segments, triangles and tetrahedra have it as a corner, so a
// lookup costs what it finds and not a walk of the lists. Each part is built
// from the model on first use and again once the storage it came from was
// renewed (a load, a clear, a new or narrowed additional point list) or, for
// the created points, once the simplex pool has grown.
#ifndef VX2MODEL_VX2LOOKUPINDEX_H
#define VX2MODEL_VX2LOOKUPINDEX_H

#include <unordered_map>
#include <vector>

#include "vx2model/vx2lifetime.h"
#include "vx2model/vx2records.h"

class vixmoor2;

namespace vx2index {

// Point numbers to the first position in one point array that holds each.
class numbering {
public:
  void build(const vx2Point* list, int len);
  // -1 when no point of the array has the number.
  int find(int n) const;

private:
  // The loaders number consecutively, so a table over the numbers' range is
  // the rule; numbers spread wider than the array fall back on a hash.
  long long low_ = 0;
  std::vector<int> dense_;  // position + 1 by n - low_, 0 for none
  std::unordered_map<int, int> sparse_;
  bool isdense_ = true;
};

// For every number a corner may carry (0 up to the point count, the range the
// mark table covers), the elements with such a corner, in list order.
class incidence {
public:
  template <class E>
  void build(const E* list, int len, int corners, int top);
  // Elements around number n, ascending; empty outside the range.
  const int* begin(int n) const { return inrange(n) ? &items_[start_[n]] : nullptr; }
  const int* end(int n) const { return inrange(n) ? &items_[0] + start_[n + 1] : nullptr; }
  bool inrange(int n) const { return n >= 0 && (size_t)n + 1 < start_.size(); }
  // Whether every corner of every element carries a number in the range, so
  // that a number outside it is a corner of nothing.
  bool complete() const { return complete_; }

private:
  std::vector<int> start_;
  std::vector<int> items_;
  bool complete_ = true;
};

}  // namespace vx2index

class vx2lookupindex {
public:
  explicit vx2lookupindex(const vixmoor2& m) : m_(m) {}
  // Builds every part now, so that a load pays for them rather than the
  // first lookup after it, and a clear gives their memory back.
  void prepare();
  // The first point with number n in the point list, else in the additional
  // point list; null for none.
  vx2Point* listed(int n);
  // The first created point (a 0-simplex of the pool) with number n, in pool
  // order; null for none.
  vx2Simplex* created(int n);
  const vx2index::incidence& tets();
  const vx2index::incidence& triangles();
  const vx2index::incidence& segments();

private:
  // What a part was built from: the storage's stamp, and the array and the
  // counts as well, for a caller that hands the model arrays of its own.
  struct source {
    vx2life::stamp stamp;
    const void* list;
    int len, top;
    bool operator==(const source& o) const {
      return stamp == o.stamp && list == o.list && len == o.len && top == o.top;
    }
  };
  // Whether the part built from `seen` must be built again from `now`
  // (which it then records).
  static bool stale(source& seen, const source& now);
  void catchup_created();

  const vixmoor2& m_;
  source points_ = {}, adds_ = {}, tets_ = {}, tris_ = {}, segs_ = {}, geom_ = {};
  vx2index::numbering pointnumbers_, addnumbers_;
  vx2index::incidence tetsat_, trisat_, segsat_;
  // The created points seen so far and where the walk of the pool stopped.
  std::unordered_map<int, vx2Simplex*> createdat_;
  long poolchanges_ = -1;
  long walked_ = 0;  // items of the pool walked since its front
  void** walkblock_ = nullptr;
  void* walkitem_ = nullptr;
  int walkleft_ = 0;
};

#endif
