// The stage that takes Steiner points out of the boundary: passes over the
// subfaces (facet points), the subsegments (segment points) and, when
// points were moved into the volume, the points of the volume, each kind
// repeated while a pass removes something.
#include <cstdio>

#include "qembra141/steiner/steiner_local.h"

namespace qembra_141 {

using namespace steiner;

namespace {

// The work lists, the flip queue and the infection pool of the stage.
struct stagework {
  list fronts{(int)sizeof(Q::triface), nullptr};
  list misfronts{(int)sizeof(Q::triface), nullptr};
  list ring{(int)sizeof(Q::face), nullptr};
  list newsegsubs{(int)sizeof(Q::face), nullptr};
  list points{(int)sizeof(Q::point), nullptr};
  list constraints{2 * (int)sizeof(Q::point), nullptr};
  queue flipqueue{(int)sizeof(Q::badface)};
  memorypool viri{(int)sizeof(Q::shellface), 1024, WORD_POINTER, 0};
};

bool outerside(const Q& m, Q::face s) {
  Q::triface t;
  Q::stpivot(s, t);
  return t.tet == m.dummytet;
}

// One pass over the subfaces; -Y once takes only points of hull facets.
void facetpass(Q& m, stagework& w) {
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    Q::face h{sh, 0};
    while (h.shver < 6 && m.pointtype(Q::sapex(h)) != Q::FACET_STEINER) h.shver += 2;
    if (h.shver >= 6) continue;
    if (m.behavior->noboundarysplit == 1) {
      Q::face other = h;
      Q::sesym(other);
      if (!outerside(m, h) && !outerside(m, other)) continue;
    }
    m.suppressfacetpoint(&h, &w.fronts, &w.misfronts, &w.points, &w.constraints, &w.viri,
                         &w.flipqueue);
  }
}

// Whether the segment of a subsegment lies on the hull: the faces around
// its edge, from a subface's side, reach the hull before coming round.
bool onhull(Q& m, const Q::face& seg) {
  Q::face sub = Q::shellword(seg.sh, 0);
  Q::triface t;
  Q::stpivot(sub, t);
  if (t.tet == m.dummytet) {
    Q::sesym(sub);
    Q::stpivot(sub, t);
  }
  if (t.tet == m.dummytet)
    internalerror("Internal error in onhull():  The mesh is not as this step expects it.\n");
  m.findedge(&t, Q::sorg(seg), Q::sdest(seg));
  const Q::point first = Q::apex(t);
  for (long steps = 0;; steps++) {
    if (steps > m.tetpool->livecount)
      internalerror(
          "Internal error in onhull():  A walk in the mesh does not come back to its start.\n");
    if (!m.getnextface(&t, nullptr)) return true;
    if (Q::apex(t) == first) return false;
  }
}

// One pass over the subsegments; -Y once takes only points of segments on
// the hull.
void segmentpass(Q& m, stagework& w) {
  m.subsegpool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subsegpool)) {
    Q::face seg{sh, 0};
    const Q::face next = Q::shellword(sh, 1);
    if (next.sh == m.dummysh) continue;
    // A segment that bounds no facet has no subfaces to suppress its
    // points in: they stay.
    if (Q::shellword(sh, 0).sh == m.dummysh) continue;
    if (next.sh[3] != Q::sdest(seg))
      internalerror("Internal error in segmentpass():  The mesh is not as this step expects it.\n");
    if (m.behavior->noboundarysplit == 1 && !onhull(m, seg)) continue;
    // A listed point the segment runs through (placed on it as the facets
    // were made, a segment corner) is a vertex of the input, not a point
    // the run added.
    const Q::point joint = Q::sdest(seg);
    const int mark = m.pointmark(joint), first = m.input->firstnumber;
    if (m.pointtype(joint) == Q::SEGMENT_CORNER && mark >= first &&
        mark < first + m.input->numberofpoints)
      continue;
    m.suppresssegpoint(&seg, &w.ring, &w.newsegsubs, &w.fronts, &w.misfronts, &w.points,
                       &w.constraints, &w.viri, &w.flipqueue);
  }
}

void volumepass(Q& m, stagework& w) {
  m.pointpool->traversalinit();
  while (Q::point p = m.pointtraverse()) {
    if (m.pointtype(p) != Q::VOLUME_STEINER) continue;
    m.suppressvolpoint(p, &w.fronts, &w.misfronts, &w.points, &w.flipqueue);
  }
}

// Runs passes while the previous one removed a point.
template <class Pass>
void repeatpasses(Q& m, stagework& w, Pass pass) {
  long before;
  do {
    before = m.unusedcount;
    pass(m, w);
  } while (m.unusedcount > before);
}

}  // namespace

void qembramesh::removesteiners() {
  stagework w;
  const long unused = unusedcount;
  relocatedcount = suppressedcount = collapsedcount = unsuppressedcount = 0;
  expcavcount = 0;
  if (!behavior->quiet) std::printf("Removing Steiner points.\n");
  repeatpasses(*this, w, facetpass);
  repeatpasses(*this, w, segmentpass);
  if (relocatedcount > 0) repeatpasses(*this, w, volumepass);
  if (behavior->verbose > 0) {
    std::printf("  %ld points removed from boundary.\n", unusedcount - unused);
    if (relocatedcount > 0) std::printf("  %ld points relocated into volume.\n", relocatedcount);
    if (suppressedcount > 0) {
      std::printf("  %ld relocated points are suppressed.\n", suppressedcount);
    }
    if (collapsedcount > 0) std::printf("  %ld relocated points are collapsed.\n", collapsedcount);
    if (unsuppressedcount > 0) std::printf("  %ld points are unsuppressed.\n", unsuppressedcount);
    if (expcavcount > 0) std::printf("  %ld cavity corrections.\n", expcavcount);
  }
}

}  // namespace qembra_141
