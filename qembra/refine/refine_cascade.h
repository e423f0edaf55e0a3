// The budget of subface splits under a uniform volume bound, which every
// version's refinement stops past: facets a hair apart make every boundary
// split encroach the facet across, none is refused, and the cascade would
// add tens of millions of points the bound never asked for.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REFINE_CASCADE_H
#define QEMBRA_REFINE_CASCADE_H

#include <algorithm>
#include <cmath>

#include "qembra/geometry/geometry_vec.h"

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

// What the bound asks for is the lesser of two counts: the boundary
// covered by faces of tetrahedra at the bound, and the tetrahedra at the
// bound the enclosed volume holds (each with at most four faces on the
// boundary). In a thin solid the second is far the smaller: a bound above
// its whole volume asks for no split at all, while its area over the
// square of the edge of a tetrahedron at the bound asks for many
// thousands.
template <class Mesh>
long budget(Mesh& m, double bound) {
  const double edge = std::cbrt(6.0 * bound);
  const double byarea = boundaryarea(m) / (edge * edge);
  const double byvolume = enclosedvolume(m) / bound;
  return (long)(persubface * (double)m.subfacepool->livecount +
                perface * std::min(byarea, byvolume)) +
         1;
}

}  // namespace cascade
}  // namespace QEMBRA_NS

#endif
