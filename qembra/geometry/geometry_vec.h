// Small vector helpers of the geometry stages: three doubles in, a double or
// three doubles out. Inline, so the inner loops of location and the
// classifiers pay no call.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_GEOMETRY_VEC_H
#define QEMBRA142_GEOMETRY_VEC_H

#include <algorithm>
#include <cmath>

namespace QEMBRA_NS {
namespace vec {

inline double dot(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline void sub(const double* a, const double* b, double* r) {
  r[0] = a[0] - b[0];
  r[1] = a[1] - b[1];
  r[2] = a[2] - b[2];
}
inline void cross(const double* a, const double* b, double* r) {
  r[0] = a[1] * b[2] - a[2] * b[1];
  r[1] = a[2] * b[0] - a[0] * b[2];
  r[2] = a[0] * b[1] - a[1] * b[0];
}
inline double dist2(const double* a, const double* b) {
  double d[3];
  sub(a, b, d);
  return dot(d, d);
}
inline double dist(const double* a, const double* b) { return std::sqrt(dist2(a, b)); }
inline double len(const double* a) { return std::sqrt(dot(a, a)); }
// Limits a cosine to [-1, 1] so that its arc cosine stays defined.
inline double clampcos(double c) { return c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c); }
inline bool same(const double* a, const double* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}
// Whether p lies inside, on, or within the relative tolerance outside the
// sphere of centre c and radius r. A sphere of no radius (a degenerate
// element) holds no point.
inline bool withinsphere(const double* c, double r, const double* p, double tolerance) {
  if (!(r > 0.0)) return false;
  const double d = dist(c, p);
  return std::fabs(d - r) / r <= tolerance || d - r <= 0.0;
}
// The sine of the angle at which the planes of abc and abd meet along ab,
// given o = orient3d(a, b, c, d): the distance of d from the plane of abc
// over its distance from the line ab.
inline double foldsine(const double* a, const double* b, const double* c, const double* d,
                       double o) {
  double ab[3], ac[3], ad[3], n1[3], n2[3];
  sub(b, a, ab);
  sub(c, a, ac);
  sub(d, a, ad);
  cross(ab, ac, n1);
  cross(ab, ad, n2);
  const double den = len(n1) * len(n2);
  return den > 0.0 ? std::fabs(o) * len(ab) / den : 1.0;
}

// The squared distance between segments ab and cd (closest points clamped
// to both).
inline double segmentsdist2(const double* a, const double* b, const double* c, const double* d) {
  double u[3], v[3], w[3];
  sub(b, a, u);
  sub(d, c, v);
  sub(a, c, w);
  const double uu = dot(u, u), uv = dot(u, v), vv = dot(v, v);
  const double uw = dot(u, w), vw = dot(v, w);
  const double den = uu * vv - uv * uv;
  double s = den > 0.0 ? (uv * vw - vv * uw) / den : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  double t = vv > 0.0 ? (uv * s + vw) / vv : 0.0;
  if (t < 0.0 || t > 1.0) {
    t = std::clamp(t, 0.0, 1.0);
    s = uu > 0.0 ? std::clamp((uv * t - uw) / uu, 0.0, 1.0) : 0.0;
  }
  double p[3], q[3];
  for (int k = 0; k < 3; k++) {
    p[k] = a[k] + s * u[k];
    q[k] = c[k] + t * v[k];
  }
  return dist2(p, q);
}

}  // namespace vec
}  // namespace QEMBRA_NS

#endif
