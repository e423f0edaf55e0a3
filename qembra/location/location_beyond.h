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
#include <unordered_set>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace location {

// Whether p lies in (or on) a tetrahedron reached from `start` through
// tetrahedra that come within r of p. The straight walk to p can leave a
// mesh that is not convex (beside a bent facet, a hair edge) for a point
// inside it; a point found in a tetrahedron here is inside for certain.
template <class Mesh>
bool inneartet(Mesh& m, typename Mesh::point p, const typename Mesh::triface& start, double r) {
  using point = typename Mesh::point;
  std::vector<typename Mesh::tetrahedron> todo{start.tet};
  std::unordered_set<typename Mesh::tetrahedron> seen{start.tet};
  while (!todo.empty()) {
    const typename Mesh::tetrahedron tt = todo.back();
    todo.pop_back();
    point v[4];
    for (int k = 0; k < 4; k++) v[k] = Mesh::tetcorner(tt, k);
    if (v[3] == nullptr) continue;
    const double o = orient3d(v[0], v[1], v[2], v[3]);
    if (o != 0.0 && orient3d(p, v[1], v[2], v[3]) * o >= 0.0 &&
        orient3d(v[0], p, v[2], v[3]) * o >= 0.0 && orient3d(v[0], v[1], p, v[3]) * o >= 0.0 &&
        orient3d(v[0], v[1], v[2], p) * o >= 0.0) {
      return true;
    }
    bool near = false;
    for (int k = 0; k < 4 && !near; k++) near = vec::dist(p, v[k]) <= r;
    if (!near) continue;
    typename Mesh::triface f;
    f.tet = tt;
    f.ver = 0;
    for (f.loc = 0; f.loc < 4; f.loc++) {
      typename Mesh::triface n;
      Mesh::tetneighbor(f, n);
      if (n.tet != m.dummytet && seen.insert(n.tet).second) todo.push_back(n.tet);
    }
  }
  return false;
}

// p, the centre of a subface, was found by the walk over its facet in the
// subface `at`. The centre of a subface whose corners lie on one line
// within the rounding (a subsegment split down to a hair beside another
// facet's edge) is computed in a plane of no meaning, far off the facet:
// the walk still ends in a subface, and p is inserted where it is, off the
// facet. Inside the mesh that bends the facet; outside it (beyond the
// boundary the facet meets) the new tetrahedra reach out of the input and
// the mesh holds more volume than the input does. True in the second case:
// p lies off at's plane by more than `far` (the distance at which a point
// is taken as off a facet), the walk through the tetrahedra from a side
// of `at` leaves the mesh, and no tetrahedron about p holds it: beside a
// bent facet the walk leaves for centres inside (in 1.4.1, at a facet a
// hair wide, those dropped came again and again while the tetrahedra
// round them were split, half as many points again). Nearer the plane the
// test is not made: there the centres of ordinary subfaces lie by
// rounding, and a straight walk from the facet can leave a mesh that is
// not convex for one inside it.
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
  const typename Mesh::triface start = t;
  if (m.preciselocate(p, &t, m.tetpool->livecount) != Mesh::OUTSIDE) return false;
  return !inneartet(m, p, start, vec::dist(p, a));
}

}  // namespace location
}  // namespace QEMBRA_NS

#endif
