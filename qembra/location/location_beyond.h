// Whether a facet point, located in one of its facet's subfaces, lies off
// that subface's plane and outside the mesh: the test every version puts
// between the walk to a subface's centre and the centre's insertion.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_LOCATION_BEYOND_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_LOCATION_BEYOND_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_LOCATION_BEYOND_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_LOCATION_BEYOND_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_LOCATION_BEYOND_H
#else
#define QEMBRA143_LOCATION_BEYOND_H
#endif

#include <cmath>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace location {

// p, the centre of a subface, was found by the walk over its facet in the
// subface `at`. The centre of a subface whose corners lie on one line
// within the rounding (a subsegment split down to a hair beside another
// facet's edge) is computed in a plane of no meaning, far off the facet:
// the walk still ends in a subface, and p is inserted where it is, off the
// facet. Inside the mesh that bends the facet; outside it (beyond the
// boundary the facet meets) the new tetrahedra reach out of the input and
// the mesh holds more volume than the input does. True in the second case:
// p lies off at's plane by more than `far` (the distance at which a point
// is taken as off a facet) and the walk through the tetrahedra from a side
// of `at` leaves the mesh. Nearer the plane the test is not made: there the
// centres of ordinary subfaces lie by rounding, and a straight walk from
// the facet can leave a mesh that is not convex for one inside it.
template <class Mesh>
bool beyondmesh(Mesh& m, typename Mesh::point p, const typename Mesh::face& at, double far) {
  const typename Mesh::point a = Mesh::sorg(at), b = Mesh::sdest(at), c = Mesh::sapex(at);
  double ab[3], ac[3], n[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  vec::cross(ab, ac, n);
  const double area = vec::len(n);
  if (!(area > 0.0)) return false;
  if (!(std::fabs(orient3d(a, b, c, p)) / area > far)) return false;
  typename Mesh::face side = at;
  typename Mesh::triface t;
  Mesh::subfacetet(side, t);
  if (t.tet == m.dummytet) {
    Mesh::sreverse(side);
    Mesh::subfacetet(side, t);
  }
  if (t.tet == m.dummytet) return false;
  return m.preciselocate(p, &t, m.tetpool->livecount) == Mesh::OUTSIDE;
}

}  // namespace location
}  // namespace QEMBRA_NS

#endif
