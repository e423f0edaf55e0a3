// Which flip removes a face: the classification of the two tetrahedra at a
// face and the coplanarity tolerance applied to pairs of faces.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

double qembramesh::facepairorient(const double* x, const double* y, const double* z,
                                  const double* w, triface f1, triface f2, bool* locked) {
  *locked = false;
  double o = orient3d(x, y, z, w);
  if (!respectsubfaces || o == 0.0) return o;
  const double eps = behavior->coplanartol;
  if (!carriessubface(f1) || !carriessubface(f2)) {
    return iscoplanar(x, y, z, w, o, eps) ? 0.0 : o;
  }
  face seg;
  tsspivot(&f1, &seg);
  if (seg.sh == dummysh) {
    // Two subfaces meeting at an edge that is no segment lie in one facet.
    *locked = true;
    return 0.0;
  }
  return iscoplanar(x, y, z, w, o, 100.0 * eps) ? 0.0 : o;
}

qembramesh::flipcase qembramesh::categorizeface(triface& horiz) {
  triface symhoriz;
  sym(horiz, symhoriz);
  if (symhoriz.tet == dummytet) return DEGENERATE;
  horiz.ver &= ~1;
  point a = org(horiz), b = dest(horiz), c = apex(horiz);
  const point d = oppo(horiz);
  findedge(&symhoriz, b, a);
  const point e = oppo(symhoriz);

  // The face of abcd (and of bace) on the other side of edge k of abc
  // (ab, bc, ca): inside abcd the handle's edge k, inside bace its own.
  auto sideface = [&](int k, bool inbace) {
    triface t = inbace ? symhoriz : horiz;
    for (int i = 0; i < (inbace ? (3 - k) % 3 : k); i++) nextedge(t);
    triface f;
    getnextface(&t, &f);
    return f;
  };

  int degree3 = 0, edge3 = -1;
  for (int k = 0; k < 3; k++) {
    triface across;
    sym(sideface(k, false), across);
    if (across.tet != dummytet && oppo(across) == e) {
      degree3++;
      edge3 = k;
    }
  }
  if (degree3 > 1) return DEGENERATE;

  // Turns the handle and its neighbour to edge k of abc.
  auto turnto = [&](int k) {
    for (int i = 0; i < k; i++) nextedge(horiz);
    a = org(horiz);
    b = dest(horiz);
    c = apex(horiz);
    findedge(&symhoriz, b, a);
  };

  bool locked;
  if (degree3 == 1) {
    turnto(edge3);
    // The faces cad, ace meet at ca (edge 2); bcd, cbe at bc (edge 1).
    const double o1 = facepairorient(c, d, e, a, sideface(2, false), sideface(2, true), &locked);
    if (o1 <= 0.0) return DEGENERATE;
    const double o2 = facepairorient(d, c, e, b, sideface(1, false), sideface(1, true), &locked);
    if (o2 <= 0.0) return DEGENERATE;
    if (!respectsubfaces) return T32;
    face seg;
    tsspivot(&horiz, &seg);
    if (seg.sh != dummysh) return SUBSEGMENT_LOCKED;
    if (!carriessubface(sideface(0, false)) && !carriessubface(sideface(0, true))) return T32;
    if (!behavior->quiet) std::printf("Warning:  A tetrahedron spans two subfaces of a facet.\n");
    return UNFLIPPABLE;
  }

  const point* corner[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  double o[3];
  int zeros = 0, zeroedge = -1;
  for (int k = 0; k < 3; k++) {
    o[k] = facepairorient(*corner[k][0], *corner[k][1], d, e, sideface(k, false),
                          sideface(k, true), &locked);
    if (o[k] < 0.0) {
      turnto(k);
      if (respectsubfaces) {
        face seg;
        tsspivot(&horiz, &seg);
        if (seg.sh != dummysh) return SUBSEGMENT_LOCKED;
      }
      return UNFLIPPABLE;
    }
    if (o[k] == 0.0) {
      zeros++;
      zeroedge = k;
    }
  }
  if (zeros == 0) {
    return respectsubfaces && carriessubface(horiz) ? SUBFACE_LOCKED : T23;
  }
  if (zeros > 1) return DEGENERATE;

  turnto(zeroedge);
  if (respectsubfaces) {
    face seg;
    tsspivot(&horiz, &seg);
    if (seg.sh != dummysh) return SUBSEGMENT_LOCKED;
    if (carriessubface(horiz)) return SUBFACE_LOCKED;
  }
  triface far1, far2;
  sym(sideface(0, false), far1);
  sym(sideface(0, true), far2);
  const point f1 = far1.tet == dummytet ? nullptr : oppo(far1);
  const point f2 = far2.tet == dummytet ? nullptr : oppo(far2);
  if (f1 != f2) return UNFLIPPABLE;
  if (!respectsubfaces) return f1 == nullptr ? T22 : T44;
  if (orient3d(c, d, e, a) > 0.0 && orient3d(d, c, e, b) > 0.0) {
    if (f1 == nullptr) return T22;
    if (orient3d(d, f1, e, a) > 0.0 && orient3d(f1, d, e, b) > 0.0) return T44;
  }
  return DEGENERATE;
}

}  // namespace qembra_141
