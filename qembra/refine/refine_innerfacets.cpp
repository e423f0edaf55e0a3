// Each facet's plane, box and area gathered by its marker from its
// subfaces, and whether it lies inside the volume: the records the rules
// for facets a gap apart and for segments beside a facet start from.
#include <algorithm>
#include <cmath>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembra_ns.h"
#include QEMBRA_MESH_H

namespace QEMBRA_NS {

namespace {

// Whether both sides of s hold a tetrahedron.
bool innersubface(const qembramesh::face& s, qembramesh::tetrahedron dummy) {
  qembramesh::face f = s;
  for (int side = 0; side < 2; side++) {
    f.shver = (s.shver & ~1) | side;
    qembramesh::triface t;
    qembramesh::subfacetet(f, t);
    if (t.tet == dummy) return false;
  }
  return true;
}

}  // namespace

// Each facet's plane (that of its first subface), area and a subface of it
// by its marker; a facet with the outer space beside any subface is no
// inner facet.
void qembramesh::gatherinnerfacets() {
  subfacepool->traversalinit();
  while (shellface sh = shellfacetraverse(subfacepool)) {
    const face s{sh, 0};
    const int mark = shellmark(s);
    if (mark <= 0) continue;
    if ((size_t)mark >= innerfacets.size()) innerfacets.resize((size_t)mark + 1);
    innerfacet& f = innerfacets[(size_t)mark];
    double u[3], v[3], n[3];
    vec::sub(sdest(s), sorg(s), u);
    vec::sub(sapex(s), sorg(s), v);
    vec::cross(u, v, n);
    const double twice = vec::len(n);
    f.area += 0.5 * twice;
    for (point c : {sorg(s), sdest(s), sapex(s)}) {
      for (int k = 0; k < 3; k++) {
        f.low[k] = std::min(f.low[k], c[k]);
        f.high[k] = std::max(f.high[k], c[k]);
      }
    }
    if (!innersubface(s, dummytet)) f.inner = false;
    if (f.planed && twice > 0.0 && std::fabs(vec::dot(f.normal, n)) < facetparallelcos * twice) {
      f.flat = false;
    }
    if (f.planed || !(twice > 0.0)) continue;
    for (int k = 0; k < 3; k++) f.normal[k] = n[k] / twice;
    f.offset = vec::dot(f.normal, sorg(s));
    f.anchor = s;
    f.planed = true;
  }
}

}  // namespace QEMBRA_NS
