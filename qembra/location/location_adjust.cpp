// Snapping a location to the faces, edges and corners that lie within the
// coplanarity tolerance of the point: the four face tests of the handle's
// tetrahedron and the table of which of them vanish.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

qembramesh::locateresult qembramesh::adjustlocate(point p, triface* t, locateresult precise,
                                                  double eps) {
  if (t->ver & 1) t->ver--;
  const point a = org(*t), b = dest(*t), c = apex(*t), d = oppo(*t);
  if (precise == ONVERTEX) return precise;
  // A face value snapped to 0 when the tolerance calls it coplanar.
  auto snapped = [&](const double* x, const double* y, const double* z) {
    double v = orient3d(x, y, z, p);
    if (v != 0.0 && iscoplanar(x, y, z, p, v, eps)) v = 0.0;
    return v;
  };
  double f1 = 0.0, f2 = 0.0;
  if (precise != ONFACE && precise != ONEDGE) {
    f1 = snapped(b, a, c);
    if (f1 < 0.0) return OUTSIDE;
  }
  if (precise != ONEDGE) {
    f2 = snapped(a, b, d);
    if (f2 < 0.0) {
      nextfaceinside(*t);
      return OUTSIDE;
    }
  }
  double f3 = snapped(b, c, d);
  if (f3 < 0.0) {
    nextedge(*t);
    nextfaceinside(*t);
    return OUTSIDE;
  }
  double f4 = snapped(c, a, d);
  if (f4 < 0.0) {
    prevedge(*t);
    nextfaceinside(*t);
    return OUTSIDE;
  }
  const bool z1 = f1 == 0.0, z2 = f2 == 0.0, z3 = f3 == 0.0, z4 = f4 == 0.0;
  if (!z1 && !z2) {
    if (!z3 && !z4) return INTET;
    if (!z3) {  // on face cad
      prevedge(*t);
      nextfaceinside(*t);
      return ONFACE;
    }
    nextedge(*t);
    nextfaceinside(*t);  // face bcd
    if (!z4) return ONFACE;
    nextedge(*t);  // the edge c -> d
    return ONEDGE;
  }
  if (!z1) {  // f2 = 0: on face abd or its border
    nextfaceinside(*t);
    if (!z3 && !z4) return ONFACE;
    if (!z3) {  // the edge d -> a
      prevedge(*t);
      return ONEDGE;
    }
    if (!z4) {  // the edge b -> d
      nextedge(*t);
      return ONEDGE;
    }
    prevedge(*t);  // origin d
    return ONVERTEX;
  }
  if (!z2) {  // f1 = 0: on face abc or its border
    if (!z3 && !z4) return ONFACE;
    if (!z3) {  // the edge c -> a
      prevedge(*t);
      return ONEDGE;
    }
    if (!z4) {  // the edge b -> c
      nextedge(*t);
      return ONEDGE;
    }
    prevedge(*t);  // origin c
    return ONVERTEX;
  }
  // f1 = f2 = 0: on the edge a -> b or one of its ends.
  if (!z3 && !z4) return ONEDGE;
  if (!z3) return ONVERTEX;  // origin a
  nextedge(*t);              // origin b
  return ONVERTEX;
}

}  // namespace QEMBRA_NS
