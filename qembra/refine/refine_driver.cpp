// The quality refinement driver: Steiner points are added in three stages,
// boundary first: encroached subsegments, then encroached subfaces, then
// bad tetrahedra; and the offender pools it owns for the whole run.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"
#include "qembra/refine/refine_cascade.h"
#include "qembra/refine/refine_growth.h"
#include "qembra/refine/refine_waitingslots.h"

namespace QEMBRA_NS {

namespace {

const int encperblock = 4092;
const int badtetperblock = 8188;
const double sharpangle = 65.0;
const double acuteangle = 65.0;
// Refused splits per window, and the share of them that must have added
// a point for refinement to go on.
const long stallwindow = 20000;
const long stallratio = 100;
// The short window of tetrahedron splitting: where the boundary splits
// cascade between facets a hair apart, the refused centres let almost no
// bad tetrahedron be split (a handful in twenty thousand refusals), while
// slow but sound progress near protected vertices splits dozens in a
// window of this size.
const long tetshortwindow = 5000;
const long tetshortratio = 1000;
// A window stalls only where fewer than one point came of every so many
// refusals.
const long boundarypointshare = 2;
qembramesh::memorypool* newbadfacepool(int perblock) {
  return new qembramesh::memorypool((int)sizeof(qembramesh::badface), perblock, WORD_POINTER, 0);
}

double cosofdegrees(double a) { return std::cos(a * M_PI / 180.0); }

}  // namespace

// The subsegment pool is made with the subface pool: stage 1 needs only
// the first, but both live to the end and a throw from either stage frees
// both.
qembramesh::refinepools::refinepools(qembramesh& mesh) : m(mesh) {
  m.encsegpool = newbadfacepool(encperblock);
  m.encsubpool = newbadfacepool(encperblock);
  for (int q = 0; q < 3; q++) {
    m.subquefront[q] = nullptr;
    m.subquetail[q] = &m.subquefront[q];
  }
}

qembramesh::refinepools::~refinepools() {
  freebadtets();
  clearwaitingslots(m, m.encsubpool);
  clearwaitingslots(m, m.encsegpool);
  for (int q = 0; q < 3; q++) {
    m.subquefront[q] = nullptr;
    m.subquetail[q] = &m.subquefront[q];
  }
  delete m.encsubpool;
  delete m.encsegpool;
  m.encsubpool = nullptr;
  m.encsegpool = nullptr;
}

void qembramesh::refinepools::makebadtets() {
  freebadtets();
  m.badtetpool = newbadfacepool(badtetperblock);
  for (int q = 0; q < 64; q++) {
    m.tetquefront[q] = nullptr;
    m.tetquetail[q] = nullptr;
    m.nextnonemptyq[q] = 0;
  }
  m.firstnonemptyq = -1;
  m.recentq = -1;
  m.starttetstallwatch();
}

void qembramesh::refinepools::freebadtets() {
  if (m.badtetpool == nullptr) return;
  delete m.badtetpool;
  m.badtetpool = nullptr;
  for (int q = 0; q < 64; q++) {
    m.tetquefront[q] = nullptr;
    m.tetquetail[q] = nullptr;
  }
  m.firstnonemptyq = -1;
  m.recentq = -1;
}

void qembramesh::enforcequality() {
  const qembrabehavior* b = behavior;
  if (!b->quiet) std::printf("Adding Steiner points to enforce quality.\n");
  if (b->dlevel > 0) {
    r2count = 0;
    r3count = 0;
    if (b->reconstruct) markacutevertices(acuteangle);
  }
  if (!b->sizemap) {
    marksharpsegments(sharpangle);
    decidefeaturepointsizes();
  } else if (version::kSizeTestDecidesAlone && !b->quiet && !anypointsize()) {
    // The size test decides alone under -m: with no size anywhere it
    // finds nothing bad, and the bounds asked for are not met.
    std::printf(
        "Warning:  -m given but no point has a size: the -q and -a bounds are not "
        "applied.\n");
  }
  refinepools pools(*this);
  refusedsubs.clear();
  unsplitfacet = unsplitrecord{};
  unsplitvolume = unsplitrecord{};
  frozenkept.clear();
  collectloosesegs();
  collectsegmentfarends();
  smallangleskept = false;
  startstallwatch();
  startcascadewatch();

  long total = 0;
  long before = pointpool->livecount;
  tallencsegs(nullptr, 0, nullptr);
  if (b->verbose && encsegpool->livecount > 0) std::printf("  Splitting encroached subsegments.\n");
  // An empty pool is no work: the repair would only look at it.
  if (encsegpool->livecount > 0) repairencsegs(false, false);
  if (b->verbose) std::printf("  %ld split points.\n", pointpool->livecount - before);
  total += pointpool->livecount - before;

  before = pointpool->livecount;
  tallencsubs(nullptr, 0, nullptr);
  if (b->verbose && encsubpool->livecount > 0) std::printf("  Splitting encroached subfaces.\n");
  repairencsubs(false);
  if (b->verbose) std::printf("  %ld split points.\n", pointpool->livecount - before);
  total += pointpool->livecount - before;

  if (b->radiusedgebound > 0.0 || b->uniformvolume || b->regionvolume) {
    pools.makebadtets();
    cosmaxdihed = cosofdegrees(b->maxdihedral);
    cosmindihed = cosofdegrees(b->mindihedral);
    before = pointpool->livecount;
    tetpool->traversalinit();
    while (tetrahedron t = tetrahedrontraverse()) {
      triface tt{t, 0, 0};
      checktet4badqual(&tt, true);
    }
    starttetwatch();
    if (b->verbose && badtetpool->livecount > 0) std::printf("  Splitting bad tetrahedra.\n");
    repairbadtets();
    if (b->verbose) std::printf("  %ld refinement points.\n", pointpool->livecount - before);
    total += pointpool->livecount - before;
    pools.freebadtets();
  }
  if (b->verbose) std::printf("  Totally added %ld points.\n", total);
}

bool qembramesh::anypointsize() {
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointsize(p) > 0.0) return true;
  }
  return false;
}

// A pass starts with no refused splits behind it.
void qembramesh::startstallwatch() {
  stallbase = refusedsplits;
  stallpoints = pointpool->livecount;
}

// Under a uniform volume bound the subface splits get a budget
// (refine_cascade.h): where two facets lie a hair apart over a wide area
// (a needle-thin wedge), every point on one lies in the equatorial sphere
// of the subfaces across, whose split points encroach back, and none is
// refused, so the windows of refused splits never fill.
void qembramesh::startcascadewatch() {
  subsplits = 0;
  subsplitbudget = 0;
  segsplits = 0;
  segcascadestalled = false;
  looseapart = false;
  hairbeyondreach = false;
  lonerefusedwork = 0;
  loneinsertedwork = 0;
  innerfacets.clear();
  gapkept.clear();
  gapkeptpieces = 0;
  besidesegs.clear();
  const qembrabehavior* b = behavior;
  const bool uniform = b->uniformvolume && b->maxtetvolume > 0.0;
  cascade::segmentplan plan = cascade::segmentbudgets(*this, inputsegmentcount, uniform ? b->maxtetvolume : 0.0);
  segsplitbudget = cascade::totalbudget(plan.budgets);
  segbudgets.start(std::move(plan.budgets), plan.local);
  bool sharp = false;
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) sharp = sharp || shelltype(face{g, 0}) == SHARP;
  ratioallowed = cascade::ratiosplits(*this, sharp, uniform ? b->maxtetvolume : 0.0);
  // Under a uniform volume bound the budget below stops facets a gap apart
  // as well, and meets the bound away from them.
  if (!uniform) {
    collectinnerfacets();
    // A mesh refined again (-r) holds its segments as chains of pieces cut
    // by the run that made it: taken for a segment beside a facet, a piece
    // kept from splits there left the refinement of a segment 1e-5 from a
    // box edge running without end.
    if (!b->reconstruct) collectbesidesegs();
    return;
  }
  subsplitbudget = cascade::budget(*this, b->maxtetvolume, &roundssubsplitbudget) + (long)innergapfaces();
}

// The splitting of bad tetrahedra is watched from its first offenders on.
void qembramesh::starttetwatch() {
  tetwatching = true;
  tetwindowsrising = 0;
  tetwindow = growth::window(pointpool->livecount, tetwindowfloor);
  tetwindowend = pointpool->livecount + tetwindow;
  tetwindowbad = countbadtets();
}

// Tetrahedra the quality test finds bad now; the count leaves the marks
// of the test (small angles kept) as they were.
long qembramesh::countbadtets() {
  const bool kept = smallangleskept;
  long bad = 0;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    triface tt{t, 0, 0};
    if (checktet4badqual(&tt, false)) bad++;
  }
  smallangleskept = kept;
  return bad;
}

// Splitting bad tetrahedra starts a window of its own.
void qembramesh::starttetstallwatch() {
  tetstallbase = refusedsplits;
  stalltetsplits = tetsplits;
  tetstallpoints = pointpool->livecount;
  starttetshortwatch();
}

void qembramesh::starttetshortwatch() {
  tetshortbase = refusedsplits;
  shorttetsplits = tetsplits;
  tetshortpoints = pointpool->livecount;
}

// Whether the window of tetrahedron splitting that began at `base` refused
// `window` splits while fewer than one in `ratio` split a bad tetrahedron
// and the boundary splits in their place added fewer points than half the
// refusals: between facets a hair apart one refusal in fifty adds one
// (the boundary points encroach the facet across and are refused in
// turn), along a long box more than one in one.
bool qembramesh::tetwindowstalled(long base, long splits, long points, long window,
                                  long ratio) const {
  return refusedsplits - base >= window && (tetsplits - splits) * ratio < window &&
         (pointpool->livecount - points) * boundarypointshare < window;
}

// Beyond reach (refine_cascade.h) the subfaces get what the segments left
// of their shared budget: between facets a hair apart (a thin slab's
// faces) every split point encroaches the facet across, down to the gap
// between them over their whole area, and none is refused.
bool qembramesh::boundarybeyondreach() const {
  return !segbudgets.local() && segsplits + subsplits > segsplitbudget;
}

// The rounds' cavities hold a few dozen tetrahedra on ordinary inputs and
// a few hundred where refinement left slivers; beside a segment 1e-7 from
// a box edge each try takes a large share of the mesh, eight tries in a row
// take seconds, and such tries go on for minutes.
void qembramesh::noteroundcavity(long tets) {
  const long widecavity = 8192, meshshare = 8;
  const int widetries = 8;
  roundtrieswide = tets > widecavity && tets * meshshare > tetpool->livecount ? roundtrieswide + 1 : 0;
  if (roundtrieswide >= widetries) roundcavitiesspread = true;
}

// Refinement gives up when, over a window of refused splits, it added
// hardly any point: near input features finer than the spacing rules
// allow (facets meeting at a hair's breadth) the same offenders come back
// after every point and each is refused again, so the run would go on for
// hours and add almost nothing.
bool qembramesh::stalled() {
  if (roundcavitiesspread || walkwentround || lonestopunpaid()) refinestalled = true;
  if (refinestalled) return true;
  if ((subsplitbudget > 0 && subsplits > subsplitbudget) || boundarybeyondreach()) {
    cascadestalled = true;
    refinestalled = true;
    return true;
  }
  if (refusedsplits - stallbase >= stallwindow) {
    refinestalled = (pointpool->livecount - stallpoints) * stallratio < stallwindow;
    startstallwatch();
  }
  // While bad tetrahedra are split, the points that count are theirs:
  // where facets lie a hair apart each refused centre has the boundary
  // split instead, and every boundary point encroaches the facet across,
  // so the boundary points go on (one in ten tries) while the tetrahedra
  // they were for stay as they are.
  // A cascade that splits no tetrahedron at all is told sooner by a
  // shorter window that asks for far fewer.
  if (!refinestalled && tetwatching && pointpool->livecount >= tetwindowend) {
    const long bad = countbadtets();
    badtetsgrew = growth::offendersgrew(bad, tetwindowbad, tetpool->livecount, &tetwindowsrising);
    refinestalled = badtetsgrew;
    tetwindowbad = bad;
    tetwindowend = pointpool->livecount + tetwindow;
  }
  if (!refinestalled && badtetpool != nullptr) {
    tetsplitsrefused = tetwindowstalled(tetshortbase, shorttetsplits, tetshortpoints,
                                        tetshortwindow, tetshortratio) ||
                       tetwindowstalled(tetstallbase, stalltetsplits, tetstallpoints, stallwindow,
                                        stallratio);
    refinestalled = tetsplitsrefused;
    if (refusedsplits - tetshortbase >= tetshortwindow) starttetshortwatch();
    if (refusedsplits - tetstallbase >= stallwindow) starttetstallwatch();
  }
  return refinestalled;
}

}  // namespace QEMBRA_NS
