// The plane, area and box of a facet as its subfaces add up to them, the
// record the rules for facets a gap apart keep of each facet.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_REFINE_FACETPLANE_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_REFINE_FACETPLANE_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_REFINE_FACETPLANE_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_REFINE_FACETPLANE_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_REFINE_FACETPLANE_H
#else
#define QEMBRA143_REFINE_FACETPLANE_H
#endif

#include <cmath>

namespace QEMBRA_NS {
namespace gaps {

// A facet's plane (that of its first subface with an area), area and box;
// `inner` while every subface has a tetrahedron on both sides.
struct facetplane {
  double normal[3] = {0.0, 0.0, 0.0};
  double offset = 0.0, area = 0.0;
  // The box around its corners.
  double low[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, high[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  bool inner = true, planed = false;
};

}  // namespace gaps
}  // namespace QEMBRA_NS

#endif
