// Repair of encroached subfaces: the next waiting subface (too large ones
// first) is split by a point at its circumcentre, inserted into the point's
// cavity in the facet and on both sides of it, unless the point would
// encroach on a subsegment (then the subsegments are repaired first and the
// subface tested again), lies too close to a vertex for that vertex's local
// size, or falls outside its facet. A periodic subface gets the image of
// the point on its partner facet as well.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/location/location_beyond.h"
#include "qembra/refine/refine_cascade.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

const int pointlistcapacity = 256;
const int listgrowth = 128;
// Refusals of one subface, for the subsegments it encroaches, after which
// it is not tried again while they last.
const int refusalsremembered = 3;

// The four cavity arrays of the repair, made for the two parts of a facet
// point and grown by formbowatcavity; every way out deletes the lists
// still held and the arrays.
struct cavityholder {
  static const int facetparts = 2;
  int nmax = facetparts;
  qembramesh::list** sublists = new qembramesh::list*[facetparts]();
  qembramesh::list** subceillists = new qembramesh::list*[facetparts]();
  qembramesh::list** tetlists = new qembramesh::list*[facetparts]();
  qembramesh::list** ceillists = new qembramesh::list*[facetparts]();
  cavityholder() = default;
  cavityholder(const cavityholder&) = delete;
  cavityholder& operator=(const cavityholder&) = delete;
  ~cavityholder() {
    for (qembramesh::list** a : {sublists, subceillists, tetlists, ceillists}) {
      for (int i = 0; i < nmax; i++) delete a[i];
      delete[] a;
    }
  }
};

}  // namespace

void qembramesh::repairencsubs(bool chkbadtet) {
  list verlist((int)sizeof(point), nullptr, pointlistcapacity, listgrowth);
  cavityholder cav;
  while (encsubpool->livecount > 0 && steinerbudget != 0 && !stalled()) {
    int quenumber = 0;
    badface* b = dequeueencsub(&quenumber);
    // Every live record waits in a queue; live records without one would
    // loop forever.
    if (b == nullptr) break;
    splitencsub(b, quenumber, chkbadtet, &verlist, &cav.nmax, cav.sublists, cav.subceillists,
                cav.tetlists, cav.ceillists);
    badfacedealloc(encsubpool, b);
  }
}

namespace {

bool samecorners(const qembramesh::face& s, const qembramesh::badface* b) {
  return qembramesh::sorg(s) == b->forg && qembramesh::sdest(s) == b->fdest &&
         qembramesh::sapex(s) == b->fapex;
}

bool livesubface(const qembramesh::face& s) {
  return s.sh != nullptr && !qembramesh::isdeadshell(s.sh);
}

// Remembers that b's subface had its centre refused while the mesh held
// `attempt` points, counting on from an earlier refusal of the same
// corners.
void rememberrefusal(qembramesh& m, const qembramesh::badface* b, long attempt,
                     std::vector<qembramesh::refusedseg> encroached, bool forsize) {
  auto found = m.refusedsubs.find(b->ss.sh);
  const bool again = found != m.refusedsubs.end() && found->second.org == b->forg &&
                     found->second.dest == b->fdest && found->second.apex == b->fapex;
  m.refusedsubs[b->ss.sh] = qembramesh::refusedsubface{
      b->forg,        b->fdest,  b->fapex, attempt, again ? found->second.times + 1 : 1,
      m.sizegeneration, std::move(encroached), forsize};
}

}  // namespace

// One candidate: the record's centre is inserted or refused; either way the
// caller then drops the record.
void qembramesh::splitencsub(badface* b, int quenumber, bool chkbadtet, list* verlist, int* nmax,
                             list**& sublists, list**& subceillists, list**& tetlists,
                             list**& ceillists) {
  face s = b->ss;
  if (!livesubface(s)) return;
  // A record reused for another subface may be waiting under its own
  // record: only this record's mark is taken back.
  if (shellqueue(s.sh) == b) setshellqueue(s.sh, nullptr);
  if (!samecorners(s, b)) {
    if (shellqueue(s.sh) == nullptr) checksub4encroach(&s, nullptr, true);
    return;
  }
  if (behavior->verbose > 1) {
    std::printf("    Dequeuing ensub (%d, %d, %d) [%d].\n", pointmark(b->forg), pointmark(b->fdest),
                pointmark(b->fapex), quenumber);
  }
  if (refusedagain(b)) return;
  if (keptforgap(b)) {
    gaprefusals++;
    return;
  }
  // Nor is a subface with an edge a rounding long (as a tetrahedron).
  const point corners[3] = {b->forg, b->fdest, b->fapex};
  if (roundingtrouble && roundingshort(corners, 3)) {
    refuseifpiercing();
    return;
  }
  const long attempt = pointpool->livecount;
  const bool nonewaiting = encsegpool->livecount == 0;
  point np;
  makepoint(&np);
  for (int k = 0; k < 3; k++) np[k] = b->cent[k];
  setpointtype(np, FACETPOINT);
  setpoint2sh(np, encode(s.sh, s.shver));
  useabovepoint(s);

  face start = s;
  const double tolerance = 100.0 * behavior->coplanartolerance;
  // Paired across a gap (gapsubsplitpoint), or at the centre where the
  // foot lies beyond the facet or would leave a subface nearly flat.
  locateresult where = OUTSIDE;
  double footfrom = 0.0;
  bool wentround = false;
  bool paired = gapsubsplitpoint(s, np, &footfrom);
  if (paired) {
    where = locatesub(np, &start, 1, tolerance, &wentround);
    if (where == OUTSIDE || where == ONVERTEX || !pairedfootsound(s, start, np, footfrom)) {
      for (int k = 0; k < 3; k++) np[k] = b->cent[k];
      start = s;
      useabovepoint(s);
      paired = false;
    }
  }
  if (!paired) where = locatesub(np, &start, 1, tolerance, &wentround);
  if (where != OUTSIDE) {
    // Landing in a merged facet whose plane the merged surface has bent
    // away from s's, the centre is moved onto it and located again there.
    if (!ontosubfaceplane(np, s, start, tolerance)) {
      internalerror(
          "Internal error in repairencsubs():\n  The walk to the centre of subface (%d, %d, %d)"
          " left its facet.\n",
          pointmark(b->forg), pointmark(b->fdest), pointmark(b->fapex));
    }
    where = locatesub(np, &start, 1, tolerance, &wentround);
  }
  // A centre left off the facet by the walk and lying outside the mesh is
  // dropped as one beyond the facet is: inserted, it grows the mesh out of
  // the input.
  if ((where == ONFACE || where == ONEDGE) &&
      location::beyondmesh(*this, np, start, tolerance * diagonal)) {
    where = OUTSIDE;
  }
  // A walk that goes round subfaces a rounding wide, their corners off one
  // plane, finds no subface for the centre: it is dropped as one beyond
  // the facet is, and refinement stops, since the splits around it only
  // pile points up there (a segment's end 1e-14 beside a square's edge,
  // turned: 65,000 points in 15 s under pq1.414, and no end under pq1.2).
  // Where the input's facets cross there, or a corner touches one, the
  // run is refused with them, as the internal error was.
  if (wentround) {
    refuseheldcontact();
    walkwentround = true;
  }
  if (where == OUTSIDE || where == ONVERTEX) {
    // The centre lies beyond the facet or a subsegment (a subface with
    // nearly collinear corners has it far off), or it rounds onto a vertex
    // (a subface a few units in the last place wide, far from the origin:
    // at 2^30 the centre of one a unit wide falls on a half unit, and the
    // nearest double is a vertex): it is dropped. The drop is a refused
    // split, remembered as one, so that the bad tetrahedra near the
    // subface do not fetch it again while the mesh stays the same, and the
    // stall watch sees refinement that adds nothing.
    pointdealloc(np);
    refusedsplits++;
    if (nonewaiting) rememberrefusal(*this, b, attempt, {}, false);
    return;
  }
  // The split subface goes with the insertion; its origin gives the size.
  const point sizefrom = sorg(s);
  const double splitarea = cascade::trianglearea(sorg(s), sdest(s), sapex(s));
  int n = 0;
  const long sizerefusals = rejfacptcount;
  // A foot's twin across encroaches none of the subfaces there.
  gaprefused = !paired && gapencroachedahead(np, s);
  bool accept = !gaprefused && tryfacpt(np, &start, refusedforsize(b), verlist, &n, nmax, sublists,
                         subceillists, tetlists, ceillists) &&
                infected(s);
  if (accept && haspbc && shellpbcgroup(s) >= 0) {
    accept = insertpbcfacpt(np, &start, chkbadtet, verlist, &n, nmax, sublists, subceillists,
                            tetlists, ceillists) &&
             infected(s);
  }
  if (hairbeyondreach) noteloneworkof(accept, n, tetlists);
  if (accept) {
    bowatinsertsite(np, nullptr, n, sublists, subceillists, tetlists, ceillists, nullptr, nullptr,
                    true, true, chkbadtet);
    setnewpointsize(np, sizefrom, nullptr);
    if (steinerbudget > 0) steinerbudget--;
    if (!ratioallowed.take(splitarea)) subsplits++;
    releasebowatcavity(nullptr, n, sublists, subceillists, tetlists, ceillists);
    return;
  }

  pointdealloc(np);
  releasebowatcavity(nullptr, n, sublists, subceillists, tetlists, ceillists);
  // A refusal for a gap beyond reach is local: the stall windows do not see
  // it, so refinement away from the gap goes on to the bound.
  if (gaprefused) {
    gaprefusals++;
    keepforgap(b);
  } else {
    refusedsplits++;
  }
  std::vector<refusedseg> encroached;
  if (encsegpool->livecount > 0) {
    // The point would encroach on subsegments: they go first, then the
    // subface, if it survived and is not waiting, is judged anew.
    std::vector<refusedseg> waiting = waitingsegs();
    if (nonewaiting) encroached = waiting;
    const long before = pointpool->livecount;
    repairencsegs(true, chkbadtet);
    // None of them split: the next centres they keep out are refused on
    // their facet cavities alone.
    if (pointpool->livecount == before) rememberunsplit(unsplitfacet, waiting);
    if (pointpool->livecount > before && livesubface(s) && samecorners(s, b) &&
        shellqueue(s.sh) == nullptr) {
      checksub4encroach(&s, nullptr, true);
    }
  }
  if (nonewaiting && pointpool->livecount == attempt && livesubface(s) && samecorners(s, b)) {
    rememberrefusal(*this, b, attempt, std::move(encroached), rejfacptcount > sizerefusals);
  }
}

// The subsegments waiting now, with their ends.
std::vector<qembramesh::refusedseg> qembramesh::waitingsegs() {
  std::vector<refusedseg> segs;
  encsegpool->traversalinit();
  while (badface* w = badfacetraverse(encsegpool)) segs.push_back({w->ss.sh, w->forg, w->fdest});
  return segs;
}

// Whether every one of the subsegments is there still, between the same
// ends.
bool qembramesh::segslive(const std::vector<refusedseg>& segs) const {
  for (const refusedseg& g : segs) {
    if (isdeadshell(g.sh)) return false;
    const face f{g.sh, 0};
    if (!((sorg(f) == g.e1 && sdest(f) == g.e2) || (sorg(f) == g.e2 && sdest(f) == g.e1))) {
      return false;
    }
  }
  return true;
}

// A subface refused in this very mesh, with no subsegment waiting then or
// now, is refused again: the attempt is skipped. Without this a protected
// corner lets every bad tetrahedron near it fetch and refuse the same
// subfaces, each time forming their cavities anew.
bool qembramesh::refusedagain(const badface* b) {
  if (encsegpool->livecount > 0) return false;
  auto found = refusedsubs.find(b->ss.sh);
  if (found == refusedsubs.end()) return false;
  const refusedsubface& r = found->second;
  if (r.org != b->forg || r.dest != b->fdest || r.apex != b->fapex) {
    refusedsubs.erase(found);
    return false;
  }
  // Sizes halved since (the volume rounds) may let the centre in: the
  // refusal no longer says what this attempt would give.
  if (r.sizes != sizegeneration) return false;
  if (r.points == pointpool->livecount) return true;
  // The record stays: a refusal after this attempt counts on from it.
  return r.times >= refusalsremembered && !r.segs.empty() &&
         segslive(r.segs);
}

// Whether b's subface was last refused by the size test.
bool qembramesh::refusedforsize(const badface* b) const {
  const auto found = refusedsubs.find(b->ss.sh);
  if (found == refusedsubs.end()) return false;
  const refusedsubface& r = found->second;
  return r.forsize && r.org == b->forg && r.dest == b->fdest && r.apex == b->fapex;
}

// Forms the cavity of p in the facet of s (where p was located) and on both
// sides of it, and tests it: no subsegment encroached, no vertex too near,
// a valid trimmed cavity. The cavity stays formed either way; the caller
// releases it. With sizefirst (the subface was last refused for its size)
// the size test may refuse p on the facet's cavity alone.
bool qembramesh::tryfacpt(point p, face* s, bool sizefirst, list* verlist, int* n, int* nmax,
                          list**& sublists, list**& subceillists, list**& tetlists,
                          list**& ceillists) {
  if (sizefirst && refusedforsizefirst(p, s, verlist, n, *nmax, sublists, subceillists, tetlists,
                                       ceillists)) {
    return false;
  }
  if (refusedforunsplit(p, s, n, *nmax, sublists, subceillists, tetlists, ceillists)) return false;
  formbowatcavity(p, nullptr, s, n, nmax, sublists, subceillists, tetlists, ceillists);
  // Beside a segment beyond reach the refusal is local, as for a gap.
  gaprefused = besideencroached(p, *s, *n, ceillists);
  if (gaprefused) return false;
  if (tallencsegs(p, 2, ceillists)) return false;
  gaprefused = gapbeyondreach(p, *s, *n, ceillists);
  if (gaprefused) return false;
  if (!acceptfacpt(p, subceillists[0], verlist)) return false;
  if (!trimbowatcavity(p, nullptr, *n, sublists, subceillists, tetlists, ceillists, -1.0)) {
    return false;
  }
  for (int i = 0; i < *n; i++) {
    if (swallowsloose(tetlists[i])) return false;
  }
  if (roundsontocorner(p, *n, ceillists)) return false;
  // A facet point has one cavity in the facet; one that would leave an edge
  // of it with no tetrahedron outside the volume cavity is not inserted.
  if (cavityedgesopen(1, subceillists)) return true;
  roundingtrouble = true;
  return false;
}

// The image of p on the partner facet goes in first; then the cavity of p,
// released meanwhile, is formed and trimmed again in the changed mesh.
// False when the image or the new cavity fails; the cavity left formed
// (none: *n = 0) is the caller's to release.
bool qembramesh::insertpbcfacpt(point p, face* s, bool chkbadtet, list* verlist, int* n,
                                int* nmax, list**& sublists, list**& subceillists,
                                list**& tetlists, list**& ceillists) {
  point sym;
  makepoint(&sym);
  face symsh;
  const locateresult where = getsubpbcsympoint(p, s, sym, &symsh);
  if (where == ONVERTEX || where == OUTSIDE || symsh.sh == dummysh) {
    pointdealloc(sym);
    return false;
  }
  releasebowatcavity(nullptr, *n, sublists, subceillists, tetlists, ceillists);
  if (!tryfacpt(sym, &symsh, false, verlist, n, nmax, sublists, subceillists, tetlists,
                ceillists)) {
    pointdealloc(sym);
    releasebowatcavity(nullptr, *n, sublists, subceillists, tetlists, ceillists);
    *n = 0;
    return false;
  }
  setpoint2pbcpt(p, sym);
  setpoint2pbcpt(sym, p);
  setpointtype(sym, FACETPOINT);
  setpoint2sh(sym, encode(symsh.sh, symsh.shver));
  const point sizefrom = sorg(symsh);
  bowatinsertsite(sym, nullptr, *n, sublists, subceillists, tetlists, ceillists, nullptr, nullptr,
                  false, true, chkbadtet);
  setnewpointsize(sym, sizefrom, nullptr);
  if (steinerbudget > 0) steinerbudget--;
  releasebowatcavity(nullptr, *n, sublists, subceillists, tetlists, ceillists);
  // The mesh around p changed: a cavity that no longer trims to a valid
  // one is refused rather than filled.
  formbowatcavity(p, nullptr, s, n, nmax, sublists, subceillists, tetlists, ceillists);
  if (!trimbowatcavity(p, nullptr, *n, sublists, subceillists, tetlists, ceillists, -1.0)) {
    return false;
  }
  for (int i = 0; i < *n; i++) {
    if (swallowsloose(tetlists[i])) return false;
  }
  return true;
}

bool qembramesh::acceptfacpt(point facpt, list* subceillist, list* verlist) {
  // -Y keeps the point off a hull facet (-YY off every facet), where the
  // version lets -Y rule refinement.
  if constexpr (!version::kAcceptIgnoresNoSplitBoundary) {
    if (behavior->nosplitboundary > 1) return false;
    if (behavior->nosplitboundary == 1 && subceillist->len() > 0) {
      // A subface with the outer space on either side lies on the hull.
      face* first = static_cast<face*>((*subceillist)[0]);
      triface t;
      subfacetet(*first, t);
      if (t.tet == dummytet) return false;
      first->shver += (first->shver % 2 == 0) ? 1 : -1;
      subfacetet(*first, t);
      if (t.tet == dummytet) return false;
    }
  }
  collectfacetvertices(subceillist, verlist);
  if (!sizerefuses(facpt, verlist)) return true;
  rejfacptcount++;
  return false;
}

// Marks and appends the ends of the edges bounding a cavity in a facet.
void qembramesh::collectfacetvertices(list* subceillist, list* verlist) {
  for (int i = 0; i < subceillist->len(); i++) {
    const face e = cavitylists::subitem(subceillist, i);
    const point ends[2] = {sorg(e), sdest(e)};
    for (point c : ends) {
      if (pointmarked(c)) continue;
      markpoint(c);
      verlist->append(&c);
    }
  }
}

}  // namespace QEMBRA_NS
