// Normals, projections, distances and angles of points, edges and faces.
// Plain double arithmetic; only the angle tests that decide a side ask the
// exact orientation test.
#include <cmath>

#include "qembra/geometry/geometry.h"
#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {
// Points, edges and faces are measured here with cross and dot products of edge vectors. The plane
// projection and the dihedral angle start from facenormal, while the edge projection and the
// point-to-line distance share alongedge. Arc cosines reach only half a turn, so the angle
// functions take the side from the sign of orient3d and subtract from kTwoPi for the reflex case.
const double kTwoPi = 6.283185307179586;
}

namespace {
// The shadow of x on the coordinate plane that leaves out axis `drop`.
void shadow(const double* x, int drop, double* s) {
  s[0] = x[(drop + 1) % 3];
  s[1] = x[(drop + 2) % 3];
}
}  // namespace

// Returns 1 if pqr turns the same way as abc, -1 if the opposite way, and 0 if abc is collinear or
// pqr has no area in the chosen shadow.
int sameturn(const double* a, const double* b, const double* c, const double* p, const double* q,
             const double* r) {
  double sa[3][2], sb[3][2], sc[3][2];
  int drop = 0;
  double best = 0.0, turn = 0.0;
  for (int k = 0; k < 3; k++) {
    shadow(a, k, sa[k]);
    shadow(b, k, sb[k]);
    shadow(c, k, sc[k]);
    const double o = orient2d(sa[k], sb[k], sc[k]);
    // The largest shadow of abc is the one seen least edge-on. For a triangle in the xy plane only
    // k = 2 is nonzero, so z is dropped.
    if (std::fabs(o) > best) {
      best = std::fabs(o);
      turn = o;
      drop = k;
    }
  }
  if (turn == 0.0) return 0;
  double sp[2], sq[2], sr[2];
  shadow(p, drop, sp);
  shadow(q, drop, sq);
  shadow(r, drop, sr);
  const double o = orient2d(sp, sq, sr);
  if (o == 0.0) return 0;
  return (o > 0.0) == (turn > 0.0) ? 1 : -1;
}

// The normal is not scaled to unit length: its length is twice the triangle's area, and swapping b
// and c reverses it.
void facenormal(const double* a, const double* b, const double* c, double* n, double* len) {
  double v1[3], v2[3];
  vec::sub(b, a, v1);
  vec::sub(c, a, v2);
  vec::cross(v1, v2, n);
  if (len != nullptr) *len = vec::len(n);
}

namespace {
// The unit vector u along a -> b, p - a and the length of its projection
// onto u.
double alongedge(const double* p, const double* a, const double* b, double* u, double* ap) {
  vec::sub(b, a, u);
  double l = vec::len(u);
  for (int i = 0; i < 3; i++) u[i] /= l;
  vec::sub(p, a, ap);
  // The result is signed, negative when p projects before a; a and b must differ, because u was
  // divided by their distance.
  return vec::dot(u, ap);
}
}  // namespace

void projpt2edge(const double* p, const double* a, const double* b, double* q) {
  double u[3], ap[3];
  double t = alongedge(p, a, b, u, ap);
  // t is not clamped, so q lies on the line through a and b, possibly beyond either end.
  for (int i = 0; i < 3; i++) q[i] = a[i] + t * u[i];
}

void projpt2face(const double* p, const double* a, const double* b, const double* c, double* q) {
  double n[3], ap[3], l;
  facenormal(a, b, c, n, &l);
  for (int i = 0; i < 3; i++) n[i] /= l;
  vec::sub(p, a, ap);
  double t = vec::dot(n, ap);
  // Reversing n also reverses t, so the orientation of the triangle does not matter.
  for (int i = 0; i < 3; i++) q[i] = p[i] - t * n[i];
}

double shortdistance(const double* p, const double* a, const double* b) {
  double u[3], ap[3];
  double t = alongedge(p, a, b, u, ap);
  // Pythagoras on ap: for p = (1,2,3) and an edge from the origin along x, 14 - 1 gives the root
  // of 13.
  return std::sqrt(vec::dot(ap, ap) - t * t);
}

double shortdistance(const double* p, const double* a, const double* b, const double* c) {
  double q[3];
  projpt2face(p, a, b, c, q);
  return vec::dist(p, q);
}

void edgeorthonormal(const double* a, const double* b, const double* c, double* v) {
  double ab[3], ac[3], n[3];
  vec::sub(b, a, ab);
  vec::sub(c, a, ac);
  vec::cross(ab, ac, n);
  // The product (ab x ac) x ab lies in the triangle's plane, perpendicular to ab and on c's side.
  vec::cross(n, ab, v);
  double l = vec::len(v);
  for (int i = 0; i < 3; i++) v[i] /= l;
}

double interiorangle(const double* o, const double* p1, const double* p2, const double* n) {
  double v1[3], v2[3];
  vec::sub(p1, o, v1);
  vec::sub(p2, o, v2);
  double c = vec::clampcos(vec::dot(v1, v2) / (vec::len(v1) * vec::len(v2)));
  double angle = std::acos(c);
  if (n != nullptr) {
    double q[3] = {o[0] + n[0], o[1] + n[1], o[2] + n[2]};
    // Only the side of the plane through p1, o and q matters here; with p2 in that plane the angle
    // stays as it is.
    if (orient3d(p1, o, q, p2) > 0.0) angle = kTwoPi - angle;
  }
  return angle;
}

double facedihedral(const double* a, const double* b, const double* c1, const double* c2) {
  double n1[3], n2[3];
  facenormal(a, b, c1, n1, nullptr);
  facenormal(a, b, c2, n2, nullptr);
  double c = vec::clampcos(vec::dot(n1, n2) / (vec::len(n1) * vec::len(n2)));
  double angle = std::acos(c);
  // Swapping c1 and c2 turns an angle into its complement to a full turn, such as 70.53 and 289.47
  // degrees in a regular tetrahedron.
  if (orient3d(a, b, c1, c2) > 0.0) angle = kTwoPi - angle;
  return angle;
}

}  // namespace QEMBRA_NS
