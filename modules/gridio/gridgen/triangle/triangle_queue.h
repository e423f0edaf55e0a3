// The queue of bad triangles: a binary heap ordered by badness, whose
// entries carry the ticket their triangle was given when it was queued. An
// insertion that replaces a triangle takes its ticket away, so that its
// entry, stale, is dropped when it comes to the top instead of being
// searched for and erased at every insertion.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_QUEUE_H
#define GRIDGEN_TRIANGLE_TRIANGLE_QUEUE_H

#include "triangle/triangle_cdt.h"

#include <algorithm>
#include <vector>

namespace trimesh {

class BadQueue {
 public:
  // Smaller keys come first; equal keys in the order they were queued.
  void push(Face_handle f, double key, int badness) {
    f->info().ticket = ++last_;
    heap_.push_back({key, last_, f, badness});
    std::push_heap(heap_.begin(), heap_.end(), later);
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

  void clear() { heap_.clear(); }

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

  std::vector<Entry> heap_;
  unsigned long long last_ = 0;
};

}  // namespace trimesh

#endif
