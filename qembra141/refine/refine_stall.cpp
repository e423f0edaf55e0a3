// When quality refinement gives up: the budget of subface splits under a
// uniform volume bound, which stops a cascade between facets a hair apart,
// the budget of each segment's splits, which stops one between segments a
// hair apart (and where the splits' look-ups come to cost many times the
// mesh), the watch over the splitting of bad tetrahedra, which stops
// splits that make more offenders than they mend, and the watch over the
// cavities of the points tried, which stops splits that each cost a pass
// over much of the mesh.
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
  startcavitywatch();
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
    // gap between them along the whole edge. The pairs whose sizes are
    // capped at their gap are paid for as under a volume bound: four
    // squares 0.6 wide 0.002 from a unit cube's walls, turned, spent the
    // segments' budget on them and stopped with 258,029 of 2.1 million
    // tetrahedra above the bound.
    subsplitbudget = segsplitbudget + (long)hullgapfaces;
    return;
  }
  if (!b->globalvolume || !(b->maxtetvolume > 0.0)) return;
  // The pairs whose sizes are capped at their gap split their subfaces
  // down to it: the bound's budget alone, spent on them, stopped the whole
  // run before any bad tetrahedron was split.
  subsplitbudget = cascade::budget(*this, b->maxtetvolume) + (long)hullgapfaces;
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
  segmentlookups = 0;
  segcascadestalled = false;
  const qembrabehavior* b = behavior;
  const bool uniform = b->globalvolume && b->maxtetvolume > 0.0;
  cascade::segmentplan plan = cascade::segmentbudgets(*this, inputsegmentcount, uniform ? b->maxtetvolume : 0.0);
  segsplitbudget = cascade::totalbudget(plan.budgets);
  segbudgets.start(std::move(plan.budgets), plan.local);
}

// Past a segment's budget (or the shared one) refinement stops.
bool qembramesh::segmentmaysplit(const face& seg) {
  if (meshgrowssquare() || segmentlookupsspent()) {
    segcascadestalled = true;
    return false;
  }
  if (segbudgets.take(shellmark(seg), shellword(seg.sh, 0).sh == dummysh)) return true;
  segcascadestalled = true;
  return false;
}

// Points along segments a hair apart are joined across the gap by flat
// tetrahedra, each point to nearly every point of the segments beside it:
// the mesh grows as the square of its points, every split's star holds
// hundreds of tetrahedra, and the split budgets are reached only after
// minutes. Well spread points make six or seven tetrahedra each; a small
// mesh of points on a few lines has many more each by nature, and the
// floor leaves it its splits.
const long tetsperpointsquare = 32;
const long squaregrowthfloor = 1L << 17;

bool qembramesh::meshgrowssquare() const {
  const long tets = tetpool->livecount;
  return tets > squaregrowthfloor && tets > tetsperpointsquare * pointpool->livecount;
}

// A segment split looks up the subsegments at the edges round its point,
// each by a spin round its edge to a subface, and a loose subsegment's
// edge by a walk from a tetrahedron near its end: a converging refinement
// looks at a few dozen tetrahedra a split, a few times the mesh in all
// (in the runs of the test tables and the samples never more than fifteen
// million steps, nor 2.7 million beyond 32 a tetrahedron). Round nine segments on a grid a hair apart
// with free points among them, whose ends fall together into two segments
// nearly crossing, the splits go on down to the gap along their whole
// length; the edges nearly along them gather rings that grow with every
// split, and each new point's edge is found by a walk along the line of
// points: every split costs a pass over a share of the mesh, the run
// takes minutes (far more in a sanitizer build), and the tetrahedra per
// point stay few.
// Past lookupspertet times the tetrahedra of the mesh and lookupsfloor
// more, refinement stops.
const long lookupspertet = 32;
const long lookupsfloor = 1L << 24;

bool qembramesh::segmentlookupsspent() const {
  return segmentlookups > lookupspertet * tetpool->livecount + lookupsfloor;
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

// The cavity watch. A converging refinement's cavities hold a few dozen
// tetrahedra and add up to a few times the mesh they leave (sixty to
// seventy times on the needle fans, whose splits crowd at the needles).
// Beside a segment a hair from a box edge the flat tetrahedra between them
// have spheres reaching across the box: every point tried forms a cavity
// over much of the mesh, nearly all are refused, and the budgets, which
// count splits, are never reached. The cavities are counted by windows of
// cavitywindow points tried; a window is wide when they hold on average
// more than widecavity tetrahedra, and refused when the mesh gained fewer
// points in it than one in refusedshare of those tried. Three rules stop
// the splitting: widewindows windows in a row whose cavities hold on
// average more than spreadcavity tetrahedra and a widesharediv-th of the
// mesh; refusedwindows wide and refused windows in a row (the needle fans
// have a few wide windows of refused points at a time among many that are
// not); and cavities since refinement began that hold more than
// cavityworkpertet times the tetrahedra of the mesh and cavityworkfloor
// more. A small mesh's cavities are a large share of it by nature: a
// segment 5e-4 from a box edge meshes in a few seconds of cavities of a
// few thousand tetrahedra in a mesh of ten thousand, and the floors leave
// it its mesh.
// The last rule bounds all the work there is, and still stops the volume
// passes, which go on past the other two (refine_volumes.cpp); so do
// passwidewindows windows in a row of those passes whose cavities hold on
// average more than spreadcavity tetrahedra. Beside a segment 1e-4 to
// 4e-4 from a box edge the passes' first few windows hold thousands (three
// in a row above 8,192 under a radius-edge bound of 1.414 at 1e-4) and the
// rest a few hundred; at 1e-7 the first ones hold fifteen to thirty
// thousand, and every one after them thousands, whose flat tetrahedra are
// tested in exact arithmetic: each window takes a hundred times as long as
// theirs.
// Round a bundle of segments a hair apart the same flat tetrahedra make
// cavities of thirty to sixty thousand tetrahedra, each try a third of a
// second, in a mesh of over a million, where no share of it is reached:
// hugewindows windows in a row whose cavities hold on average more than
// hugecavity tetrahedra stop the splitting whatever the mesh.
// Round an inner facet a gap under the hull whose sizes are capped at the
// gap, the needles from its rim to the far side of the volume come first:
// their centres encroach the capped subfaces, whose splits are refused,
// and their cavities hold thousands of tetrahedra each (a facet 3 x 0.6
// 0.005 under a box's top, turned, 1,216 tries in a row, none gained, then
// the run met the bound). The refused windows in a row allowed grow by one
// for every cavitywindow pieces a gap long round those rims (45 there);
// the bound on all the cavities' work still holds. So do the huge windows
// in a row allowed: the first splits of bad tetrahedra beside two squares
// 0.724 wide, 0.002 from a unit cube's walls, break up the needles over
// both facets' gap-sized faces in cavities of 44,000 and 17,000
// tetrahedra on average, then 11,000, 9,000, 4,600 and a few hundred
// after them; stopped after those two windows, the run left a quarter of
// its 1.1 million tetrahedra above the bound.
const long cavitywindow = 32;
const long widecavity = 2048;
const long spreadcavity = 8192;
const long refusedshare = 4;
const long widesharediv = 8;
const int widewindows = 2;
const int refusedwindows = 8;
const long cavityworkpertet = 256;
const long cavityworkfloor = 1L << 25;
const int passwidewindows = 4;
const long hugecavity = 16384;
const int hugewindows = 2;

void qembramesh::startcavitywatch() {
  cavitytries = cavitywork = cavitytotal = 0;
  cavitywindowswide = cavitywindowsrefused = cavitypasswindowswide = cavitywindowshuge = 0;
  cavitiesspread = cavityworkspent = false;
}

void qembramesh::notecavity(long tets) {
  if (cavitytries == 0) cavitywindowpoints = pointpool->livecount;
  cavitywork += tets;
  cavitytotal += tets;
  if (++cavitytries < cavitywindow) return;
  const long mesh = tetpool->livecount;
  const bool wide = cavitywork > cavitywindow * widecavity;
  const bool spread = cavitywork > cavitywindow * std::max(spreadcavity, mesh / widesharediv);
  const bool refused = pointpool->livecount - cavitywindowpoints < cavitywindow / refusedshare;
  cavitywindowswide = spread ? cavitywindowswide + 1 : 0;
  cavitywindowsrefused = wide && refused ? cavitywindowsrefused + 1 : 0;
  cavitywindowshuge = cavitywork > cavitywindow * hugecavity ? cavitywindowshuge + 1 : 0;
  const double rimwindows = hullgaprims / cavitywindow;
  const double refusedallowed = refusedwindows + rimwindows;
  if (cavitywindowswide >= widewindows || cavitywindowsrefused >= refusedallowed ||
      cavitywindowshuge >= hugewindows + rimwindows) {
    cavitiesspread = true;
  }
  if (cavitytotal > cavityworkpertet * mesh + cavityworkfloor) cavitiesspread = cavityworkspent = true;
  cavitypasswindowswide = cavitywork > cavitywindow * spreadcavity ? cavitypasswindowswide + 1 : 0;
  if (spreadpasses && cavitypasswindowswide >= passwidewindows) cavityworkspent = true;
  cavitytries = cavitywork = 0;
}

// The volume passes of a run whose cavities spread split the tetrahedra
// above the bound while the boundary's splits stall around the thin spot:
// only the Steiner point limit and the work bound stop them.
bool qembramesh::volumesplitsstalled() {
  return spreadpasses ? cavityworkspent : stalled();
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
  return cascadestalled || segcascadestalled || badtetsgrew || cavitiesspread;
}

}  // namespace qembra_141
