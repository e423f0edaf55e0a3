// The watch over the splitting of bad tetrahedra that every version keeps:
// where a bound cannot be reached (a radius-edge bound below 1, a dihedral
// bound beside it that the ratio forbids, small input angles everywhere on
// the boundary) every split makes new offenders, none is refused, and the
// refinement would go on until memory runs out. The offenders of a
// converging refinement rise and fall as it goes, but over a window of new
// points as large as the mesh it began with (and no smaller than the
// floor) they fall; a window that leaves more than it found, with more
// than two thirds of the mesh above the bound, stops the splitting, and so
// do three such windows in a row whatever their share. (A
// refinement that still ends, slowly, can have three fifths of its mesh
// above the bound at such a count, before the offenders fall.)
#ifndef QEMBRA_REFINE_GROWTH_H
#define QEMBRA_REFINE_GROWTH_H

#include <algorithm>

#include "qembra/qembra_ns.h"

namespace QEMBRA_NS {
namespace growth {

// The points a window spans, from the mesh's size when splitting began
// and the floor the mesh sets (200,000 points in every version).
inline long window(long points, long floor) { return std::max(points, floor); }

// Windows in a row that leave more offenders than they found. Where a
// dihedral bound beside the radius-edge bound cannot be met, the splits
// leave a few offenders in every hundred tetrahedra they make: never most
// of the mesh, but more with every window, until memory runs out.
constexpr int risingwindows = 3;

// Whether a window that found `before` offenders and left `bad` in a mesh
// of `tets` tetrahedra made more than it mended; `rising` counts the
// windows in a row that left more than they found.
inline bool offendersgrew(long bad, long before, long tets, int* rising) {
  *rising = bad > before ? *rising + 1 : 0;
  return bad > before && (3 * bad > 2 * tets || *rising >= risingwindows);
}

}  // namespace growth
}  // namespace QEMBRA_NS

#endif
