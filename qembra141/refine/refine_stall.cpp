// When quality refinement gives up: the budget of subface splits under a
// uniform volume bound, which stops a cascade between facets a hair apart,
// and the watch over the splitting of bad tetrahedra, which stops splits
// that make more offenders than they mend.
#include <algorithm>

#include "qembra/refine/refine_cascade.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

// Under a uniform volume bound the subface splits get the budget every
// version gives them (refine_cascade.h).
void qembramesh::startcascadewatch() {
  subsplits = 0;
  subsplitbudget = 0;
  cascadestalled = false;
  const qembrabehavior* b = behavior;
  if (!b->globalvolume || !(b->maxtetvolume > 0.0)) return;
  subsplitbudget = cascade::budget(*this, b->maxtetvolume);
}

// Tetrahedra above the radius-edge bound, a flat one (no ratio in
// doubles) among them.
long qembramesh::countratiooffenders() {
  const double bound2 = behavior->radiusedgebound * behavior->radiusedgebound;
  long over = 0;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    tetmeasures measures;
    if (!tetratio(t, &measures) || measures.key > bound2) over++;
  }
  return over;
}

// Where small input angles lie everywhere on the boundary (long thin
// facets around a thin solid), a point at a bad tetrahedron's centre
// encroaches the boundary, the boundary splits make new bad tetrahedra
// beside it, and theirs again: refinement goes on for millions of points
// while the offenders grow with the mesh. The offenders of a converging
// refinement rise and fall as it goes, but over a window of new points
// as large as the mesh it began with (and no smaller than the floor) they
// fall; a window that leaves more than it found, with more than two
// thirds of the mesh above the bound, stops the splitting. (A refinement
// that still ends, slowly, can have three fifths of its mesh above the
// bound at such a count, before the offenders fall.)
void qembramesh::starttetwatch() {
  badtetsgrew = false;
  tetwatching = behavior->radiusedgebound > 0.0;
  if (!tetwatching) return;
  tetwindow = std::max(pointpool->livecount, tetwindowfloor);
  tetwindowend = pointpool->livecount + tetwindow;
  tetwindowbad = countratiooffenders();
}

bool qembramesh::stalled() {
  if (subsplitbudget > 0 && subsplits > subsplitbudget) cascadestalled = true;
  if (tetwatching && !badtetsgrew && pointpool->livecount >= tetwindowend) {
    const long bad = countratiooffenders();
    badtetsgrew = bad > tetwindowbad && 3 * bad > 2 * tetpool->livecount;
    tetwindowbad = bad;
    tetwindowend = pointpool->livecount + tetwindow;
  }
  return cascadestalled || badtetsgrew;
}

}  // namespace qembra_141
