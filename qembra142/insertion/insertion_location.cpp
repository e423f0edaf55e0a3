// Point location in the volume as the insertion needs it: a walk from a
// start tetrahedron and the re-classification within a tolerance. The
// full location step (sampled starts, hull walks) replaces this file.
#include "qembra142/predicates/predicates.h"
#include "qembra142/qembramesh.h"

#include <cstdio>

namespace qembra_142 {

namespace {
double dist2(const double* p, const double* q) {
  double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace

qembramesh::locateresult qembramesh::locate(point searchpt, triface* searchtet) {
  if (searchtet->tet == nullptr || searchtet->tet == dummytet || isdead(searchtet->tet)) {
    searchtet->tet = dummytet;
  }
  // The recent tetrahedron starts the walk when its centroid is nearer.
  if (recenttet.tet != nullptr && recenttet.tet != dummytet && !isdead(recenttet.tet) &&
      searchtet->tet != dummytet) {
    double c1[3] = {0, 0, 0}, c2[3] = {0, 0, 0};
    for (int i = 0; i < 4; i++) {
      for (int k = 0; k < 3; k++) {
        c1[k] += 0.25 * tetcorner(searchtet->tet, i)[k];
        c2[k] += 0.25 * tetcorner(recenttet.tet, i)[k];
      }
    }
    if (dist2(c2, searchpt) < dist2(c1, searchpt)) *searchtet = recenttet;
  }
  return preciselocate(searchpt, searchtet, tetpool->livecount);
}

qembramesh::locateresult qembramesh::preciselocate(point searchpt, triface* searchtet,
                                                   long maxtetnumber) {
  if (searchtet->tet == nullptr || isdead(searchtet->tet)) searchtet->tet = dummytet;
  if (searchtet->tet == dummytet) {
    searchtet->tet = decodeptr(dummytet[0]);
    searchtet->loc = lowbits(dummytet[0], 3);
    if (searchtet->tet == nullptr || searchtet->tet == dummytet || isdead(searchtet->tet)) {
      std::printf("Warning:  Point location failed.\n");
      return OUTSIDE;
    }
  }
  searchtet->ver = 0;
  for (searchtet->loc = 0; searchtet->loc < 4; searchtet->loc++) {
    if (orient3d(org(*searchtet), dest(*searchtet), apex(*searchtet), searchpt) < 0.0) break;
  }
  if (searchtet->loc == 4) searchtet->loc = 0;
  if (maxtetnumber <= 0) return OUTSIDE;
  // Crossing a side face: turn to it around the edge and step across.
  auto cross = [&](triface& h) {
    nextfaceinside(h);
    triface n;
    tetneighbor(h, n);
    *searchtet = h;
    if (n.tet == dummytet) return false;
    *searchtet = n;
    searchtet->ver = 0;
    return true;
  };
  for (long steps = 0; steps < maxtetnumber; steps++) {
    point e = oppo(*searchtet);
    bool moved = false;
    for (int v = 0; v < 6 && !moved; v += 2) {
      triface h = *searchtet;
      h.ver = v;
      point o = org(h), d = dest(h), a = apex(h);
      double s = orient3d(o, d, e, searchpt);
      if (s < 0.0) {
        if (!cross(h)) return OUTSIDE;
        moved = true;
      } else if (s == 0.0) {
        double g = orient3d(d, a, e, searchpt);
        triface hd = h;
        nextedge(hd);
        if (g < 0.0) {
          if (!cross(hd)) return OUTSIDE;
          moved = true;
          break;
        }
        double j = orient3d(a, o, e, searchpt);
        triface ha = h;
        prevedge(ha);
        if (j < 0.0) {
          if (!cross(ha)) return OUTSIDE;
          moved = true;
          break;
        }
        nextfaceinside(h);  // the side face (o, d, e)
        *searchtet = h;
        if (g != 0.0 && j != 0.0) return ONFACE;
        if (g != 0.0) {
          prevedge(*searchtet);
          return ONEDGE;
        }
        if (j != 0.0) {
          nextedge(*searchtet);
          return ONEDGE;
        }
        prevedge(*searchtet);
        return ONVERTEX;
      }
    }
    if (!moved) return INTET;
  }
  return OUTSIDE;
}

qembramesh::locateresult qembramesh::adjustlocate(point searchpt, triface* searchtet,
                                                  locateresult precise, double epspp) {
  searchtet->ver &= ~1;
  if (precise == ONVERTEX) return ONVERTEX;
  point a = org(*searchtet), b = dest(*searchtet), c = apex(*searchtet), d = oppo(*searchtet);
  auto snapped = [&](point p, point q, point r, double o) {
    return (o != 0.0 && coplanarwithin(p, q, r, searchpt, o, epspp)) ? 0.0 : o;
  };
  double f1 = 0.0, f2 = 0.0;
  if (precise != ONFACE && precise != ONEDGE) {
    f1 = snapped(b, a, c, orient3d(b, a, c, searchpt));
    if (f1 < 0.0) return OUTSIDE;
  }
  triface abd = *searchtet;
  nextfaceinside(abd);
  if (precise != ONEDGE) {
    f2 = snapped(a, b, d, orient3d(a, b, d, searchpt));
    if (f2 < 0.0) {
      *searchtet = abd;
      return OUTSIDE;
    }
  }
  triface bcd = *searchtet;
  nextedge(bcd);
  nextfaceinside(bcd);
  double f3 = snapped(b, c, d, orient3d(b, c, d, searchpt));
  if (f3 < 0.0) {
    *searchtet = bcd;
    return OUTSIDE;
  }
  triface cad = *searchtet;
  prevedge(cad);
  nextfaceinside(cad);
  double f4 = snapped(c, a, d, orient3d(c, a, d, searchpt));
  if (f4 < 0.0) {
    *searchtet = cad;
    return OUTSIDE;
  }
  const int key = (f1 == 0.0) << 3 | (f2 == 0.0) << 2 | (f3 == 0.0) << 1 | (f4 == 0.0);
  switch (key) {
    case 0x0: return INTET;
    case 0x1: *searchtet = cad; return ONFACE;
    case 0x2: *searchtet = bcd; return ONFACE;
    case 0x3: *searchtet = bcd; nextedge(*searchtet); return ONEDGE;
    case 0x4: *searchtet = abd; return ONFACE;
    case 0x5: *searchtet = abd; prevedge(*searchtet); return ONEDGE;
    case 0x6: *searchtet = abd; nextedge(*searchtet); return ONEDGE;
    case 0x7: *searchtet = abd; prevedge(*searchtet); return ONVERTEX;
    case 0x8: return ONFACE;
    case 0x9: prevedge(*searchtet); return ONEDGE;
    case 0xA: nextedge(*searchtet); return ONEDGE;
    case 0xB: prevedge(*searchtet); return ONVERTEX;
    case 0xC: return ONEDGE;
    case 0xD: return ONVERTEX;
    default: nextedge(*searchtet); return ONVERTEX;
  }
}

}  // namespace qembra_142
