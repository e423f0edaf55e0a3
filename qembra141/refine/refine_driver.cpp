// The quality refinement stage: marks and sizes first, then the repair of
// encroached subsegments, of encroached subfaces and, when a ratio or a
// volume is asked for, of bad tetrahedra, each in pools of its own.
#include <cstdio>

#include "qembra141/refine/refine_pools.h"

namespace qembra_141 {

void qembramesh::enforcequality() {
  const qembrabehavior* b = behavior;
  if (!b->quiet) std::printf("Adding Steiner points to enforce quality.\n");
  if (b->cdtenforcement) {
    r2count = 0;
    r3count = 0;
  }
  // A given mesh has had no segment recovery to mark its acute corners.
  if (b->reconstruct) markacutevertices(89.0);
  // Without a background mesh the sizes are the local feature sizes; with
  // one the size map has set them already.
  hullgaps.clear();
  hullgapfaces = 0.0;
  hullgaprims = 0.0;
  innerfacets.clear();
  besidesegs.clear();
  gatherinnerfacets();
  if (!b->usebgmesh) {
    calclocalfeaturesizes();
    collecthullgaps();
    caphullgapsizes();
  }
  marksharpsubsegs(89.0);
  markskinnysubfaces(19.0);

  stagepools pools(*this);
  collectloosesegs();
  // A uniform volume bound's budget stops the cascade beside a segment a
  // hair from a facet, and a mesh read back holds its segments as pieces.
  if (!b->globalvolume && !b->reconstruct) collectbesidesegs();
  startcascadewatch();
  long total = 0;

  pools.makesegs();
  long before = pointpool->livecount;
  tallencsegs(nullptr, 0, nullptr);
  if (b->verbose && badsegpool->livecount > 0) std::printf("  Splitting encroached subsegments.\n");
  repairencsegs(false, false);
  if (b->verbose) std::printf("  %ld split points.\n", pointpool->livecount - before);
  total += pointpool->livecount - before;

  pools.makesubs();
  before = pointpool->livecount;
  tallencsubs(nullptr, 0, nullptr);
  if (b->verbose && badsubpool->livecount > 0) std::printf("  Splitting encroached subfaces.\n");
  repairencsubs(false);
  if (b->verbose) std::printf("  %ld split points.\n", pointpool->livecount - before);
  total += pointpool->livecount - before;

  if (b->radiusedgebound > 0.0 || b->globalvolume || b->regionvolume) {
    pools.maketets();
    before = pointpool->livecount;
    tallbadtetrahedrons();
    if (b->verbose && badtetpool->livecount > 0) std::printf("  Splitting bad tetrahedra.\n");
    starttetwatch();
    repairbadtets();
    stoptetwatch();
    if (b->verbose) std::printf("  %ld refinement points.\n", pointpool->livecount - before);
    total += pointpool->livecount - before;
    pools.freetets();
  }
  if (b->verbose) std::printf("  Totally added %ld points.\n", total);
}

}  // namespace qembra_141
