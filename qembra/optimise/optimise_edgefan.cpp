// The removal of an edge through a corner of its own ring: a point of the
// ring that lies on the edge (a split point of the segment the edge spans,
// off its line by rounding) takes the edge's place, each tetrahedron of the
// ring split in two at it.
#include "qembra/qembramesh.h"
#include "qembra/surface/surface_innerpoints.h"

namespace QEMBRA_NS {

// The ring's tetrahedra are a-b-p(i)-p(i+1); with c one of the p lying
// inside a-b, those not at c become a-c-p(i)-p(i+1) and c-b-p(i)-p(i+1),
// and the two at c go. No other replacement exists: every new face must
// cross the edge's line, which passes through c alone. Each new
// tetrahedron must be turned as the mesh's are and not one the record's
// flips forbid.
bool qembramesh::removeedgebyfan(badface* remedge, int n, const triface* ring) {
  const point a = org(ring[0]), b = dest(ring[0]);
  point c = nullptr;
  for (int i = 0; i < n; i++) {
    const point p = apex(ring[i]);
    if (!innerpoints::insideedge(a, b, p)) continue;
    if (c != nullptr) return false;
    c = p;
  }
  if (c == nullptr) return false;
  const double bound = flipbound(remedge);
  tetrahedron made[20];
  int m = 0;
  auto discard = [&] {
    for (int j = 0; j < m; j++) tetrahedrondealloc(made[j]);
    return false;
  };
  for (int i = 0; i < n; i++) {
    const point p = apex(ring[i]), q = apex(ring[(i + 1) % n]);
    if (p == c || q == c) continue;
    // Turned as a-b-p-q is, which orient3d reads as negative.
    if (!(orient3d(a, c, p, q) < 0.0) || !(orient3d(c, b, p, q) < 0.0)) return discard();
    if (!(dihedralquality(a, c, p, q) > bound) || !(dihedralquality(c, b, p, q) > bound)) {
      return discard();
    }
    made[m++] = newflipttet(ring[i].tet, a, c, p, q);
    made[m++] = newflipttet(ring[i].tet, c, b, p, q);
  }
  bondnewtets(made, m);
  moveouterfaces(ring, n, made, m);
  for (int i = 0; i < n; i++) tetrahedrondealloc(ring[i].tet);
  triface fresh[20];
  for (int j = 0; j < m; j++) fresh[j] = triface{made[j], 0, 0};
  testnewtets(fresh, m, false);
  return true;
}

}  // namespace QEMBRA_NS
