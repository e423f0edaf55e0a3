// The removal of a tetrahedron lying flat on a facet: the facet's diagonal
// under it is turned (a 2-2 flip of its two subfaces) together with a 3-2
// flip of it and the two tetrahedra beneath.
#include "qembra/mesh/mesh_subfacebond.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// The sign of an orientation: -1, 0 or 1.
int signof(double o) { return o > 0.0 ? 1 : (o < 0.0 ? -1 : 0); }
}  // namespace

// The flat tetrahedron x-y-u-v of the record (x-y its edge) lies on the
// subfaces x-y-u and x-y-v of one facet, and the tetrahedra across them
// share the face x-y-w: the three are replaced by u-v-w-y and v-u-w-x, and
// the subfaces by u-v-x and u-v-y, the faces the flat one turned away
// from the facet. A corner off every facet rounds no facet's diagonal;
// neither of those faces may hold a subface already; and neither new
// tetrahedron may be one the record's flips forbid.
bool qembramesh::flipflatonfacet(badface* remedge) {
  if (!subfacesattached()) return false;
  const tetrahedron T = remedge->tt.tet;
  const point x = remedge->forg, y = remedge->fdest;
  point uv[2];
  for (int i = 0, k = 0; i < 4; i++) {
    const point c = tetcorner(T, i);
    if (c != x && c != y) uv[k++] = c;
  }
  const point u = uv[0], v = uv[1];
  if (pointtype(u) == VOLUMEPOINT || pointtype(v) == VOLUMEPOINT) return false;
  triface fu = faceat(T, x, y, u), fv = faceat(T, x, y, v);
  face s1, s2, seg;
  tetsubface(fu, s1);
  tetsubface(fv, s2);
  if (s1.sh == dummysh || s2.sh == dummysh || shellmark(s1) != shellmark(s2)) return false;
  triface edge = fu;
  tsspivot(&edge, &seg);
  if (seg.sh != dummysh) return false;
  findedge(&s1, x, y);
  face beside;
  sneighbor(s1, beside);
  if (beside.sh != s2.sh) return false;
  triface L1, L2;
  tetneighbor(fu, L1);
  tetneighbor(fv, L2);
  if (L1.tet == dummytet || L2.tet == dummytet || L1.tet == L2.tet) return false;
  const point w = oppo(L1);
  if (oppo(L2) != w) return false;
  const triface xyw = faceat(L1.tet, x, y, w);
  triface across;
  face between;
  tetneighbor(xyw, across);
  tetsubface(xyw, between);
  if (across.tet != L2.tet || between.sh != dummysh) return false;
  // A flat tetrahedron along the edge where two facets meet has a face on
  // each: turned onto that other facet's subface, the new subface would
  // take its place, and the subface left behind bound no tetrahedron (two
  // boxes 1e-7 inside a 2 x 1 x 1 box, turned, ended in an internal error).
  for (const point c : {x, y}) {
    face held;
    tetsubface(faceat(T, u, v, c), held);
    if (held.sh != dummysh) return false;
  }
  // Both new tetrahedra turned as the one beneath, and neither forbidden.
  const int turn = signof(orient3d(tetcorner(L1.tet, 0), tetcorner(L1.tet, 1),
                                   tetcorner(L1.tet, 2), tetcorner(L1.tet, 3)));
  if (turn == 0 || signof(orient3d(u, v, w, y)) != turn || signof(orient3d(v, u, w, x)) != turn) {
    return false;
  }
  const double bound = flipbound(remedge);
  if (!(dihedralquality(u, v, w, y) > bound) || !(dihedralquality(v, u, w, x) > bound)) {
    return false;
  }
  // The flat record becomes a tetrahedron beneath the facet.
  copyattributes(L1.tet, T);
  flip22sub(&s1, nullptr);
  triface edab = fu;
  flip32(&edab, nullptr);
  const triface fresh[2] = {triface{T, 0, 0}, triface{L2.tet, 0, 0}};
  for (face s : {s1, s2}) {
    const tetrahedron rec = (sorg(s) == y || sdest(s) == y || sapex(s) == y) ? T : L2.tet;
    bondsubfaceacross(*this, faceat(rec, sorg(s), sdest(s), sapex(s)), s);
  }
  testnewtets(fresh, 2, false);
  return true;
}

}  // namespace QEMBRA_NS
