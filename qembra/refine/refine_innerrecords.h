// The records refinement keeps by marker of each facet inside the volume
// (its plane, box and area) and of each segment beside such a facet, one
// shape for every version.
#include "qembra/qembra_ns.h"
// One guard per version: the declarations live in the version's namespace.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_REFINE_INNERRECORDS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_REFINE_INNERRECORDS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_REFINE_INNERRECORDS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_REFINE_INNERRECORDS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_REFINE_INNERRECORDS_H
#else
#define QEMBRA143_REFINE_INNERRECORDS_H
#endif

#include <vector>

#include "qembra/refine/refine_facetplane.h"

namespace QEMBRA_NS {

// Each facet's plane and area by its marker, and whether it lies inside
// the volume; `Face` is the version's subface handle.
template <class Face>
struct innerfacetrecord : gaps::facetplane {
  Face anchor;
  // The markers of the parallel inner facets too close for the two areas.
  std::vector<int> across;
  // Whether its edges lie so close to those of a facet across that
  // their splits would spend a segment's budget down to the gap.
  bool edgesbeyond = false;
  // Whether it is a hull facet or an inner facet beyond reach beside one,
  // its vertices paired with those of the facet across
  // (gapedgesplitpoint, gapsubsplitpoint).
  bool hullpaired = false;
  // Whether all its subfaces lie parallel to that plane.
  bool flat = true;
};

// A segment inside the volume beside a facet beyond reach, by its marker:
// its ends, its length, the facet's marker and the gap between the two.
struct besidesegment {
  int mark = -1, facet = -1;
  double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
  double length = 0.0, gap = 0.0;
};

}  // namespace QEMBRA_NS

#endif
