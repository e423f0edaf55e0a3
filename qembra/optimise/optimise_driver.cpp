// The optimisation driver: bad tetrahedra queued as sliver records (ill
// ones in repair mode, ones with a too large dihedral angle in
// optimisation mode) and removed one by one until a full walk over the
// queue removes none.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "qembra/geometry/geometry.h"
#include "qembra/optimise/optimise_keptrecords.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
const double kpi = 3.14159265358979323846;

// The sliver pool lives for one run of the driver in the mesh's
// bad-tetrahedron slot; it is freed and the slot cleared on every way out.
struct sliverpool {
  qembramesh& m;
  std::unique_ptr<qembramesh::memorypool> pool;
  explicit sliverpool(qembramesh& mesh)
      : m(mesh),
        pool(new qembramesh::memorypool((int)sizeof(qembramesh::badface), 8188, WORD_POINTER,
                                        0)) {
    m.badtetpool = pool.get();
  }
  ~sliverpool() { m.badtetpool = nullptr; }
};
}  // namespace

// Flips that each remove a bad tetrahedron can make it again where the
// points are cospherical or coplanar: two records then undo each other's
// flips walk after walk and the phase never ends. A phase that ends makes
// far fewer removals than this many per tetrahedron it began with.
namespace {
const long removalspertet = 8;
const long removalfloor = 16384;
// The walks a record may be kept in: the slivers of a sharp-cornered part
// are removed by as many as eight walks.
const int keptwalks = 8;
}  // namespace

void qembramesh::removalphase(bool optflag) {
  badface* stop = nullptr;
  const long budget = std::max(removalspertet * tetpool->livecount, removalfloor);
  long made = 0;
  keptrecords kept(keptwalks);
  while (badtetpool->livecount > 0) {
    const long waiting = badtetpool->livecount;
    long removed = 0;
    badtetpool->traversalinit();
    while (badface* b = badfacetraverse(badtetpool)) {
      if (!slivercurrent(b)) {
        if (b == stop) stop = nullptr;
        kept.forget(b);
        badfacedealloc(badtetpool, b);
        continue;
      }
      if (behavior->verbose > 1) {
        std::printf("    Repair tet (%d, %d, %d, %d) %g (degree).\n", pointmark(b->forg),
                    pointmark(b->fdest), pointmark(b->fapex), pointmark(b->foppo),
                    std::acos(b->key) * 180.0 / kpi);
      }
      if (removeedge(b, optflag)) {
        kept.forget(b);
        badfacedealloc(badtetpool, b);
        stop = nullptr;
        removed++;
        // The records a flip queues join the walk that is under way.
        if (++made > budget) {
          if (behavior->verbose > 0) {
            std::printf("  %ld bad tetrahedra are kept: their flips undid each other.\n",
                        badtetpool->livecount);
          }
          return;
        }
      } else if (kept.giveup(b)) {
        if (b == stop) stop = nullptr;
        kept.forget(b);
        badfacedealloc(badtetpool, b);
      } else if (stop == nullptr) {
        stop = b;
      } else if (b == stop) {
        return;
      }
    }
    if (walkhardlyhelped(waiting, removed)) return;
  }
}

// After a stalled refinement nearly every tetrahedron at the features
// finer than the spacing rules is bad, and few of them can be flipped
// away: each walk over the queue then costs as much as the first while a
// flip here and there lets it go on for a hundred walks or more. The
// tetrahedra refinement left across small input angles are as flat and
// as many. There a walk that removes fewer than one in a hundred of the
// records it found ends the phase; otherwise the walks go on until one
// removes none. After a stall the walks that follow one removing fewer
// than one in ten add a few in a hundred each: beside a segment 1e-5
// above a facet five walks over a million records, each as long as the
// quality refinement's first half. The slivers left in the gap between a
// box and one nested a hair inside it, whose walls' edges keep their
// pieces (hullrimskept()), are as many: 1e-4 apart 400,000 records, of
// which the second walk removed one in a hundred and six more walks some
// thousand, 12 of a run's 20 s.
bool qembramesh::walkhardlyhelped(long waiting, long removed) const {
  const long removalratio = 100;
  const long stalledratio = 10;
  if (refinestalled) return removed * stalledratio < waiting;
  return (smallangleskept || hullrimskept()) && removed * removalratio < waiting;
}

double qembramesh::sliverboundangle(double maxdihedral) {
  const double sum = maxdihedral + 5.0;
  if (sum >= 170.0 || std::isnan(sum)) return sum * kpi / 180.0;
  return 2.96705972839036;
}

namespace {
void printflips(const long* optcount) {
  const long edges = optcount[3] + optcount[4] + optcount[5] + optcount[6] + optcount[9];
  if (optcount[1] > 0) std::printf("  %ld faces are flipped.\n", optcount[1]);
  if (edges > 0) std::printf("  %ld edges are flipped.\n", edges);
}
}  // namespace

// The slivers from `from` on in the candidates that still stand above the
// bound, each tetrahedron counted once.
long qembramesh::sliversabove(const list& candidates, int from, double bound) {
  long left = 0;
  for (int i = from; i < candidates.len(); i++) {
    badface* c = static_cast<badface*>(candidates[i]);
    if (!slivercurrent(c) || infected(c->tt)) continue;
    double angle = facedihedral(c->forg, c->fdest, c->fapex, c->foppo);
    if (angle > kpi) angle = 2.0 * kpi - angle;
    if (!(angle > bound)) continue;
    infect(c->tt);
    left++;
  }
  for (int i = from; i < candidates.len(); i++) {
    badface* c = static_cast<badface*>(candidates[i]);
    if (slivercurrent(c)) uninfect(c->tt);
  }
  return left;
}

namespace {
// The star tetrahedra the smoothing of the sliver passes may measure, per
// sliver they start with (at least `smoothfloor` slivers' worth). A
// sliver of a graded mesh takes a few hundred, once per pass; in a fan of
// needle triangles nearly every tetrahedron is a sliver whose smoothing
// measures stars of hundreds, pass after pass, and a few of them
// succeed.
const long smoothpersliver = 4096;
const long smoothfloor = 256;
}  // namespace

// Copies of the records left are examined pass by pass: flipped, else
// smoothed where a corner is a free Steiner point, else split. The copies
// of earlier passes are examined again while their tetrahedra stand. Once
// the smoothing has spent its budget the passes end with the slivers they
// have, counted at -V.
void qembramesh::sliverpasses() {
  list candidates((int)sizeof(badface), nullptr, 256, 128);
  // Work space of smoothing and splitting: stars and cavities, and the
  // boundary faces of a cavity.
  list tetlist((int)sizeof(triface), nullptr, 256, 128);
  list ceillist((int)sizeof(triface), nullptr, 256, 128);
  const long livepoints = pointpool->livecount;
  smoothsegpoints = smoothvolpoints = 0;
  for (int i : {1, 3, 4, 5, 6, 9}) optcount[i] = 0;
  const double bound = sliverboundangle(behavior->maxdihedral);
  const long budget =
      smoothpersliver * (badtetpool->livecount > smoothfloor ? badtetpool->livecount : smoothfloor);
  smoothwork = 0;
  int passes = 0, spentat = -1;
  do {
    badtetpool->traversalinit();
    while (badface* b = badfacetraverse(badtetpool)) {
      candidates.append(b);
      badfacedealloc(badtetpool, b);
    }
    for (int i = 0; i < candidates.len() && spentat < 0; i++) {
      if (smoothwork > budget) {
        spentat = i;
        break;
      }
      badface* c = static_cast<badface*>(candidates[i]);
      if (!slivercurrent(c) || spansgap(c->tt.tet)) continue;
      double angle = facedihedral(c->forg, c->fdest, c->fapex, c->foppo);
      if (angle > kpi) angle = 2.0 * kpi - angle;
      if (!(angle > bound)) continue;
      c->key = std::cos(angle);
      if (behavior->verbose > 1) {
        std::printf("    Get sliver (%d, %d, %d, %d) %g (degree).\n", pointmark(c->forg),
                    pointmark(c->fdest), pointmark(c->fapex), pointmark(c->foppo),
                    angle * 180.0 / kpi);
      }
      if (!removeedge(c, true) && !smoothsliver(c, &tetlist)) splitsliver(c, &tetlist, &ceillist);
    }
    passes++;
  } while (spentat < 0 && badtetpool->livecount > 0 && passes < behavior->optimizepasses);
  if (behavior->verbose > 0) {
    std::printf("  %d passes.\n", passes);
    if (spentat >= 0) {
      // The records queued by the last splits were never taken up.
      badtetpool->traversalinit();
      while (badface* b = badfacetraverse(badtetpool)) candidates.append(b);
      std::printf("  %ld slivers are left: their smoothing spent its budget.\n",
                  sliversabove(candidates, spentat, bound));
    }
    const long inserted = pointpool->livecount - livepoints;
    if (inserted > 0) {
      std::printf("  %ld points are inserted (%ld on segment).\n", inserted, smoothsegpoints);
    }
    printflips(optcount);
  }
}

void qembramesh::optimizemesh(bool optflag) {
  if (!behavior->quiet) std::printf(optflag ? "Optimizing mesh.\n" : "Repairing mesh.\n");
  optimizationrun(optflag);
}

// Points added once the optimisation is done (the splits that enforce a
// volume bound) leave new slivers, among them flat ones on the boundary
// that only a peel or a flip removes: the optimisation runs once more.
void qembramesh::optimizeagain() {
  if (behavior->verbose > 0) {
    std::printf("  Optimizing the tetrahedra added for the volume bound.\n");
  }
  optimizationrun(true);
}

// Four corners in one plane up to the rounding of their coordinates (a
// turned facet's corners, or the ends of two parallel edges of facets a
// hair apart) can make a tetrahedron that the exact predicates find of
// positive volume and double arithmetic of none, or of a negative one:
// every step took it as sound, and in the output its radius-edge ratio
// and normals are without bound, or it reads as turned over. Once every
// point is in place such tetrahedra go by flips at their diagonals that
// make no such one; a mesh without them is left as it is.
void qembramesh::removeunsoundtets() {
  sliverpool slivers(*this);
  std::vector<foundtet> found;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    const double* const p[4] = {tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2),
                                tetcorner(rec, 3)};
    if (!unsoundindouble(p[0], p[1], p[2], p[3])) continue;
    found.push_back({rec, {tetcorner(rec, 0), tetcorner(rec, 1), tetcorner(rec, 2),
                           tetcorner(rec, 3)}});
    repairsunsound = true;
    triface t{rec, 0, 0};
    queuealledges(&t, p);
  }
  if (found.empty()) return;
  // The flips keep a segment inside the volume by its table, which only
  // refinement fills: without it a run with no refinement flipped such a
  // segment's edge away.
  const bool filled = !loosesegs.empty();
  if (!filled) collectloosesegs();
  for (int i : {0, 1, 3, 4, 5, 6, 9}) optcount[i] = 0;
  removalphase(false);
  repairsunsound = false;
  if (!filled) loosesegs.clear();
  if (behavior->verbose > 0) {
    if (optcount[0] > 0) std::printf("  %ld flat tets are peeled off.\n", optcount[0]);
    printflips(optcount);
  }
  tellunsoundleft(found);
}

long qembramesh::tellunsoundleft(const std::vector<foundtet>& found) const {
  long left = 0;
  for (const foundtet& f : found) {
    if (f.tet[4] == nullptr) continue;
    bool same = true;
    for (int i = 0; i < 4; i++) same = same && tetcorner(f.tet, i) == f.p[i];
    if (!same) continue;
    left++;
    if (behavior->verbose > 0) {
      std::printf("  Tetrahedron (%d, %d, %d, %d) is left flat or turned over in double "
                  "arithmetic: no flip removes it.\n",
                  pointmark(f.p[0]), pointmark(f.p[1]), pointmark(f.p[2]), pointmark(f.p[3]));
    }
  }
  if (left > 0 && behavior->verbose > 0) {
    std::printf("  %ld tetrahedra are left flat or turned over in double arithmetic.\n", left);
  }
  return left;
}

void qembramesh::optimizationrun(bool optflag) {
  sliverpool slivers(*this);
  // Refinement that met its radius-edge bound keeps it met: slivers are
  // removed only by flips and moves that make no tetrahedron above it.
  keepsratiobound = optflag && behavior->quality && behavior->radiusedgebound > 0.0 &&
                    countoverbounds(false) == 0;
  if (optflag) {
    cosmaxdihed = std::cos(behavior->maxdihedral * kpi / 180.0);
    cosmindihed = std::cos(behavior->mindihedral * kpi / 180.0);
  }
  tallslivers(optflag);
  for (int i : {0, 1, 3, 4, 5, 6, 9}) optcount[i] = 0;
  removalphase(optflag);
  if (behavior->verbose > 0) {
    if (optcount[0] > 0) std::printf("  %ld tets are peeled off.\n", optcount[0]);
    printflips(optcount);
  }
  // After a stalled refinement the slivers crowd at features finer than
  // the spacing rules allow, where splitting and smoothing them only
  // repeats what refinement gave up on.
  if (optflag && behavior->optimizelevel > 2 && badtetpool->livecount > 0 && !refinestalled) {
    sliverpasses();
  }
  keepsratiobound = false;
}

}  // namespace QEMBRA_NS
