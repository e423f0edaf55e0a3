// The budget of subface splits under a uniform volume bound, which every
// version's refinement stops past: facets a hair apart make every boundary
// split encroach the facet across, none is refused, and the cascade would
// add tens of millions of points the bound never asked for.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_CASCADE_H
#define QEMBRA_REFINE_CASCADE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_inputrange.h"
#include "qembra/refine/refine_ratioallowance.h"

namespace QEMBRA_NS {
namespace cascade {

// Subface splits a volume bound may ask for: each subface there is may be
// split far down by the features around it, while the bound itself asks
// for a few boundary faces per tetrahedron at the bound that touches the
// boundary.
const double persubface = 64.0;
const double perface = 4.0;

template <class Mesh>
double boundaryarea(Mesh& m) {
  double area = 0.0;
  m.subfacepool->traversalinit();
  while (typename Mesh::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    const typename Mesh::face s{sh, 0};
    double u[3], v[3], c[3];
    vec::sub(Mesh::sdest(s), Mesh::sorg(s), u);
    vec::sub(Mesh::sapex(s), Mesh::sorg(s), v);
    vec::cross(u, v, c);
    area += 0.5 * vec::len(c);
  }
  return area;
}

template <class Mesh>
double enclosedvolume(Mesh& m) {
  double volume = 0.0;
  m.tetpool->traversalinit();
  while (typename Mesh::tetrahedron t = m.tetrahedrontraverse()) {
    const typename Mesh::point d = Mesh::tetcorner(t, 3);
    double u[3], v[3], w[3], c[3];
    vec::sub(Mesh::tetcorner(t, 0), d, u);
    vec::sub(Mesh::tetcorner(t, 1), d, v);
    vec::sub(Mesh::tetcorner(t, 2), d, w);
    vec::cross(u, v, c);
    volume += std::fabs(vec::dot(c, w)) / 6.0;
  }
  return volume;
}

// Boundary faces a mesh at the spacing the bounds give may need for the
// bounds to count as within reach: a slab 1e-3 thick meshes its faces at
// that spacing with half a million of them (three million tetrahedra); one
// 1e-4 thick would need fifty million.
const double reachfaces = 4194304.0;

// The subface splits a radius-edge bound pays for itself
// (refine_ratioallowance.h): within reach, at most so many per face at the
// spacing the solid's thickness gives.
// None where facets meet at a sharp angle (`sharp`, as the version marks
// its segments): between them every split encroaches the facet across and
// the splits of faces at that spacing cascade as well (a fan of needles).
// None either where the edge of a tetrahedron at the volume bound
// (`volumebound`, 0: none) is no coarser than that spacing: the bound's
// own budget then covers it.
template <class Mesh>
ratioallowance ratiosplits(Mesh& m, bool sharp, double volumebound) {
  ratioallowance a;
  const double area = boundaryarea(m);
  if (sharp || !(m.behavior->radiusedgebound > 0.0) || !(area > 0.0)) return a;
  const double thickness = 4.0 * enclosedvolume(m) / area;
  if (!(thickness > 0.0)) return a;
  if (volumebound > 0.0 && std::cbrt(6.0 * volumebound) <= thickness) return a;
  const double faces = area / (thickness * thickness);
  if (faces > reachfaces) return a;
  // A face at that spacing (an equilateral triangle of side `thickness`)
  // has 0.43 of its square; splits down to an eighth of it are still paid
  // (the slab meshes its faces finer than the spacing near the ratio bound).
  a.face = 0.05 * thickness * thickness;
  a.left = (long)(perface * faces) + 1;
  return a;
}

// The area of the triangle a, b, c.
inline double trianglearea(const double* a, const double* b, const double* c) {
  double u[3], v[3], n[3];
  vec::sub(b, a, u);
  vec::sub(c, a, v);
  vec::cross(u, v, n);
  return 0.5 * vec::len(n);
}

// What the bound asks for is the lesser of two counts: the boundary
// covered by faces of tetrahedra at the bound, and the tetrahedra at the
// bound the enclosed volume holds (each with at most four faces on the
// boundary). In a thin solid the second is far the smaller: a bound above
// its whole volume asks for no split at all, while its area over the
// square of the edge of a tetrahedron at the bound asks for many
// thousands.
// `bybound` is set to the second part alone, what the bound asks for
// apart from the features.
template <class Mesh>
long budget(Mesh& m, double bound, long* bybound = nullptr) {
  const double edge = std::cbrt(6.0 * bound);
  const double byarea = boundaryarea(m) / (edge * edge);
  const double byvolume = enclosedvolume(m) / bound;
  if (bybound != nullptr) *bybound = (long)(perface * std::min(byarea, byvolume)) + 1;
  return (long)(persubface * (double)m.subfacepool->livecount +
                perface * std::min(byarea, byvolume)) +
         1;
}

// Segment splits every input segment may ask for whatever the bounds, and
// how many more a unit of segment length asks for at the spacing the
// bounds give. A plain box meshes its edges at about 1.4 points per such
// spacing (a 10,000-long box under a volume bound of 0.1, or under a
// radius-edge bound alone); segments a hair apart split each other down
// to the gap, thousands of times that.
const long persegment = 4096;
const double perspacing = 8.0;

// Two features closer than this share of the input's box diagonal lie a
// hair apart; farther apart (a segment 1e-3 from an edge of a box 10 on a
// side, 6e-5 of its diagonal) the bounds are met once each segment is split
// at their gap along its length, and every segment may make one split more
// per such spacing. The first parts alone stopped that box with a quarter
// of its tetrahedra above the bound, whatever the bound.
const double finestshare = 1.0 / 16384.0;

// The length of each input segment by its marker (0: subsegments of none).
template <class Mesh>
std::vector<double> segmentlengths(Mesh& m) {
  std::vector<double> lengths(1, 0.0);
  m.subsegpool->traversalinit();
  while (typename Mesh::shellface sh = m.shellfacetraverse(m.subsegpool)) {
    const typename Mesh::face s{sh, 0};
    const int mark = m.shellmark(s);
    const size_t i = mark > 0 ? (size_t)mark : 0;
    if (i >= lengths.size()) lengths.resize(i + 1, 0.0);
    lengths[i] += vec::dist(Mesh::sorg(s), Mesh::sdest(s));
  }
  return lengths;
}

// The spacing a plain solid is meshed at near its segments: the edge of a
// tetrahedron at the volume bound (0: none), and where that is coarser or
// there is none, what the solid's own thickness asks of a radius-edge
// bound (four times its volume over its boundary area: the side of a bar's
// square section, twice the thickness of a slab).
template <class Mesh>
double segmentspacing(Mesh& m, double volumebound, double area) {
  const double thickness = area > 0.0 ? 4.0 * enclosedvolume(m) / area : 0.0;
  const double edge = volumebound > 0.0 ? std::cbrt(6.0 * volumebound) : 0.0;
  if (edge > 0.0 && (thickness <= 0.0 || edge < thickness)) return edge;
  return thickness;
}

// The splits the segments may make, and whether each input segment has
// its own. Within reach (the boundary at the spacing the bounds give
// holds at most reachfaces faces) each segment may make so many splits
// and its length over the spacing: a few segments a hair apart among
// thousands (a mesh's own boundary read back) spend theirs long before
// thousands of times the first part is spent. Beyond reach (a slab a hair
// thick, whose faces the radius-edge bound asks to mesh at its thickness)
// no run meets the bounds: the segments share the first part, and the
// subfaces what the segments leave of it.
struct segmentplan {
  // By segment marker, [0] the one the segments inside the volume share;
  // one all share when !local.
  std::vector<long> budgets;
  bool local = true;
};

template <class Mesh>
segmentplan segmentbudgets(Mesh& m, long inputsegments, double volumebound) {
  const std::vector<double> lengths = segmentlengths(m);
  const double area = boundaryarea(m);
  const double spacing = segmentspacing(m, volumebound, area);
  segmentplan plan;
  plan.local = !(spacing > 0.0) || area / (spacing * spacing) <= reachfaces;
  if (!plan.local) {
    plan.budgets.assign(1, persegment * std::max(inputsegments, 1L));
    return plan;
  }
  plan.budgets.assign(lengths.size(), persegment);
  const double finest = finestshare * boxdiagonal(m.xmax - m.xmin, m.ymax - m.ymin, m.zmax - m.zmin);
  for (size_t i = 1; i < lengths.size(); i++) {
    if (spacing > 0.0) plan.budgets[i] += (long)(perspacing * lengths[i] / spacing);
    if (finest > 0.0) plan.budgets[i] += (long)(lengths[i] / finest);
  }
  // The segments inside the volume (and any subsegment of no input
  // segment) share what every segment's first part comes to: no subface
  // holds a loose segment's edge, and a cascade between two of them a hair
  // apart stopped while their pieces are many times the gap long leaves
  // edges that are found along neither.
  plan.budgets[0] = persegment * std::max(inputsegments, 1L);
  return plan;
}

// The splits the segments may make in all.
inline long totalbudget(const std::vector<long>& budgets) {
  long total = 0;
  for (long b : budgets) total += b;
  return total;
}

}  // namespace cascade
}  // namespace QEMBRA_NS

#endif
