// Volume points beside loose subsegments whose split budget is spent: the
// point's cavity gives up the tetrahedron behind such an edge, as the
// point sees it, so that the edge stays, instead of the point being
// refused for a split that can no longer come.
#include <vector>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// Whether q lies strictly inside the wedge of the tetrahedron a, b, c, d
// around its edge a-b (between the half-planes through c and through d).
bool inwedge(const double* a, const double* b, const double* c, const double* d,
             const double* q) {
  const double oc = orient3d(a, b, c, d), od = orient3d(a, b, d, c);
  const double qc = orient3d(a, b, c, q), qd = orient3d(a, b, d, q);
  return ((oc > 0.0 && qc > 0.0) || (oc < 0.0 && qc < 0.0)) &&
         ((od > 0.0 && qd > 0.0) || (od < 0.0 && qd < 0.0));
}

}  // namespace

// Segments a hair apart spend their budget long before the tetrahedra
// round them meet the bounds, and then nearly every centre nearby has a
// cavity that holds the whole ring round one of their edges: refusing
// them all leaves the mesh round the segments as the segment splits made
// it, and every refusal costs a cavity of thousands of needles. A loose
// subsegment with budget left is queued and the point refused, as before.
bool qembramesh::keepsspentloose(point p, const triface& start, list* tetlist, list* ceillist) {
  // Taking tetrahedra out of a cavity never gives it a whole ring it did
  // not hold: one look at the cavity finds every edge to keep.
  bool cut = false;
  for (int i = 0; i < tetlist->len(); i++) {
    triface h = *static_cast<triface*>((*tetlist)[i]);
    if (!infected(h)) continue;
    for (h.loc = 0; h.loc < 4; h.loc++) {
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        face g = swallowedlooseat(h);
        if (g.sh == dummysh) continue;
        if (!segmentspent(g)) {
          if (shellqueue(g.sh) == nullptr) queueencseg(&g, sorg(g), sdest(g));
          return false;
        }
        if (!cutbehindedge(p, h, start)) return false;
        cut = true;
      }
    }
  }
  if (!cut) return true;
  peelbowatcavityquad(p, tetlist, ceillist, -1.0);
  return tetlist->len() > 0;
}

// Takes out of the cavity the tetrahedron round the edge that the line
// from p through the edge's middle enters beyond it; false when none is
// found (p on the edge's line, or rounding) or it is the one holding p.
bool qembramesh::cutbehindedge(point p, const triface& edge, const triface& start) {
  const point a = org(edge), b = dest(edge);
  double q[3];
  for (int k = 0; k < 3; k++) q[k] = a[k] + b[k] - p[k];
  std::vector<triface> ring;
  bool closed;
  collectring(a, b, edge, true, ring, closed, nullptr);
  for (const triface& r : ring) {
    point other[2];
    int n = 0;
    for (int i = 0; i < 4; i++) {
      const point c = tetcorner(r.tet, i);
      if (c != a && c != b && n < 2) other[n++] = c;
    }
    if (n < 2 || !inwedge(a, b, other[0], other[1], q)) continue;
    if (r.tet == start.tet) return false;
    uninfect(r);
    return true;
  }
  return false;
}

}  // namespace QEMBRA_NS
