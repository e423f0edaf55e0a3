// The sweep along x that pairs the boxes of the segments bounding no facet
// with every box they overlap: the segment searches walk it.
#include <algorithm>
#include <numeric>

#include "qembra/intersection/intersection_search.h"

namespace QEMBRA_NS {

sweepbox boxof(const double* const* p, int n, bool loose) {
  sweepbox b;
  for (int k = 0; k < 3; k++) {
    b.lo[k] = b.hi[k] = p[0][k];
    for (int i = 1; i < n; i++) {
      b.lo[k] = std::min(b.lo[k], p[i][k]);
      b.hi[k] = std::max(b.hi[k], p[i][k]);
    }
  }
  b.loose = loose;
  return b;
}

namespace {
// Whether the boxes a and b meet in y and z (x is the sweep's).
bool meetacross(const sweepbox& a, const sweepbox& b) {
  for (int k = 1; k < 3; k++) {
    if (a.hi[k] < b.lo[k] || b.hi[k] < a.lo[k]) return false;
  }
  return true;
}
}  // namespace

void sweeploose(const std::vector<sweepbox>& boxes, const std::function<void(int, int)>& meet) {
  std::vector<int> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
    return boxes[(size_t)i].lo[0] < boxes[(size_t)j].lo[0];
  });
  // The boxes met whose x range may still reach the next one's: those not
  // loose, then the loose ones. Each list drops the passed ones as it is
  // walked.
  std::vector<int> active[2];
  for (const int i : order) {
    const sweepbox& b = boxes[(size_t)i];
    for (int kind = b.loose ? 0 : 1; kind < 2; kind++) {
      std::vector<int>& a = active[kind];
      size_t kept = 0;
      for (const int j : a) {
        const sweepbox& c = boxes[(size_t)j];
        if (c.hi[0] < b.lo[0]) continue;
        a[kept++] = j;
        if (meetacross(b, c)) meet(j, i);
      }
      a.resize(kept);
    }
    active[b.loose ? 1 : 0].push_back(i);
  }
}

}  // namespace QEMBRA_NS
