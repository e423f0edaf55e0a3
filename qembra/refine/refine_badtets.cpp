// Repair of bad tetrahedra: the worst waiting tetrahedron is split by a
// point at its centre, inserted into the point's cavity, unless the point
// would encroach on the boundary (then the boundary is repaired first and
// the tetrahedron tested again), lies too close to a vertex for that
// vertex's local size, or falls outside the mesh.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// Room of the work lists: cavities of a volume point are large.
const int tetlistcapacity = 1024;
const int pointlistcapacity = 256;
const int listgrowth = 128;

}  // namespace

void qembramesh::repairbadtets() {
  list tetlist((int)sizeof(triface), nullptr, tetlistcapacity, listgrowth);
  list ceillist((int)sizeof(triface), nullptr, tetlistcapacity, listgrowth);
  list verlist((int)sizeof(point), nullptr, pointlistcapacity, listgrowth);
  while (badtetpool->livecount > 0 && steinerbudget != 0 && !stalled()) {
    badface* b = topbadtetra();
    // Every live record waits in a bucket; an empty queue with live
    // records would loop forever.
    if (b == nullptr) break;
    splitbadtet(b, &tetlist, &ceillist, &verlist);
    dequeuebadtet();
  }
}

// One candidate: the record's point is inserted or refused; either way the
// record is then done with.
void qembramesh::splitbadtet(badface* b, list* tetlist, list* ceillist, list* verlist) {
  if (!badtetcurrent(b)) return;
  if (behavior->verbose > 1) {
    std::printf("    Dequeuing btet (%d, %d, %d, %d).\n", pointmark(b->forg), pointmark(b->fdest),
                pointmark(b->fapex), pointmark(b->foppo));
  }
  if (leftforgap(b)) return;
  // Once the run met a cavity closing round an edge (roundingtrouble), a
  // tetrahedron with an edge a rounding long is not split: its centre
  // cannot be told apart from its corners, and the points made there pile
  // up a rounding apart without making it better. Where the input's own
  // facets cross (the exact search of the input), the run is refused with
  // them at once.
  const point corners[4] = {b->forg, b->fdest, b->fapex, b->foppo};
  if (roundingtrouble && roundingshort(corners, 4)) {
    refuseifpiercing();
    return;
  }
  const long refused = refusedsplits;
  if (insertbadtetpoint(b, b->cent, tetlist, ceillist, verlist)) return;
  // In the last volume pass a tetrahedron too large, not too long, is the
  // offender: where its centre is refused (often far off, beside the
  // boundary) its centroid, always inside it, splits it as well.
  double centroid[3] = {0.0, 0.0, 0.0};
  const bool bycentroid = centroidsplits && badtetcurrent(b);
  if (bycentroid) {
    for (int i = 0; i < 4; i++) {
      for (int k = 0; k < 3; k++) centroid[k] += 0.25 * tetcorner(b->tt.tet, i)[k];
    }
    if (insertbadtetpoint(b, centroid, tetlist, ceillist, verlist)) return;
  }
  // The point was refused for the boundary's sake: the boundary goes
  // first, then the tetrahedron, if it survived, is judged anew.
  const long gapbefore = gaprefusals;
  const long before = pointpool->livecount, ownrefusals = refusedsplits - refused;
  if (encsegpool->livecount > 0) {
    // Every one refused by the size test: the next centres they keep out
    // are refused on part of their cavities.
    const std::vector<refusedseg> waiting = waitingsegs();
    const long sizerefusals = rejsegptcount;
    repairencsegs(true, true);
    if (pointpool->livecount == before && gaprefusals == gapbefore &&
        rejsegptcount - sizerefusals == (long)waiting.size()) {
      rememberunsplit(unsplitvolume, waiting);
    }
  }
  if (encsubpool->livecount > 0) repairencsubs(true);
  if (pointpool->livecount > before && badtetcurrent(b)) {
    triface again = b->tt;
    checktet4badqual(&again, true);
  } else if (pointpool->livecount == before && gaprefusals > gapbefore) {
    // Its point encroaches subfaces kept for a gap beyond reach: the
    // tetrahedron is kept beside the gap, and its refusal, local as theirs,
    // is not one the stall windows count.
    refusedsplits -= ownrefusals;
  } else if (bycentroid && pointpool->livecount == before && badtetcurrent(b)) {
    // The subfaces its centroid encroaches refused their own splits (their
    // centres beyond the facet, or a spent budget left the facets coarse):
    // the centroid goes in beside them. Its cavity never crosses a
    // subface, so they stay as they are, and the volume bound is met away
    // from the features that stalled.
    insertbadtetpoint(b, centroid, tetlist, ceillist, verlist, true);
  }
}

// Inserts a point at `at` for the bad tetrahedron of b, unless it is
// refused; false (nothing inserted) when it is.
bool qembramesh::insertbadtetpoint(badface* b, const double* at, list* tetlist, list* ceillist,
                                   list* verlist, bool besidesubfaces) {
  const triface bad = b->tt;
  point np;
  makepoint(&np);
  for (int k = 0; k < 3; k++) np[k] = at[k];
  setpointtype(np, VOLUMEPOINT);

  triface start = bad;
  const locateresult where = preciselocate(np, &start, tetpool->livecount);
  // A centre on a vertex already there (a sliver's, as the optimisation
  // leaves them) would add nothing: the point is refused, as one outside.
  if (where == ONVERTEX && behavior->verbose > 1) {
    std::printf("    Centre of btet (%d, %d, %d, %d) is on vertex %d.\n", pointmark(b->forg),
                pointmark(b->fdest), pointmark(b->fapex), pointmark(b->foppo), pointmark(org(start)));
  }
  if (where == OUTSIDE || where == ONVERTEX) {
    pointdealloc(np);
    return false;
  }
  // The size of the new point comes from a corner of the tetrahedron that
  // holds it; that tetrahedron is gone after the insertion.
  const point sizefrom = org(start);
  infect(start);
  tetlist->append(&start);
  const bool unsplitheld = formbadtetcavity(np, tetlist, ceillist);
  const long cavity = tetlist->len();

  // Formed in part, the cavity's test refuses p: the guard stays in case.
  bool accept = !tallencsegs(np, 1, &ceillist) && !unsplitheld &&
                (besidesubfaces || !tallencsubs(np, 1, &ceillist)) &&
                acceptvolpt(np, ceillist, verlist) &&
                trimbowatcavity(np, nullptr, 1, nullptr, nullptr, &tetlist, &ceillist, -1.0) &&
                !swallowsloose(tetlist) && !roundsontocorner(np, 1, &ceillist);
  if (accept && !infected(bad)) {
    outcavitycount++;
    accept = false;
  }
  if (accept) {
    bowatinsertsite(np, nullptr, 1, nullptr, nullptr, &tetlist, &ceillist, nullptr, nullptr, false,
                    false, true);
    setnewpointsize(np, sizefrom, nullptr);
    if (steinerbudget > 0) steinerbudget--;
    tetsplits++;
    if (hairbeyondreach) loneinsertedwork += cavity;
    tetlist->clear();
    ceillist->clear();
    return true;
  }

  pointdealloc(np);
  refusedsplits++;
  if (hairbeyondreach) lonerefusedwork += cavity;
  if constexpr (version::kNegativeBoundFreezes) {
    if (frozenencroached) frozenkept.insert(sortedcorners(bad.tet));
  }
  for (int i = 0; i < tetlist->len(); i++) uninfect(cavitylists::tetitem(tetlist, i));
  tetlist->clear();
  ceillist->clear();
  return false;
}

std::array<qembramesh::point, 4> qembramesh::sortedcorners(const tetrahedron t) {
  std::array<point, 4> c = {tetcorner(t, 0), tetcorner(t, 1), tetcorner(t, 2), tetcorner(t, 3)};
  std::sort(c.begin(), c.end());
  return c;
}

bool qembramesh::keptbyfrozen(const tetrahedron t) const {
  return !frozenkept.empty() && frozenkept.count(sortedcorners(t)) > 0;
}

bool qembramesh::acceptvolpt(point volpt, list* ceillist, list* verlist) {
  for (int i = 0; i < ceillist->len(); i++) {
    const triface t = cavitylists::tetitem(ceillist, i);
    const point corners[3] = {org(t), dest(t), apex(t)};
    for (point c : corners) {
      if (pointmarked(c)) continue;
      markpoint(c);
      verlist->append(&c);
    }
  }
  if (!sizerefuses(volpt, verlist)) return true;
  rejvolptcount++;
  return false;
}

// Unmarks and empties the collected vertices; whether any of them has a
// local size that keeps p away (its size times the size factor beyond
// their distance).
bool qembramesh::sizerefuses(point p, list* verlist) const {
  int near = 0;
  for (int i = 0; i < verlist->len(); i++) {
    const point v = *static_cast<point*>((*verlist)[i]);
    unmarkpoint(v);
    const double size = pointsize(v);
    if (size > 0.0 && size * behavior->spacingfactor > vec::dist(p, v)) near++;
  }
  verlist->clear();
  return near > 0;
}

void qembramesh::coincidentpoint(const char* where, const char* what, const point* corners,
                                 int count, point newpt, point existing) {
  std::string numbers;
  for (int i = 0; i < count; i++) {
    numbers += (i == 0 ? "" : ", ") + std::to_string(pointmark(corners[i]));
  }
  internalerror(
      "Internal error in %s():\n  During repairing %s (%s)\n"
      "  New point %d is coincident with an existing vertex %d\n",
      where, what, numbers.c_str(), pointmark(newpt), pointmark(existing));
}

}  // namespace QEMBRA_NS
