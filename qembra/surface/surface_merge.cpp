// Merging coplanar facets: a segment between exactly two subfaces of
// different, coplanar facets with equal markers is removed, and the
// merged facets become one Delaunay triangulation across it.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/geometry/geometry_vec.h"

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// s and n share the edge s's version names (n turned to it). The
// coplanarity test scales the orientation by the mean edge length, which a
// needle (one edge next to nothing) passes at any angle; so the angle
// between the two subfaces must be flat within the facet tolerance too.
bool qembramesh::mergeable(const face& s, const face& n) const {
  if (shellmark(s) == shellmark(n)) return false;
  const point a = sorg(s), b = sdest(s), c = sapex(s), d = sapex(n);
  const double o = orient3d(a, b, c, d);
  if (o != 0.0 && !iscoplanar(a, b, c, d, o, behavior->coplanartolerance)) return false;
  if (o != 0.0 && vec::foldsine(a, b, c, d, o) > 100.0 * behavior->coplanartolerance) return false;
  const int* markers = input->facetmarkerlist;
  return markers == nullptr || markers[shellmark(s) - 1] == markers[shellmark(n) - 1];
}

void qembramesh::mergefacets(queue* flipqueue) {
  if (behavior->verbose > 0) std::printf("  Merging coplanar facets.\n");
  // Subsegments ending at each point, by point index.
  int top = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) top = pointmark(p) > top ? pointmark(p) : top;
  std::vector<int> ends((size_t)top + 1, 0);
  auto endcount = [&](point p) -> int& { return ends[pointmark(p)]; };
  subsegpool->traversalinit();
  while (shellface seg = shellfacetraverse(subsegpool)) {
    endcount(seg[3])++;
    endcount(seg[4])++;
  }

  subsegpool->traversalinit();
  while (shellface segsh = shellfacetraverse(subsegpool)) {
    const point a = segsh[3], b = segsh[4];
    face s = shellword(segsh, 0), n, after;
    if (s.sh == dummysh) continue;
    findedge(&s, a, b);
    sneighbor(s, n);
    if (n.sh == dummysh || n.sh == s.sh) continue;
    sneighbor(n, after);
    if (after.sh != s.sh) continue;
    findedge(&n, b, a);
    if (!mergeable(s, n)) continue;
    if (behavior->verbose > 1) {
      std::printf("  Removing segment (%d, %d).\n", pointmark(a), pointmark(b));
    }
    ssegdissolve(s);
    ssegdissolve(n);
    unchainsubseg(segsh);
    shellfacedealloc(subsegpool, segsh);
    for (point p : {a, b}) {
      if (--endcount(p) == 0) setpointtype(p, FACETPOINT);
    }
    enqueueflipedge(s, flipqueue);
  }
  if (!flipqueue->empty()) flipsub(flipqueue);
}

}  // namespace QEMBRA_NS
