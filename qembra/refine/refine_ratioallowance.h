// The subface splits a radius-edge bound pays for itself, beside the
// budget a volume bound gives them (refine_cascade.h).
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_REFINE_RATIOALLOWANCE_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_REFINE_RATIOALLOWANCE_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_REFINE_RATIOALLOWANCE_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_REFINE_RATIOALLOWANCE_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_REFINE_RATIOALLOWANCE_H
#else
#define QEMBRA143_REFINE_RATIOALLOWANCE_H
#endif

namespace QEMBRA_NS {
namespace cascade {

// Within reach (the boundary's faces at the spacing the solid's
// thickness gives, four times its volume over its area, number at most
// reachfaces: half a million on a slab 1e-3 thick) a radius-edge bound
// meshes the boundary at that spacing, and a volume bound that asks for
// no split (above the whole volume) must not stop what a run without it
// completes. Only splits of subfaces no finer than that spacing are paid
// from here: a cascade between facets a hair apart splits ever finer
// subfaces, and those go on the budget as before.
struct ratioallowance {
  double face = 0.0;  // the least subface area a split paid from here has
  long left = 0;
  // Whether the split of a subface of `area` is paid from the allowance.
  bool take(double area) {
    if (left <= 0 || area < face) return false;
    left--;
    return true;
  }
};

}  // namespace cascade
}  // namespace QEMBRA_NS

#endif
