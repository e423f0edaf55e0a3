// Point location along the chain of subsegments of one segment, and the
// tolerant re-reading of locations on segments and in subfaces.
#include "qembra141/qembramesh.h"

#include <cmath>
#include <cstdio>

namespace qembra_141 {

namespace {
double dist2(const double* a, const double* b) {
  return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}
}  // namespace

qembramesh::locateresult qembramesh::locateseg(const double* p, face* searchseg) {
  bool forwards = true;
  // A chain that leads back into itself would walk for ever: it is bounded
  // by the number of subsegments.
  for (long steps = 0;; steps++) {
    if (steps > subsegpool->livecount) {
      internalerror(
          "Internal error in locateseg():  The subsegments of a segment form a ring.\n");
    }
    searchseg->shver = 0;
    const point o = sorg(*searchseg), d = sdest(*searchseg);
    const double ex = std::fabs(d[0] - o[0]), ey = std::fabs(d[1] - o[1]), ez = std::fabs(d[2] - o[2]);
    const int axis = (ex > ey && ex > ez) ? 0 : (ey >= ex && ey > ez) ? 1 : 2;
    const double a = o[axis], b = d[axis], q = p[axis];
    if (b > a) {
      if (q == a) return ONVERTEX;
      if (q == b) {
        searchseg->shver = 1;
        return ONVERTEX;
      }
      if (q > a && q < b) return ONEDGE;
      forwards = q > b;
    } else if (a > b) {
      if (q == a) return ONVERTEX;
      if (q == b) {
        searchseg->shver = 1;
        return ONVERTEX;
      }
      if (q < a && q > b) return ONEDGE;
      forwards = q < b;
    }
    // Version 2 links on beyond the destination, version 4 beyond the origin.
    const face next = shellword(searchseg->sh, forwards ? 1 : 2);
    if (next.sh == dummysh) {
      searchseg->shver = 0;
      return OUTSIDE;
    }
    searchseg->sh = next.sh;
  }
}

qembramesh::locateresult qembramesh::adjustlocateseg(const double* p, face* searchseg,
                                                     locateresult precise, double eps) {
  const point o = sorg(*searchseg), d = sdest(*searchseg);
  const double len = std::sqrt(dist2(o, d));
  if (eps >= std::sqrt(dist2(p, o)) / len) return ONVERTEX;
  if (eps >= std::sqrt(dist2(p, d)) / len) {
    sesym(*searchseg);
    return ONVERTEX;
  }
  return precise;
}

namespace {
// Whether p lies on the line through x and y within the tolerance: x and y,
// or x and p, closer than the distance whose square is d2, or the angle at
// x between y and p within eps.
bool nearline(const double* x, const double* y, const double* p, double d2, double eps) {
  const double lxy = dist2(x, y), lxp = dist2(x, p);
  if (lxy < d2 || lxp < d2) return true;
  double dot = 0.0;
  for (int k = 0; k < 3; k++) dot += (y[k] - x[k]) * (p[k] - x[k]);
  const double c2 = dot * dot / (lxy * lxp);
  return 1.0 - std::sqrt(std::fmin(1.0, c2)) <= eps;
}
}  // namespace

qembramesh::locateresult qembramesh::adjustlocatesub(const double* p, face* searchsh,
                                                     locateresult precise, double eps) {
  const point o = sorg(*searchsh), d = sdest(*searchsh), a = sapex(*searchsh);
  const double tol = eps * bboxdiagonal;
  const double d2 = tol * tol;
  const bool od = precise == ONEDGE || nearline(o, d, p, d2, eps);
  const bool da = nearline(d, a, p, d2, eps);
  const bool ao = nearline(a, o, p, d2, eps);
  if (od && da) {
    senext(*searchsh);
    return ONVERTEX;
  }
  if (od) return ao ? ONVERTEX : ONEDGE;
  if (da && ao) {
    searchsh->shver = ve[ve[searchsh->shver]];
    return ONVERTEX;
  }
  if (da) {
    senext(*searchsh);
    return ONEDGE;
  }
  if (ao) {
    searchsh->shver = ve[ve[searchsh->shver]];
    return ONEDGE;
  }
  return precise;
}

}  // namespace qembra_141
