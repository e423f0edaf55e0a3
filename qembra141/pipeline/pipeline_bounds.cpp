// What the improvement left above the bounds: at -V, the tetrahedra still
// above the volume bound and above the radius-edge bound, each count with
// the limit or the rule that kept them, so that no unmet bound is silent.
#include <cmath>
#include <cstdio>
#include <limits>

#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {
namespace pipeline {

namespace {

typedef qembramesh Q;

// The tetrahedra the quality test finds bad for one bound: the volume
// bounds alone (`volume`), or the radius-edge bound alone, and of those
// the ones left beside a segment a hair from a facet and the ones whose
// centre lies outside the mesh. The test reads the switches, so the other
// bound is switched off around the count.
void countover(Q& m, bool volume, long* over, long* outside, long* beside) {
  qembrabehavior* b = m.behavior;
  const double ratio = b->radiusedgebound;
  const int global = b->globalvolume, local = b->regionvolume, bg = b->usebgmesh;
  if (volume) {
    b->radiusedgebound = std::numeric_limits<double>::infinity();
  } else {
    b->globalvolume = b->regionvolume = b->usebgmesh = 0;
  }
  *over = *outside = *beside = 0;
  m.tetpool->traversalinit();
  Q::triface t;
  while ((t.tet = m.tetrahedrontraverse()) != nullptr) {
    t.loc = t.ver = 0;
    // A tetrahedron flat in doubles has no ratio the test can judge, and
    // it is neither queued nor split; its true ratio is beyond any bound.
    Q::tetmeasures measures;
    if (!volume && !m.tetratio(t.tet, &measures)) {
      (*over)++;
      if (!m.besidesegs.empty() && m.leftbeside(t.tet, nullptr)) (*beside)++;
      continue;
    }
    if (!m.checktet4badqual(&t, false)) continue;
    (*over)++;
    double cent[3];
    if (volume || !m.circumsphere(Q::tetcorner(t.tet, 0), Q::tetcorner(t.tet, 1), Q::tetcorner(t.tet, 2),
                                  Q::tetcorner(t.tet, 3), cent, nullptr)) {
      continue;
    }
    if (!m.besidesegs.empty() && m.leftbeside(t.tet, cent)) {
      (*beside)++;
      continue;
    }
    Q::triface start = t;
    if (m.preciselocate(cent, &start, m.tetpool->livecount) == Q::OUTSIDE) (*outside)++;
  }
  b->radiusedgebound = ratio;
  b->globalvolume = global;
  b->regionvolume = local;
  b->usebgmesh = bg;
}

}  // namespace

void reportbounds(qembramesh& m) {
  const qembrabehavior* b = m.behavior;
  if (b->verbose < 1 || !b->quality) return;
  // A limit the user set is named before the rules' own refusals.
  const char* limit =
      m.steinersleft == 0      ? "the Steiner point limit -S is reached"
      : b->noboundarysplit > 0 ? "-Y keeps the boundary unsplit"
      : m.cascadestalled       ? "refinement stalled: subface splits cascade between facets a hair apart"
      : m.segcascadestalled    ? "refinement stalled: segment splits cascade between segments a hair apart"
      : m.badtetsgrew          ? "refinement stalled: its splits made more bad tetrahedra than they mended"
      : m.cavitiesspread       ? "refinement stalled: the cavities of its splits spread over the mesh"
                               : nullptr;
  long over = 0, outside = 0, beside = 0;
  if (b->globalvolume || b->regionvolume) {
    countover(m, true, &over, &outside, &beside);
    if (over > 0 && limit != nullptr) {
      std::printf("  %ld tetrahedra remain above the volume bound (%s).\n", over, limit);
    } else if (over > 0 && m.offfacetkept) {
      std::printf(
          "  %ld tetrahedra remain above the volume bound (their centroids encroach subfaces "
          "whose centres lie off their facets).\n",
          over);
    } else if (over > 0) {
      std::printf("  %ld tetrahedra remain above the volume bound.\n", over);
    }
  }
  if (b->radiusedgebound <= 0.0) return;
  countover(m, false, &over, &outside, &beside);
  if (over > 0 && (limit != nullptr || !b->plcinput)) {
    std::printf("  %ld tetrahedra remain above the radius-edge bound (%s).\n", over,
                limit != nullptr ? limit : "centres outside the hull");
    return;
  }
  // With facets two rules keep a bad tetrahedron: its centre lies outside
  // the mesh, or a point there (or on the boundary it encroaches) comes
  // nearer a vertex than that vertex's size allows.
  if (over - outside - beside > 0) {
    std::printf("  %ld tetrahedra remain above the radius-edge bound (protected vertices).\n",
                over - outside - beside);
  }
  if (beside > 0) {
    std::printf(
        "  %ld tetrahedra remain above the radius-edge bound (beside a segment a hair from a "
        "facet).\n",
        beside);
  }
  if (outside > 0) {
    std::printf("  %ld tetrahedra remain above the radius-edge bound (centres outside the mesh).\n",
                outside);
  }
}

}  // namespace pipeline
}  // namespace qembra_141
