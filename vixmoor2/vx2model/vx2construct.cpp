// Constructions: created points computed from other points, simplices on
// existing points, spheres and cylinders. Records go to the model's pools;
// nothing is drawn here.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "qembra/geometry/geometry_vec.h"
#include "vx2model/vx2query.h"

namespace vec = qembra_142::vec;
using vx2query::xyz;

namespace {

// Passed on as a printf format, by findall among others, so it must hold exactly one %d.
const char* kNotExists = "  !! Point %d not exists.\n";
const char* kWrong = "  Error:  Wrong parameters.\n";

// The format must take exactly three doubles; a quiet model prints nothing.
void sayvec(const vixmoor2& m, const char* format, const double* v) {
  if (!m.quiet) vx2printf(format, v[0], v[1], v[2]);
}

// Takes a record from the sphere pool and fills it. The pool owns it: callers must not delete it,
// and it is gone once clear_geom restarts the pool. The normal is stored as given, without
// scaling, and nothing is checked here, so radius and coordinates have to be tested before the
// call.
vx2Sphere* newsphere(vixmoor2& m, const double* c, const double* n, double r) {
  vx2Sphere* s = static_cast<vx2Sphere*>(m.sphpool->alloc());
  // Fields not set below read as zero instead of whatever the pool's memory held.
  std::memset(s, 0, sizeof *s);
  s->type = 's';
  for (int i = 0; i < 3; i++) {
    s->cent[i] = c[i];
    s->normal[i] = n[i];
  }
  s->radius = r;
  s->ppuc = 10;
  if (!m.quiet) {
    vx2printf("  center: %.12g,%.12g,%.12g\n", c[0], c[1], c[2]);
    vx2printf("  radius: %.12g\n", r);
  }
  return s;
}

// A point q and a plane through three points, as the translations and the
// projection take them: a missing q is named, a missing plane point or a
// degenerate plane is a wrong parameter.
bool pointandplane(vixmoor2& m, int q, const int* abc, vx2Point** pq, double* normal) {
  *pq = m.find_pt(q);
  if (*pq == nullptr) {
    vx2printf(kNotExists, q);
    return false;
  }
  vx2Point* p[3];
  // The search is given no message, so a missing plane point ends in the same line as a degenerate
  // plane. The order matters: unitnormal reads the three pointers, which are all set only when
  // findall succeeds.
  if (!vx2query::findall(m, 3, abc, p, nullptr) ||
      !vx2query::unitnormal(xyz(p[0]), xyz(p[1]), xyz(p[2]), normal)) {
    vx2printf("%s", kWrong);
    return false;
  }
  sayvec(m, "  Facet unit normal:  (%g, %g, %g).\n", normal);
  return true;
}

}  // namespace

namespace vx2query {

// Looks up count points and stops at the first one missing. The entries of out after that one are
// not written, so out may be used only when the result is true. A null missing text keeps the
// failure silent for callers that print their own message.
bool findall(vixmoor2& m, int count, const int* v, vx2Point** out, const char* missing) {
  for (int i = 0; i < count; i++) {
    out[i] = m.find_pt(v[i]);
    if (out[i] != nullptr) continue;
    if (missing != nullptr) vx2printf(missing, v[i]);
    return false;
  }
  return true;
}

// The normal follows the right-hand rule: (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping two
// points reverses it. Coincident or collinear points return false with n set to zero.
bool unitnormal(const double* q0, const double* q1, const double* q2, double* n) {
  double u[3], w[3];
  vec::sub(q0, q1, u);
  vec::sub(q0, q2, w);
  vec::cross(u, w, n);
  double l = vec::len(n);
  // Written as a negation so that a NaN length is refused too, before the division.
  if (!(l > 0)) {
    n[0] = n[1] = n[2] = 0;
    return false;
  }
  for (int i = 0; i < 3; i++) n[i] /= l;
  return true;
}

// The tolerance is relative to the direction's length, so that an axis
// turns the same at every scale; only a null direction is no direction.
Frame::Frame(const double* d, double eps) {
  double tiny = eps * vec::len(d);
  double g1 = std::sqrt(d[0] * d[0] + d[2] * d[2]);
  double t1 = 0;
  // An axis along y has no part in the xz plane and so no angle there; the first turn is then left
  // out. For a null direction both turns are left out and the frame changes nothing.
  if (g1 > tiny) {
    // acos yields only 0 to pi, so the sign is taken from d[0]. The clamp keeps a quotient that
    // rounding pushed past 1 from giving NaN.
    t1 = std::acos(vec::clampcos(d[2] / g1));
    if (d[0] < 0) t1 = -t1;
  }
  c1 = std::cos(t1);
  s1 = std::sin(t1);
  // The z part after the first turn; the second turn, about x, then brings y and z1 together onto
  // z. For d = (1,0,0) the angles are 90 and 0 degrees, for d = (0,1,0) they are 0 and 90, and
  // tolocal maps either one to (0,0,1).
  double z1 = d[0] * s1 + d[2] * c1;
  double g2 = std::sqrt(d[1] * d[1] + z1 * z1);
  double t2 = 0;
  if (g2 > tiny) {
    t2 = std::acos(vec::clampcos(z1 / g2));
    if (d[1] < 0) t2 = -t2;
  }
  c2 = std::cos(t2);
  s2 = std::sin(t2);
}

// Applies the turn about y, then the one about x. The input is read completely before out is
// written, so both may be the same array.
void Frame::tolocal(const double* v, double* out) const {
  double x = v[0] * c1 - v[2] * s1, y = v[1], z = v[0] * s1 + v[2] * c1;
  out[0] = x;
  out[1] = y * c2 - z * s2;
  out[2] = y * s2 + z * c2;
}

// The inverse of tolocal: the same two turns with opposite signs and in reverse order, first about
// x, then about y.
void Frame::toworld(const double* v, double* out) const {
  double x = v[0], y = v[1] * c2 + v[2] * s2, z = -v[1] * s2 + v[2] * c2;
  out[0] = x * c1 + z * s1;
  out[1] = y;
  out[2] = -x * s1 + z * c1;
}

vx2Simplex* create_simplex(vixmoor2& m, int count, const int* v) {
  vx2Point* p[4];
  // This test comes before v is read, so the _n functions can pass a count of 0 with unfilled
  // numbers to get the error line.
  if (count < 2 || count > 4) {
    vx2printf("%s", kWrong);
    return nullptr;
  }
  if (!findall(m, count, v, p, kNotExists)) return nullptr;
  vx2Simplex* s = static_cast<vx2Simplex*>(m.simpool->alloc());
  std::memset(s, 0, sizeof *s);
  // The dimension: 1 for a segment, 2 for a triangle, 3 for a tetrahedron.
  s->k = count - 1;
  for (int i = 0; i < count; i++) {
    // The simplex points at the existing points and does not copy them, so they must outlive it.
    s->p[i] = p[i];
    // Sums up the centroid in cp, which relies on the zeroing above. For x values 1 and 2 it adds
    // 0.5 and 1 to reach 1.5.
    for (int j = 0; j < 3; j++) xyz(&s->cp)[j] += xyz(p[i])[j] / count;
  }
  return s;
}

// A sphere through two to four points. Collinear or coplanar points (and
// coincident ones) have no sphere: the caller gets null rather than a record
// with an undefined centre.
vx2Sphere* create_sphere(vixmoor2& m, int count, const int* v) {
  vx2Point* p[4];
  if (count < 2 || count > 4) {
    vx2printf("%s", kWrong);
    return nullptr;
  }
  if (!findall(m, count, v, p, "  !! Point %d does not exist.\n")) return nullptr;
  // Two points define no plane, so their sphere keeps the normal (0, 0, 1). A radius of 0 stands
  // for failure until one is computed.
  double c[3], n[3] = {0, 0, 1}, r = 0;
  if (count == 2) {
    for (int i = 0; i < 3; i++) c[i] = 0.5 * (xyz(p[0])[i] + xyz(p[1])[i]);
    r = vec::dist(xyz(p[0]), c);
  } else {
    // With three points the fourth argument is null. On failure r is set back to 0, so whatever
    // circumsphere left there can't pass the test below.
    qembra_142::qembramesh g;
    if (!g.circumsphere(xyz(p[0]), xyz(p[1]), xyz(p[2]), count == 4 ? xyz(p[3]) : nullptr, c,
                        &r))
      r = 0;
    g.facenormal(xyz(p[0]), xyz(p[1]), xyz(p[2]), n, nullptr);
  }
  // Also catches two coincident points, whose distance to their midpoint is 0, and a NaN radius.
  if (!(r > 0)) {
    vx2printf("  !! No sphere through these points.\n");
    return nullptr;
  }
  return newsphere(m, c, n, r);
}

}  // namespace vx2query

// The variadic form for two to four point numbers. If they can't be read, the count of 0 makes
// create_simplex print the error and return null.
vx2Simplex* create_simplex_n(vixmoor2* m, int count, ...) {
  int v[4];
  va_list ap;
  va_start(ap, count);
  bool ok = vx2query::readints(ap, count, v);
  va_end(ap);
  return ok ? vx2query::create_simplex(*m, count, v) : vx2query::create_simplex(*m, 0, v);
}

vx2Sphere* create_sphere_n(vixmoor2* m, int count, ...) {
  int v[4];
  va_list ap;
  va_start(ap, count);
  bool ok = vx2query::readints(ap, count, v);
  va_end(ap);
  return ok ? vx2query::create_sphere(*m, count, v) : vx2query::create_sphere(*m, 0, v);
}

// A created point is a simplex of dimension 0 whose p[0] points at its own cp, so the record must
// not be moved or copied bytewise. Neither the number nor the coordinates are checked here; the
// create_pt methods do that first.
vx2Simplex* vixmoor2::new_point(int n, double x, double y, double z) {
  vx2Simplex* s = static_cast<vx2Simplex*>(simpool->alloc());
  std::memset(s, 0, sizeof *s);
  s->cp.x = x;
  s->cp.y = y;
  s->cp.z = z;
  s->cp.marker = n;
  s->p[0] = &s->cp;
  if (!quiet) vx2printf("  create point %d: %.12g %.12g %.12g\n", n, x, y, z);
  return s;
}

namespace {

// A number a point already has would make the new point one that every
// lookup by that number passes over; it is refused.
bool numberfree(vixmoor2& m, int n) {
  // Finding nothing is the wanted result here, so the lookup runs quietly; the flag is put back
  // before the refusal, which is printed even for a quiet model.
  int quiet = m.quiet;
  m.quiet = 1;
  bool used = m.find_pt(n) != nullptr;
  m.quiet = quiet;
  if (used) vx2printf("  !! Point %d exists already; give the new point another number.\n", n);
  return !used;
}

// A radius is a length: a negative, NaN or infinite one is refused.
bool radiusok(double r) {
  // Zero is accepted. A NaN fails r >= 0 and gets the second message, while infinity passes that
  // comparison and gets the first.
  if (r >= 0 && std::isfinite(r)) return true;
  if (r >= 0)
    vx2printf("  !! The radius must be a finite length, not %g.\n", r);
  else
    vx2printf("  !! The radius must not be negative, not %g.\n", r);
  return false;
}

// A point, centre, direction or end whose coordinates are no finite numbers
// would be drawn nowhere and written as words the file readers refuse.
bool finite3(const double* v) {
  if (std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2])) return true;
  vx2printf("  !! The coordinates %g %g %g are not finite numbers.\n", v[0], v[1], v[2]);
  return false;
}

// The last step of the create_pt methods. Testing the computed result and not just the inputs also
// catches an overflow on the way, and no record is taken from the pool for a refused point.
vx2Simplex* finitepoint(vixmoor2& m, int n, double x, double y, double z) {
  double const v[] = {x, y, z};
  return finite3(v) ? m.new_point(n, x, y, z) : nullptr;
}

}  // namespace

vx2Simplex* vixmoor2::create_pt(int n, double x, double y, double z) {
  if (!numberfree(*this, n)) return nullptr;
  return finitepoint(*this, n, x, y, z);
}

vx2Simplex* vixmoor2::create_pt_interpolate2(int n, int a, int b, double t) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {a, b};
  vx2Point* p[2];
  if (!vx2query::findall(*this, 2, v, p, kNotExists)) return nullptr;
  double q[3];
  // t = 0 gives a and t = 1 gives b; with x values 0 and 4, t = 0.25 gives 1. Values outside 0..1
  // are accepted and extend the line beyond its ends.
  for (int i = 0; i < 3; i++) q[i] = (xyz(p[1])[i] - xyz(p[0])[i]) * t + xyz(p[0])[i];
  return finitepoint(*this, n, q[0], q[1], q[2]);
}

vx2Simplex* vixmoor2::create_pt_interpolate3(int n, int a, int b, int c, double u, double v) {
  // Unlike the two-point form, weights that leave the triangle are refused. A NaN weight passes
  // these comparisons but is stopped by finitepoint.
  if (u < 0 || v < 0 || u + v > 1) {
    vx2printf("  Wrong parameters!\n");
    return nullptr;
  }
  if (!numberfree(*this, n)) return nullptr;
  int w[] = {a, b, c};
  vx2Point* p[3];
  if (!vx2query::findall(*this, 3, w, p, kNotExists)) return nullptr;
  double q[3];
  for (int i = 0; i < 3; i++)
    q[i] = u * xyz(p[0])[i] + v * xyz(p[1])[i] + (1 - u - v) * xyz(p[2])[i];
  return finitepoint(*this, n, q[0], q[1], q[2]);
}

vx2Simplex* vixmoor2::create_pt_translate_vector(int n, int q, double dist, int a, int b) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {q, a, b};
  vx2Point* p[3];
  if (!vx2query::findall(*this, 3, v, p, kNotExists)) return nullptr;
  double d[3];
  vec::sub(xyz(p[2]), xyz(p[1]), d);
  double l = vec::len(d);
  // Coincident a and b give no direction to divide by.
  if (!(l > 0)) {
    vx2printf("%s", kWrong);
    return nullptr;
  }
  double r[3];
  // Only the direction of a -> b counts, not its length: with b - a = (0,0,4) a dist of 3 moves q
  // up by 3. A negative dist moves it the other way.
  for (int i = 0; i < 3; i++) r[i] = xyz(p[0])[i] + dist * d[i] / l;
  return finitepoint(*this, n, r[0], r[1], r[2]);
}

vx2Simplex* vixmoor2::create_pt_translate_normal(int n, int q, double dist, int a, int b, int c) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {a, b, c};
  vx2Point* pq;
  double m[3];
  if (!pointandplane(*this, q, v, &pq, m)) return nullptr;
  double r[3];
  // The side q moves to depends on the order of a, b and c, since swapping two of them reverses
  // the normal.
  for (int i = 0; i < 3; i++) r[i] = xyz(pq)[i] + dist * m[i];
  return finitepoint(*this, n, r[0], r[1], r[2]);
}

vx2Simplex* vixmoor2::create_pt_project_on_face(int n, int q, int a, int b, int c) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {a, b, c};
  vx2Point* pq;
  double m[3];
  if (!pointandplane(*this, q, v, &pq, m)) return nullptr;
  // Needs no null check: pointandplane has already found this point.
  vx2Point* pa = find_pt(a);
  double d[3];
  vec::sub(xyz(pa), xyz(pq), d);
  // The signed distance from q to the plane along the normal. For z = 0 with normal (0,0,1) and q
  // = (2,5,3) it is -3, which leads to (2,5,0). A reversed normal changes both signs, so the
  // projection is the same.
  double dist = vec::dot(d, m);
  if (!quiet) vx2printf("  Projection distance:  %g.\n", dist);
  double r[3];
  for (int i = 0; i < 3; i++) r[i] = xyz(pq)[i] + dist * m[i];
  return finitepoint(*this, n, r[0], r[1], r[2]);
}

// Turns q about the directed axis a -> b: the frame brings the axis onto z,
// the turn is about z, and the frame is undone.
vx2Simplex* vixmoor2::create_pt_rotate(int n, int q, double angle, int a, int b) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {q, a, b};
  vx2Point* p[3];
  if (!vx2query::findall(*this, 3, v, p, kNotExists)) return nullptr;
  double d[3], r[3], l[3], t[3], w[3];
  vec::sub(xyz(p[2]), xyz(p[1]), d);
  // The turn is about an axis through the frame's origin, so q is taken relative to a, and a is
  // added back at the end.
  vec::sub(xyz(p[0]), xyz(p[1]), r);
  vx2query::Frame f(d, eps3d);
  f.tolocal(r, l);
  // The angle is in degrees. About the z axis, 90 takes (1,0,0) to (0,1,0); a negative angle turns
  // the other way.
  double al = angle * 3.141592653589793 / 180;
  t[0] = l[0] * std::cos(al) - l[1] * std::sin(al);
  t[1] = l[0] * std::sin(al) + l[1] * std::cos(al);
  t[2] = l[2];
  f.toworld(t, w);
  return finitepoint(*this, n, xyz(p[1])[0] + w[0], xyz(p[1])[1] + w[1], xyz(p[1])[2] + w[2]);
}

vx2Simplex* vixmoor2::create_pt_inter_plane_line(int n, int a, int b, int c, int d, int e) {
  if (!numberfree(*this, n)) return nullptr;
  int v[] = {a, b, c, d, e};
  vx2Point* p[5];
  if (!vx2query::findall(*this, 3, v, p, nullptr) ||
      !vx2query::findall(*this, 2, v + 3, p + 3, nullptr)) {
    vx2printf("%s", kWrong);
    return nullptr;
  }
  double u[3], t[3], m[3], w[3], ad[3];
  vec::sub(xyz(p[0]), xyz(p[1]), u);
  vec::sub(xyz(p[0]), xyz(p[2]), t);
  vec::cross(u, t, m);
  vec::sub(xyz(p[4]), xyz(p[3]), w);
  double den = vec::dot(m, w);
  // A plane whose three points are collinear has a zero normal and ends here too, so the length
  // divided by below is not zero. The comparison is exact: a nearly parallel line still gets its
  // distant intersection.
  if (den == 0) {
    if (!quiet) vx2printf("  They are parallel. No intersection is created.\n");
    return nullptr;
  }
  vec::sub(xyz(p[0]), xyz(p[3]), ad);
  // The position along d -> e, not limited to 0..1, so the point may lie beyond either end. For z
  // = 0, d = (0,0,4) and e = (0,0,2), s = -4 / -2 = 2 and z = 4 + 2 * -2 = 0. The length of the
  // normal cancels out.
  double s = vec::dot(ad, m) / den;
  double l = vec::len(m);
  double un[3] = {m[0] / l, m[1] / l, m[2] / l};
  sayvec(*this, "  Facet unit normal:  (%g, %g, %g).\n", un);
  return finitepoint(*this, n, xyz(p[3])[0] + s * w[0], xyz(p[3])[1] + s * w[1], xyz(p[3])[2] + s * w[2]);
}

vx2Simplex* vixmoor2::create_seg(int a, int b) {
  int v[] = {a, b};
  return vx2query::create_simplex(*this, 2, v);
}

vx2Simplex* vixmoor2::create_tri(int a, int b, int c) {
  int v[] = {a, b, c};
  return vx2query::create_simplex(*this, 3, v);
}

vx2Simplex* vixmoor2::create_tet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  return vx2query::create_simplex(*this, 4, v);
}

vx2Sphere* vixmoor2::create_sphere(double cx, double cy, double cz, double nx, double ny,
                                   double nz, double r) {
  double c[] = {cx, cy, cz}, n[] = {nx, ny, nz};
  // A radius of 0 is accepted here, whereas a sphere through points needs a positive one.
  if (!radiusok(r) || !finite3(c) || !finite3(n)) return nullptr;
  return newsphere(*this, c, n, r);
}

vx2Sphere* vixmoor2::create_sphere(double cx, double cy, double cz, double r) {
  return create_sphere(cx, cy, cz, 0, 0, 1, r);
}

vx2Sphere* vixmoor2::create_sphere_pt(int a, double r) {
  vx2Point* p = find_pt(a);
  if (p == nullptr) {
    vx2printf("  !! Point %d does not exist.\n", a);
    return nullptr;
  }
  return create_sphere(p->x, p->y, p->z, r);
}

// The smallest sphere through both points: its centre is their midpoint and its radius half their
// distance.
vx2Sphere* vixmoor2::create_sphere_seg(int a, int b) {
  int v[] = {a, b};
  return vx2query::create_sphere(*this, 2, v);
}

vx2Sphere* vixmoor2::create_sphere_tri(int a, int b, int c) {
  int v[] = {a, b, c};
  return vx2query::create_sphere(*this, 3, v);
}

vx2Sphere* vixmoor2::create_sphere_tet(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  return vx2query::create_sphere(*this, 4, v);
}

vx2Cylinder* vixmoor2::create_cylinder(double x1, double y1, double z1, double x2, double y2,
                                       double z2, double r) {
  double e1[] = {x1, y1, z1}, e2[] = {x2, y2, z2};
  if (!radiusok(r) || !finite3(e1) || !finite3(e2)) return nullptr;
  vx2Cylinder* c = static_cast<vx2Cylinder*>(cylpool->alloc());
  std::memset(c, 0, sizeof *c);
  for (int i = 0; i < 3; i++) {
    c->end1[i] = e1[i];
    c->end2[i] = e2[i];
  }
  c->radius = r;
  c->ppuc = 10;
  if (!quiet) {
    // This is end2 - end1 unscaled, so its length is the cylinder's length.
    vx2printf("  normal: %.12g,%.12g,%.12g\n", x2 - x1, y2 - y1, z2 - z1);
    vx2printf("  radius: %.12g\n", r);
  }
  return c;
}

vx2Cylinder* vixmoor2::create_cylinder(int a, int b, double r) {
  int v[] = {a, b};
  vx2Point* p[2];
  if (!vx2query::findall(*this, 2, v, p, "  !! Point %d doesn't exist.\n")) return nullptr;
  // Passes the coordinates on, so the cylinder keeps copies of its ends, unlike a simplex, which
  // refers to its points.
  return create_cylinder(p[0]->x, p[0]->y, p[0]->z, p[1]->x, p[1]->y, p[1]->z, r);
}
