// Facets a gap apart for any version's mesh: each facet's plane, area and
// box as its subfaces add up to them, and the inner facets a gap beside a
// parallel facet of the hull (a facet 0.03 under a box's top), whose split
// points encroach each other's subfaces down to the gap between them.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_HULLGAPS_H
#define QEMBRA_REFINE_HULLGAPS_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/refine/refine_facetplane.h"

namespace QEMBRA_NS {
namespace gaps {

// Faces two facets a gap apart may ask for, the lesser area over the square
// of the gap: each split point on one encroaches the subfaces across until
// both are meshed at the gap. Two 6 x 6 facets 2e-2 apart (90,000) are met
// in seconds; 1e-2 apart (360,000) they take four million tetrahedra and a
// minute, 1e-3 apart a hundred times that.
const double gapreachfaces = 131072.0;
// Facets whose normals differ by more than this (about 0.08 degrees) are
// no parallel pair: near the edge where two facets meet at an angle the
// distance between them is no gap.
const double parallelcos = 1.0 - 1e-6;

// Whether the subface a, b, c (or one with no area) lies parallel to f's plane.
inline bool liesparallel(const facetplane& f, const double* a, const double* b, const double* c) {
  double u[3], v[3], n[3];
  vec::sub(b, a, u);
  vec::sub(c, a, v);
  vec::cross(u, v, n);
  const double twice = vec::len(n);
  return !(twice > 0.0) || std::fabs(vec::dot(f.normal, n)) >= parallelcos * twice;
}

// Adds the subface a, b, c to f; true where it gave f its plane.
inline bool addsubface(facetplane& f, const double* a, const double* b, const double* c, bool inner) {
  double u[3], v[3], n[3];
  vec::sub(b, a, u);
  vec::sub(c, a, v);
  vec::cross(u, v, n);
  const double twice = vec::len(n);
  f.area += 0.5 * twice;
  for (const double* p : {a, b, c}) {
    for (int k = 0; k < 3; k++) {
      f.low[k] = std::min(f.low[k], p[k]);
      f.high[k] = std::max(f.high[k], p[k]);
    }
  }
  if (!inner) f.inner = false;
  if (f.planed || !(twice > 0.0)) return false;
  for (int k = 0; k < 3; k++) f.normal[k] = n[k] / twice;
  f.offset = vec::dot(f.normal, a);
  f.planed = true;
  return true;
}

// The distance between the planes of two parallel facets.
inline double gapbetween(const facetplane& a, const facetplane& b) {
  return std::fabs(a.offset - (vec::dot(a.normal, b.normal) > 0.0 ? b.offset : -b.offset));
}

// The faces meshing two parallel facets down to the gap between them takes
// (0: no parallel pair a gap apart).
inline double parallelfaces(const facetplane& a, const facetplane& b) {
  if (!a.planed || !b.planed) return 0.0;
  if (std::fabs(vec::dot(a.normal, b.normal)) < parallelcos) return 0.0;
  const double gap = gapbetween(a, b);
  return gap > 0.0 ? std::min(a.area, b.area) / (gap * gap) : 0.0;
}

// Visits every inner facet i a gap beside a parallel hull facet j within
// reach, as visit(i, j, faces the pair asks for).
template <class Facet, class Visit>
void forhullgaps(const std::vector<Facet>& facets, Visit visit) {
  for (size_t i = 0; i < facets.size(); i++) {
    const facetplane& a = facets[i];
    if (!a.inner || !a.planed) continue;
    for (size_t j = 0; j < facets.size(); j++) {
      const facetplane& b = facets[j];
      if (b.inner) continue;
      const double f = parallelfaces(a, b);
      if (f <= gapreachfaces) visit(i, j, f);
    }
  }
}

// The faces those pairs ask for.
template <class Facet>
double hullgapfaces(const std::vector<Facet>& facets) {
  double faces = 0.0;
  forhullgaps(facets, [&faces](size_t, size_t, double f) { faces += f; });
  return faces;
}

}  // namespace gaps
}  // namespace QEMBRA_NS

#endif
