// Whether a facet's polygons lie in one plane: a facet is triangulated in
// the plane of its first triangle, its vertices kept where they are; a
// vertex far off that plane is a bend of the surface that no planar
// triangulation holds, and its polygon is refused as input.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::point point;

// How far, as a part of the facet's extent, a vertex may lie off the
// facet's plane. Coordinates rounded to a few digits move vertices by far
// less; a facet bent by more is drawn so.
const double kFlatness = 0.01;

}  // namespace

void qembramesh::checkfacetflat(int facetno, const point* idx2point, list* ptlist,
                                double eps) {
  if (ptlist->len() < 4) return;
  // The same first triangle the triangulation will choose, on a copy: the
  // triangulation reorders the list itself.
  list plane(sizeof(point), nullptr, ptlist->len(), 128);
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (int i = 0; i < ptlist->len(); i++) {
    point p = *static_cast<point*>((*ptlist)[i]);
    plane.append(&p);
    for (int k = 0; k < 3; k++) {
      lo[k] = i == 0 ? p[k] : std::fmin(lo[k], p[k]);
      hi[k] = i == 0 ? p[k] : std::fmax(hi[k], p[k]);
    }
  }
  // A facet with no spanning triangle is refused by the triangulation.
  if (!firsttriangle(&plane, eps)) return;
  const point a = *static_cast<point*>(plane[0]), b = *static_cast<point*>(plane[1]),
              c = *static_cast<point*>(plane[2]);
  double ab[3], ac[3], n[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  vec::cross(ab, ac, n);
  const double nl = vec::len(n);
  const double reach = kFlatness * vec::dist(lo, hi);
  if (!(nl > 0.0)) return;
  const qembraio::facet& f = input->facetlist[facetno - 1];
  for (int j = 1; j <= f.numberofpolygons; j++) {
    const qembraio::polygon& pg = f.polygonlist[j - 1];
    for (int k = 0; k < pg.numberofvertices && pg.vertexlist != nullptr; k++) {
      const int v = pg.vertexlist[k];
      if (v < input->firstnumber || v >= input->firstnumber + input->numberofpoints) continue;
      double av[3];
      vec::sub(idx2point[v - input->firstnumber], a, av);
      if (std::fabs(vec::dot(av, n)) / nl <= reach) continue;
      std::printf("Error:  Polygon %d of facet %d is not planar.\n", j, facetno);
      throw 1;
    }
  }
}

}  // namespace QEMBRA_NS
