// Stand-in for the facet stage's above point, until that stage lands: a new
// unused point off the plane of the subface, at the box's mean half extent
// along its normal from its first corner, made current and stored for the
// subface's facet.
#include "qembra141/qembramesh.h"

#include <cmath>

namespace qembra_141 {

void qembramesh::getfacetabovepoint(face* facetsub) {
  abovecount++;
  const point a = sorg(*facetsub), b = sdest(*facetsub), c = sapex(*facetsub);
  double u[3], v[3], n[3];
  for (int k = 0; k < 3; k++) {
    u[k] = b[k] - a[k];
    v[k] = c[k] - a[k];
  }
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double L = (0.5 * (xmax - xmin) + 0.5 * (ymax - ymin) + 0.5 * (zmax - zmin)) / 3.0;
  point p = nullptr;
  makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = a[k] + L * (len != 0.0 ? n[k] / len : n[k]);
  unusedcount++;
  abovepoint = p;
  facetabovepts[shellmark(facetsub->sh)] = p;
}

}  // namespace qembra_141
