// When quality refinement gives up: the budget of subface splits under a
// uniform volume bound, which stops a cascade between facets a hair apart,
// the budget of each segment's splits, which stops one between segments a
// hair apart, and the watch over the splitting of bad tetrahedra, which stops splits
// that make more offenders than they mend.
#include <algorithm>

#include "qembra/refine/refine_cascade.h"
#include "qembra/refine/refine_growth.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

// Under a uniform volume bound the subface splits get the budget every
// version gives them (refine_cascade.h).
void qembramesh::startcascadewatch() {
  subsplits = 0;
  subsplitbudget = 0;
  cascadestalled = false;
  startsegmentwatch();
  bool sharp = false;
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) sharp = sharp || shelltype(g) == SHARP_SHELL;
  const double bound = behavior->globalvolume ? behavior->maxtetvolume : 0.0;
  ratioallowed = cascade::ratiosplits(*this, sharp, bound);
  const qembrabehavior* b = behavior;
  if (!b->globalvolume && !anyregionbound() && !b->usebgmesh) {
    // Without a size asked for, the subface splits follow the features
    // alone and get the segments' budget: where facets meet at a tiny
    // angle every split point encroaches the facet across, down to the
    // gap between them along the whole edge.
    subsplitbudget = segsplitbudget;
    return;
  }
  if (!b->globalvolume || !(b->maxtetvolume > 0.0)) return;
  subsplitbudget = cascade::budget(*this, b->maxtetvolume);
}

// Region bounds asked for (-a alone) size something only where a region
// or a tetrahedron read back carries one; with none the run is one
// without a size.
bool qembramesh::anyregionbound() {
  if (!behavior->regionvolume) return false;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    if (volumebound(t) > 0.0) return true;
  }
  return false;
}

// Every split of a segment halves a piece or cuts it at a protecting
// sphere, so a sound input asks for a few splits per spacing the bounds
// give along it; segments a hair apart (facets meeting at a tiny angle)
// split each other down to the gap between them along their whole length,
// millions of points the bounds can never be met with. Past the budget
// every version gives them refinement stops.
void qembramesh::startsegmentwatch() {
  segsplits = 0;
  segcascadestalled = false;
  const qembrabehavior* b = behavior;
  const bool uniform = b->globalvolume && b->maxtetvolume > 0.0;
  cascade::segmentplan plan = cascade::segmentbudgets(*this, inputsegmentcount, uniform ? b->maxtetvolume : 0.0);
  segsplitbudget = cascade::totalbudget(plan.budgets);
  segbudgets.start(std::move(plan.budgets), plan.local);
}

// Past a segment's budget (or the shared one) refinement stops.
bool qembramesh::segmentmaysplit(const face& seg) {
  if (segbudgets.take(shellmark(seg), shellword(seg.sh, 0).sh == dummysh)) return true;
  segcascadestalled = true;
  return false;
}

// The segments' budgets add up to segsplitbudget: past it refinement stops
// as well.
void qembramesh::countsegsplit() {
  if (++segsplits > segsplitbudget && segsplitbudget > 0) segcascadestalled = true;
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
// while the offenders grow with the mesh. The rule every version keeps
// (refine_growth.h) stops it.
void qembramesh::starttetwatch() {
  badtetsgrew = false;
  tetwatching = behavior->radiusedgebound > 0.0;
  if (!tetwatching) return;
  tetwindowsrising = 0;
  tetwindow = growth::window(pointpool->livecount, tetwindowfloor);
  tetwindowend = pointpool->livecount + tetwindow;
  tetwindowbad = countratiooffenders();
}

bool qembramesh::stalled() {
  if (subsplitbudget > 0 && subsplits > subsplitbudget) cascadestalled = true;
  // Beyond reach the subfaces get what the segments left of their shared
  // budget (a thin slab's faces split each other down to its thickness).
  if (!segbudgets.local() && segsplits + subsplits > segsplitbudget) cascadestalled = true;
  if (tetwatching && !badtetsgrew && pointpool->livecount >= tetwindowend) {
    const long bad = countratiooffenders();
    badtetsgrew = growth::offendersgrew(bad, tetwindowbad, tetpool->livecount, &tetwindowsrising);
    tetwindowbad = bad;
    tetwindowend = pointpool->livecount + tetwindow;
  }
  return cascadestalled || segcascadestalled || badtetsgrew;
}

}  // namespace qembra_141
