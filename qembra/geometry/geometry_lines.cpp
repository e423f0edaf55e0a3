// Line-line, plane-line and sphere-line intersections and the rotation of a
// point about an axis. Degenerate input is answered through the count or
// parameter slot, never by a fault.
#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"

namespace QEMBRA_NS {

void linelineint(const double* a, const double* b, const double* c, const double* d, double* out) {
  if (vec::same(c, d) || vec::same(a, b)) {
    out[0] = 0.0;
    return;
  }
  double d1[3], d2[3], w[3];
  vec::sub(b, a, d1);
  vec::sub(d, c, d2);
  vec::sub(a, c, w);
  double t = vec::dot(d2, d2);
  double uu = vec::dot(d2, d1);
  double det = vec::dot(d1, d1) * t - uu * uu;
  if (det == 0.0) {  // parallel lines
    out[0] = 0.0;
    return;
  }
  out[0] = 1.0;
  double s = (uu * vec::dot(d2, w) - vec::dot(w, d1) * t) / det;
  double s2 = (uu * s + vec::dot(d2, w)) / t;
  for (int i = 0; i < 3; i++) {
    out[1 + i] = a[i] + s * d1[i];
    out[4 + i] = c[i] + s2 * d2[i];
  }
}

void planelineint(const double* a, const double* b, const double* c, const double* e1,
                  const double* e2, double* ip, double* u) {
  double n[3], dir[3], ae[3];
  facenormal(a, b, c, n, nullptr);
  vec::sub(e2, e1, dir);
  double det = vec::dot(n, dir);
  if (det == 0.0) {  // the line runs parallel to the plane
    *u = 0.0;
    return;
  }
  vec::sub(a, e1, ae);
  *u = vec::dot(n, ae) / det;
  for (int i = 0; i < 3; i++) ip[i] = e1[i] + *u * dir[i];
}

void spherelineint(const double* p1, const double* p2, const double* c, double r, double* out) {
  double d[3], pc[3];
  vec::sub(p2, p1, d);
  vec::sub(p1, c, pc);
  double A = vec::dot(d, d);
  double B = 2.0 * vec::dot(d, pc);
  double C = vec::dot(c, c) + vec::dot(p1, p1) - 2.0 * vec::dot(c, p1) - r * r;
  double D = B * B - 4.0 * A * C;
  if (D < 0.0) {
    out[0] = 0.0;
  } else if (D == 0.0) {
    out[0] = 1.0;
    double s = -B / (2.0 * A);
    for (int i = 0; i < 3; i++) out[1 + i] = p1[i] + s * d[i];
  } else {
    out[0] = 2.0;
    double s1 = (std::sqrt(D) - B) / (2.0 * A);
    double s2 = (-B - std::sqrt(D)) / (2.0 * A);
    for (int i = 0; i < 3; i++) {
      out[1 + i] = p1[i] + s1 * d[i];
      out[4 + i] = p1[i] + s2 * d[i];
    }
  }
}

namespace {
// (u, v) := (u c - v s, u s + v c), with c and s the cosine and sine of
// an angle.
void turn(double& u, double& v, double c, double s) {
  double nu = u * c - v * s;
  double nv = u * s + v * c;
  u = nu;
  v = nv;
}
}  // namespace

void rotatepoint(double* p, double angle, const double* p1, const double* p2, double tol) {
  // Axis lengths below the tolerance count as no turn, so that an axis
  // along y or z skips the turn it does not need.
  double x1 = p2[0] - p1[0], y1 = p2[1] - p1[1], z1 = p2[2] - p1[2];
  double l = std::sqrt(x1 * x1 + z1 * z1);
  double a = 0.0;
  if (l > tol) {
    a = std::acos(vec::clampcos(z1 / l));
    if (x1 < 0.0) a = -a;
  }
  double t = x1 * std::sin(a) + z1 * std::cos(a);
  double K = std::sqrt(y1 * y1 + t * t);
  double b = 0.0;
  if (K > tol) {
    b = std::acos(vec::clampcos(t / K));
    if (y1 < 0.0) b = -b;
  }
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
  double x = p[0] - p1[0], y = p[1] - p1[1], z = p[2] - p1[2];
  turn(x, z, ca, sa);  // x' = x cos a - z sin a, z' = x sin a + z cos a
  turn(y, z, cb, sb);  // y' = y cos b - z sin b, z' = y sin b + z cos b
  turn(x, y, std::cos(angle), std::sin(angle));
  turn(y, z, cb, -sb);  // undo the x turn
  turn(x, z, ca, -sa);  // undo the y turn
  p[0] = x + p1[0];
  p[1] = y + p1[1];
  p[2] = z + p1[2];
}

}  // namespace QEMBRA_NS
