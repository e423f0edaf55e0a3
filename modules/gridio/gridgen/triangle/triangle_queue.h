// The queue of bad triangles: a binary heap ordered by badness, whose
// entries carry the ticket their triangle was given when it was queued. An
// insertion that replaces a triangle takes its ticket away, so that its
// entry, stale, is dropped when it comes to the top instead of being
// searched for and erased at every insertion.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_QUEUE_H
#define GRIDGEN_TRIANGLE_TRIANGLE_QUEUE_H

#include "triangle/triangle_cdt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace trimesh {

class BadQueue {
 public:
  // Smaller keys come first; equal keys in the order they were queued.
  void push(Face_handle f, double key, int badness) {
    f->info().ticket = ++last_;
    heap_.push_back({key, last_, f, badness});
    std::push_heap(heap_.begin(), heap_.end(), later);
    if (heap_.size() >= nextcompact_) compact();
  }

  // The triangle is replaced: its entry, if any, is stale from now on.
  static void forget(Face_handle f) { f->info().ticket = 0; }

  bool empty() {
    dropstale();
    return heap_.empty();
  }

  // The first live entry's triangle and badness; the queue is not empty.
  Face_handle top() {
    dropstale();
    return heap_.front().face;
  }
  int topbadness() {
    dropstale();
    return heap_.front().badness;
  }

  void pop() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    heap_.pop_back();
  }

  void clear() {
    heap_.clear();
    nextcompact_ = kLeast;
  }

 private:
  struct Entry {
    double key;
    unsigned long long ticket;
    Face_handle face;
    int badness;
  };

  static bool later(const Entry& a, const Entry& b) {
    return a.key > b.key || (a.key == b.key && a.ticket > b.ticket);
  }

  // A replaced triangle's storage stays with the triangulation (it is
  // reused, never given back while the triangulation lives), so reading the
  // ticket of a stale entry's triangle is safe.
  void dropstale() {
    while (!heap_.empty() && heap_.front().face->info().ticket != heap_.front().ticket) pop();
  }

  // Where insertions replace many triangles each (long thin ones across a
  // strip), stale entries come to outnumber live ones many times over, and
  // every push and pop pays for them: once the heap has doubled since it
  // was last swept, they go. Keys and tickets order the entries wholly, so
  // the sweep changes nothing that comes out.
  void compact() {
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(),
                               [](const Entry& e) { return e.face->info().ticket != e.ticket; }),
                heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), later);
    nextcompact_ = std::max(kLeast, 2 * heap_.size());
  }

  static const std::size_t kLeast = 4096;
  std::vector<Entry> heap_;
  std::size_t nextcompact_ = kLeast;
  unsigned long long last_ = 0;
};

}  // namespace trimesh

#endif
