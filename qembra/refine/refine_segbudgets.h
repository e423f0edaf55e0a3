// The split budget of each input segment, which the subsegments made of it
// share, or one budget all segments share: past it refinement stops.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_REFINE_SEGBUDGETS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_REFINE_SEGBUDGETS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_REFINE_SEGBUDGETS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_REFINE_SEGBUDGETS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_REFINE_SEGBUDGETS_H
#else
#define QEMBRA143_REFINE_SEGBUDGETS_H
#endif

#include <utility>
#include <vector>

namespace QEMBRA_NS {

class segmentbudgets {
public:
  // The budgets by segment marker (index 0: the one the segments inside
  // the volume share), or with `local` false one all share.
  void start(std::vector<long> budgets, bool local) {
    initial = std::move(budgets);
    islocal = local;
    restart();
  }
  // Whether each segment has a budget of its own.
  bool local() const { return islocal; }
  // Every segment gets its whole budget again.
  void restart() {
    left = initial;
    spentany = false;
  }
  // Whether a subsegment of the segment marked `mark` (`shared`: one
  // inside the volume) may be split once more; a split taken is counted
  // against the segment's budget.
  bool take(int mark, bool shared) {
    if (left.empty()) return true;
    const size_t i = slot(mark, shared);
    // The split that passes the budget is the last one made.
    if (left[i] < 0) {
      spentany = true;
      return false;
    }
    left[i]--;
    return true;
  }
  // The splits left of the budget the segments inside the volume share.
  long sharedleft() const { return left.empty() ? 0 : left[0]; }
  // Lowers the budget the segments inside the volume share to `cap`
  // splits, those already made counted; a lower one stays.
  void capshared(long cap) {
    if (initial.empty() || initial[0] <= cap) return;
    left[0] -= initial[0] - cap;
    initial[0] = cap;
  }
  // Whether some segment was refused a split for its spent budget.
  bool spent() const { return spentany; }

private:
  size_t slot(int mark, bool shared) const {
    const bool own = islocal && !shared && mark > 0 && (size_t)mark < left.size();
    return own ? (size_t)mark : 0;
  }
  std::vector<long> initial, left;
  bool spentany = false;
  bool islocal = true;
};

}  // namespace QEMBRA_NS

#endif
