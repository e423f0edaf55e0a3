// The process-wide register of live storage stamps.
#include "vx2model/vx2lifetime.h"

#include <unordered_map>
#include <unordered_set>

#include "vx2model/vx2records.h"

namespace vx2life {

namespace {

// Stamps are never reused, so a handle to storage that was released and
// replaced at the same address is still known to be stale.
stamp last = 0;

std::unordered_set<stamp>& live() {
  static std::unordered_set<stamp> s;
  return s;
}

std::unordered_map<const vx2Point*, stamp>& arrays() {
  static std::unordered_map<const vx2Point*, stamp> a;
  return a;
}

}  // namespace

stamp fresh() {
  live().insert(++last);
  return last;
}

void retire(stamp s) { live().erase(s); }

bool alive(stamp s) { return s != 0 && live().count(s) != 0; }

vx2Point* new_points(std::size_t n) {
  vx2Point* p = new vx2Point[n > 0 ? n : 1];
  arrays()[p] = fresh();
  return p;
}

void release_points(vx2Point*& points) {
  if (points == nullptr) return;
  auto i = arrays().find(points);
  if (i != arrays().end()) {
    retire(i->second);
    arrays().erase(i);
  }
  delete[] points;
  points = nullptr;
}

stamp points_stamp(const vx2Point* p) {
  auto i = arrays().find(p);
  return i != arrays().end() ? i->second : 0;
}

}  // namespace vx2life
