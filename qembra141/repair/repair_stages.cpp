// The two stages: repairmesh() after the boundary is recovered (flat and
// ill tetrahedra) and smoothmesh() after quality refinement (slivers). Each
// queues what it finds into its own pool and visits the entries in pool
// order, round after round, while each round leaves fewer entries.
#include <cmath>
#include <cstdio>

#include "qembra/optimise/optimise_keptrecords.h"
#include "qembra141/refine/refine_repair.h"
#include "qembra141/repair/repair_pool.h"

namespace qembra_141 {
namespace repairing {
namespace {

// The stage's pool in the bad-tetrahedron slot for the stage's length; the
// slot's earlier content comes back afterwards, also after a throw.
struct stagepool {
  explicit stagepool(Q& mesh) : m(mesh), saved(mesh.badtetpool) {
    m.badtetpool = new Q::memorypool((int)sizeof(Q::badface), 8188, WORD_POINTER, 8);
  }
  ~stagepool() {
    delete m.badtetpool;
    m.badtetpool = saved;
  }
  stagepool(const stagepool&) = delete;
  stagepool& operator=(const stagepool&) = delete;
  Q& m;
  Q::memorypool* saved;
};

enum phase { REPAIR, RECONSTRUCT, RECONSTRUCT_OR_SPLIT };

// The rounds an entry may be kept in: each round of the splits' phase
// tries every entry's split, and on a wedge 1e-7 thick eight rounds of
// them take tens of seconds where four take one.
const int keptrounds = 4;

bool stale(const Q::badface* b) {
  const Q::triface& t = b->tt;
  return t.tet[4] == nullptr || Q::org(t) != b->forg || Q::dest(t) != b->fdest ||
         Q::apex(t) != b->fapex || Q::oppo(t) != b->foppo;
}

// What one attempt did to its entry's tetrahedron.
enum outcome { KEPT, RECONNECTED, SPLIT };

outcome tryremoval(Q& m, Q::badface* b, phase ph) {
  if (ph == REPAIR) return m.removetetbyrecon(b, true) ? RECONNECTED : KEPT;
  if (m.removetetbyrecon(b, false)) return RECONNECTED;
  return ph == RECONSTRUCT_OR_SPLIT && m.removetetbysplit(b) ? SPLIT : KEPT;
}

// Rounds over the pool: each round visits the entries it starts with once,
// and the next round runs only when this one left fewer entries; an entry
// kept round after round is given up after a few (optimise_keptrecords.h),
// else a round that removes one of tens of thousands begins another. A split
// may queue the slivers it makes, so removing entries is what counts, and
// every split is paid from the stage's budget (the points it started with,
// and -S), so that the stage always ends.
void removalrounds(Q& m, phase ph) {
  Q::memorypool* pool = m.badtetpool;
  long splits = m.pointpool->livecount;
  long queued = pool->livecount + 1;
  keptrecords kept(keptrounds);
  while (pool->livecount > 0 && pool->livecount < queued) {
    queued = pool->livecount;
    long visits = queued;
    pool->traversalinit();
    for (Q::badface* b = m.badfacetraverse(pool); b != nullptr && visits > 0; b = m.badfacetraverse(pool)) {
      visits--;
      if (stale(b)) {
        kept.forget(b);
        m.badfacedealloc(pool, b);
        continue;
      }
      if (m.behavior->verbose > 1) {
        std::printf("    Repair tet (%d, %d, %d, %d).\n", m.pointmark(b->forg), m.pointmark(b->fdest),
                    m.pointmark(b->fapex), m.pointmark(b->foppo));
      }
      // With the budget spent, slivers are still reconnected.
      const bool spent = splits == 0 || m.steinersleft == 0;
      const outcome o = tryremoval(m, b, ph == RECONSTRUCT_OR_SPLIT && spent ? RECONSTRUCT : ph);
      if (o == SPLIT) {
        splits--;
        repair::spend(m);
      }
      if (o != KEPT || kept.giveup(b)) {
        kept.forget(b);
        m.badfacedealloc(pool, b);
      }
    }
  }
}

void printremoved(const Q& m) {
  if (m.strippedtetcount > 0) std::printf("  %ld tets are stripped off.\n", m.strippedtetcount);
  if (m.flippedtetcount > 0) std::printf("  %ld tets are flipped away.\n", m.flippedtetcount);
}

}  // namespace
}  // namespace repairing

void qembramesh::repairmesh() {
  if (!behavior->quiet) std::printf("Repairing mesh.\n");
  repairing::stagepool pool(*this);
  strippedtetcount = flippedtetcount = 0;
  tallslivers(true);
  repairing::removalrounds(*this, repairing::REPAIR);
  if (behavior->verbose > 0) {
    repairing::printremoved(*this);
    if (badtetpool->livecount > 0) std::printf("  %ld tets are unremoveable.\n", badtetpool->livecount);
  }
}

void qembramesh::smoothmesh() {
  if (!behavior->quiet) std::printf("Smoothing mesh.\n");
  repairing::stagepool pool(*this);
  strippedtetcount = flippedtetcount = 0;
  smoothcdtsegpt = smoothsegpt = smoothsubpt = smoothvolpt = 0;
  unsmoothcdtsegpt = unsmoothsegpt = unsmoothsubpt = unsmoothvolpt = 0;
  maxdihedcos = std::cos(behavior->sliverangle / 180.0 * M_PI);
  mindihedcos = 1.0;
  tallslivers(false);
  repairing::removalrounds(*this, repairing::RECONSTRUCT);
  // After a stalled refinement the slivers crowd at the features finer
  // than the spacing rules allow, where splitting them only repeats what
  // refinement gave up on: the cavities of their points take most of the
  // thin solid (a T-section 1e-6 thick, a million tetrahedra: sixteen
  // seconds for a few hundred slivers fewer).
  if (!(cascadestalled || segcascadestalled || badtetsgrew || cavitiesspread)) {
    repairing::removalrounds(*this, repairing::RECONSTRUCT_OR_SPLIT);
  }
  if (behavior->verbose > 0) {
    repairing::printremoved(*this);
    const long points = smoothcdtsegpt + smoothsegpt + smoothsubpt + smoothvolpt;
    if (points > 0) std::printf("  %ld smooth points.\n", points);
    if (badtetpool->livecount > 0) std::printf("  %ld remaining tets.\n", badtetpool->livecount);
  }
}

}  // namespace qembra_141
