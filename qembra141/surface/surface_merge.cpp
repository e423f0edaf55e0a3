// Merging coplanar facets: a segment between exactly two subfaces of two
// different facets that lie in one plane and have equal markers is
// removed, and edge flips make the merged facets Delaunay across it.
#include "qembra141/qembramesh.h"
#include "qembra141/surface/surface_shell.h"
#include "qembra/geometry/geometry_vec.h"

#include <cstdio>
#include <vector>

namespace qembra_141 {

using namespace surface;

namespace {

// The facets of p and n (turned to the segment's edge) may become one. The
// coplanarity test scales the orientation by the mean edge length, which a
// needle (one edge next to nothing) passes at any angle; so the angle
// between the two subfaces must be flat within the facet tolerance too.
// The bound is the tolerance itself: a merged facet is recovered as if
// flat, and a fold of 1e-7 along a long fan of triangles leaves it far off
// one plane next to the short edges that recovery splits it into (its own
// edges then cross it, and its cavities cannot be carved).
bool mergeable(const Q& m, const Q::face& p, const Q::face& n) {
  const int fp = m.shellmark(p.sh), fn = m.shellmark(n.sh);
  if (fp == fn) return false;
  if (m.haspbc && (m.shellpbcgroup(p.sh) >= 0 || m.shellpbcgroup(n.sh) >= 0)) return false;
  const Q::point o = Q::sorg(p), d = Q::sdest(p);
  const double v = orient3d(o, d, Q::sapex(p), Q::sapex(n));
  if (v != 0.0 && !m.iscoplanar(o, d, Q::sapex(p), Q::sapex(n), v, m.behavior->coplanartol)) return false;
  if (v != 0.0 && vec::foldsine(o, d, Q::sapex(p), Q::sapex(n), v) > m.behavior->coplanartol) {
    return false;
  }
  const int* markers = m.input->facetmarkerlist;
  return markers == nullptr || markers[fp - 1] == markers[fn - 1];
}

}  // namespace

void qembramesh::mergefacets(queue* flipqueue) {
  if (behavior->verbose > 0) std::printf("  Merging coplanar facets.\n");
  // Live subsegments ending at each point, by point number.
  const int base = input->firstnumber;
  int top = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) top = pointmark(p) - base > top ? pointmark(p) - base : top;
  std::vector<int> ends((size_t)top + 2, 0);
  auto count = [&](point p) -> int& { return ends[(size_t)(pointmark(p) - base)]; };
  subsegpool->traversalinit();
  while (shellface s = shellfacetraverse(subsegpool)) {
    count(s[3])++;
    count(s[4])++;
  }

  subsegpool->traversalinit();
  while (shellface segsh = shellfacetraverse(subsegpool)) {
    const point o = segsh[3], d = segsh[4];
    face p = shellword(segsh, 0), n, nn;
    if (p.sh == dummysh) continue;
    findedge(&p, o, d);
    spivot(p, n);
    if (n.sh == dummysh || n.sh == p.sh) continue;
    findedge(&n, o, d);
    spivot(n, nn);
    if (nn.sh != p.sh) continue;
    if (!mergeable(*this, p, n)) continue;
    if (behavior->verbose > 1) std::printf("  Removing segment (%d, %d).\n", pointmark(o), pointmark(d));
    // Their ring links already make p and n plain neighbours.
    ssdissolve(*this, p);
    ssdissolve(*this, n);
    shellfacedealloc(subsegpool, segsh);
    for (point e : {o, d}) {
      if (--count(e) == 0) setpointtype(e, FACET_VERTEX);
    }
    enqueueflipedge(p, flipqueue);
  }
  if (!flipqueue->empty()) flipsub(flipqueue);
}

}  // namespace qembra_141
