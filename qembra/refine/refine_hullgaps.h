// Facets a gap apart for any version's mesh: each facet's plane, area and
// box as its subfaces add up to them, and the inner facets a gap beside a
// parallel facet of the hull (a facet 0.03 under a box's top), whose split
// points encroach each other's subfaces down to the gap between them, and
// the planes of the hull a gap apart with the volume between them.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_HULLGAPS_H
#define QEMBRA_REFINE_HULLGAPS_H

#include <algorithm>
#include <array>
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

// A plane the hull's facets lie on: its normal turned so that its largest
// component is positive (which two parallel facets facing either way share),
// rounded to a key, its offset along that normal, and the area and extent
// of the facets on it.
template <class Facet>
struct hullplane {
  std::array<long, 3> key;
  double offset, area, extent;
  const Facet* f;
};

// The planes of the hull's flat facets in order of key, then of offset.
// Planes nearer than a billionth of the facets' extent are one plane.
template <class Facet>
std::vector<hullplane<Facet>> hullplanes(const std::vector<Facet>& facets) {
  std::vector<hullplane<Facet>> levels;
  for (const Facet& f : facets) {
    if (f.inner || !f.planed || !f.flat || !(f.area > 0.0)) continue;
    int big = 0;
    for (int k = 1; k < 3; k++) {
      if (std::fabs(f.normal[k]) > std::fabs(f.normal[big])) big = k;
    }
    const double sign = f.normal[big] < 0.0 ? -1.0 : 1.0;
    hullplane<Facet> l;
    for (int k = 0; k < 3; k++) l.key[k] = std::lround(sign * f.normal[k] * 4096.0);
    l.offset = sign * f.offset;
    l.area = f.area;
    l.extent = 0.0;
    for (int k = 0; k < 3; k++) l.extent = std::max(l.extent, f.high[k] - f.low[k]);
    l.f = &f;
    levels.push_back(l);
  }
  std::sort(levels.begin(), levels.end(), [](const hullplane<Facet>& a, const hullplane<Facet>& b) {
    return a.key != b.key ? a.key < b.key : a.offset < b.offset;
  });
  std::vector<hullplane<Facet>> planes;
  for (const hullplane<Facet>& l : levels) {
    hullplane<Facet>* last = planes.empty() ? nullptr : &planes.back();
    if (last != nullptr && last->key == l.key &&
        l.offset - last->offset <= 1e-9 * std::max(l.extent, last->extent)) {
      last->area += l.area;
      last->extent = std::max(last->extent, l.extent);
      continue;
    }
    planes.push_back(l);
  }
  return planes;
}

// Two facets of the hull a gap apart with the volume between them (a box
// hole 0.01 inside the walls of a prism 2 wide) ask a radius-edge bound
// for faces down to the gap over the lesser of their areas, as an inner
// pair does: the splits there end once both are meshed at the gap (59,000
// for that prism), where a volume bound's budget alone stopped them at
// 7,000 with 14,000 tetrahedra above the ratio. Each plane is paired with
// the nearest parallel one on either side only: the planes farther across
// lie beyond those. Both facets of a pair are meshed down to the gap, two
// splits a face. Only a gap finer than `edge`, that of a tetrahedron at
// the volume bound, asks for more than the bound's own budget pays: the
// opposite walls of a box, or a wall a hair beside another (beyond reach),
// leave the budget as it was. A run whose pairs ask for more than four
// times one pair's reach in all is beyond reach as a whole, and none is
// paid.
template <class Facet>
double hullpairsplits(const std::vector<Facet>& facets, double edge) {
  const std::vector<hullplane<Facet>> planes = hullplanes(facets);
  double faces = 0.0;
  for (size_t i = 0; i + 1 < planes.size(); i++) {
    const hullplane<Facet>& a = planes[i], &b = planes[i + 1];
    if (a.key != b.key || std::fabs(vec::dot(a.f->normal, b.f->normal)) < parallelcos) continue;
    const double gap = b.offset - a.offset;
    if (!(gap < edge)) continue;
    const double f = std::min(a.area, b.area) / (gap * gap);
    if (f <= gapreachfaces) faces += f;
  }
  return faces > 4.0 * gapreachfaces ? 0.0 : 2.0 * faces;
}

}  // namespace gaps
}  // namespace QEMBRA_NS

#endif
