// The facet and segment phases of the Steiner point removal: which points
// inside facets and segments go (on the outer boundary only with a single
// -Y; by size or marker when coarsening), and one pass of removals each.
#include <cmath>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"
#include "qembra/steiner/steiner_remove.h"

namespace QEMBRA_NS {

namespace {
double distance(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}
}  // namespace

bool qembramesh::removefacetpoints(bool coarsen, removallists& w) {
  bool removed = false;
  for (shellface sh : liverecords(subfacepool, false)) {
    if (isdeadshell(sh)) continue;
    face s = {sh, 0};
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      const point p = sapex(s);
      if (pointtype(p) != FACETPOINT || !facetpointgoes(coarsen, s, p, w)) continue;
      // Tried or not, this subface may be gone now: on to the next one.
      removed |= suppressfacetpoint(&s, &w.fronts, &w.misfronts, &w.vertices, &w.edges,
                                    &w.triangulation, &w.flips, coarsen, false);
      break;
    }
  }
  return removed;
}

bool qembramesh::facetpointgoes(bool coarsen, const face& s, point p, removallists& w) {
  if (coarsen) {
    if (behavior->nosplitboundary > 0) return false;
    if (behavior->sizemap == 0) return !protectedpoint(p);
    // The point goes where its size exceeds the mean distance to the
    // vertices of its polygon.
    w.subs.append(&s);
    formstarpolygon(p, &w.subs, &w.vertices);
    double sum = 0.0;
    for (int i = 0; i < w.vertices.len(); i++) {
      sum += distance(p, *static_cast<point*>(w.vertices[i]));
    }
    const double mean = sum / w.vertices.len();
    w.subs.clear();
    w.vertices.clear();
    return pointsize(p) > mean;
  }
  if (inputpoint(p)) return false;
  if (behavior->nosplitboundary > 1) return true;
  triface t0, t1;
  face side = s;
  side.shver = 0;
  subfacetet(side, t0);
  side.shver = 1;
  subfacetet(side, t1);
  return t0.tet == dummytet || t1.tet == dummytet;
}

bool qembramesh::removesegmentpoints(bool coarsen, removallists& w) {
  bool removed = false;
  for (shellface sh : liverecords(subsegpool, false)) {
    face seg = {sh, 0};
    // Each joint of two subsegments is tried from one of them, with the
    // handle's destination at the joint: from the one that ends there,
    // or, when both end or both start there, from the lower address.
    for (seg.shver = 0; seg.shver < 2 && !isdeadshell(sh); seg.shver++) {
      const point v = sdest(seg);
      const shellface n = shellword(sh, seg.shver == 0 ? 1 : 2).sh;
      if (n == dummysh) continue;
      const bool nstarts = n[3] == v;
      const bool owner = seg.shver == 0 ? (nstarts || sh < n) : (nstarts && sh < n);
      if (!owner || !segmentpointgoes(coarsen, seg, v)) continue;
      removed |= suppresssegpoint(&seg, &w.subs, &w.segsubs, &w.fronts, &w.misfronts,
                                  &w.vertices, &w.edges, &w.triangulation, &w.flips, coarsen,
                                  false);
      break;
    }
  }
  return removed;
}

bool qembramesh::segmentpointgoes(bool coarsen, const face& seg, point v) {
  if (coarsen) {
    if (behavior->nosplitboundary > 0) return false;
    if (behavior->sizemap == 0) return !protectedpoint(v);
    const face n = shellword(seg.sh, seg.shver == 0 ? 1 : 2);
    const double half = 0.5 * (distance(seg.sh[3], seg.sh[4]) + distance(n.sh[3], n.sh[4]));
    return pointsize(v) > half;
  }
  if (inputpoint(v)) return false;
  if (behavior->nosplitboundary > 1) return true;
  return segmentonhull(seg);
}

// Whether the tetrahedra around the subsegment's edge reach the outer
// tetrahedron (a segment of the outer boundary) or close around it.
bool qembramesh::segmentonhull(const face& seg) {
  if (shellword(seg.sh, 0).sh == dummysh) return false;
  face s = seg;
  triface t;
  sstpivot(&s, &t);
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", t.tet != dummytet);
  const point a = sorg(seg), b = sdest(seg);
  const tetrahedron first = t.tet;
  int entered = -1;  // the face of the current tetrahedron we came through
  long steps = 0;
  for (;;) {
    // Leave through the face at the edge that we did not come in by.
    int leave = -1;
    for (int loc = 0; loc < 4 && leave < 0; loc++) {
      const point o = tetcorner(t.tet, loc2oppo[loc]);
      if (o != a && o != b && loc != entered) leave = loc;
    }
    triface here = {t.tet, leave, 0}, n;
    tetneighbor(here, n);
    if (n.tet == dummytet) return true;
    if (n.tet == first) return false;
    t = n;
    entered = n.loc;
    walkguard(steps, tetpool->livecount + 1, "segmentonhull");
  }
}

}  // namespace QEMBRA_NS
