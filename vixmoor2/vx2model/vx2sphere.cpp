// Spheres, circles and cylinders as explicit points (what the drawing code
// draws every frame) and as .node/.smesh files the generator can mesh.
#include <climits>
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "vx2model/vx2query.h"
#include "vx2model/vx2writefile.h"

namespace vec = qembra_142::vec;

namespace {

const double kPi = 3.141592653589793;

// A local point mapped by the frame of d onto the centre c.
void place(const vx2query::Frame& f, const double* c, double x, double y, double z, vx2Point* out) {
  double l[3] = {x, y, z}, w[3];
  f.toworld(l, w);
  out->x = c[0] + w[0];
  out->y = c[1] + w[1];
  out->z = c[2] + w[2];
  out->marker = 0;
}

// The most points one sphere or cylinder may have: a resolution beyond it
// is refused before anything is allocated (it would take gigabytes, and
// its count would no longer fit an int).
const long long kMaxShapePoints = 1LL << 24;

// Computed in 64 bits, so a resolution from a script cannot wrap it.
long long spherecount(const vx2Sphere& s) {
  long long n = s.ppuc;
  return s.type == 'c' ? 2 * n - 2 : (2 * n - 2) * (n - 2) + 2;
}

bool fits(long long count) {
  if (count <= kMaxShapePoints) return true;
  vx2printf("  !! %lld points are more than a sphere or cylinder may have (%lld).\n", count,
            kMaxShapePoints);
  return false;
}

void release(vx2Point*& plist) { vx2life::release_points(plist); }

// The numbers first .. first + count - 1 of a file's points must be ints.
bool numbersfit(vx2Point*& plist, int first, long long count) {
  if ((long long)first + count - 1 <= INT_MAX) return true;
  vx2printf("  !! Point numbers from %d on run past the int range.\n", first);
  release(plist);
  return false;
}

void writenodes(FILE* f, const vx2Point* p, int count, int first) {
  std::fprintf(f, "%d  3  0  0\n", count);
  for (int i = 0; i < count; i++)
    std::fprintf(f, "%d  %.17g %.17g %.17g\n", first + i, p[i].x, p[i].y, p[i].z);
}

// The facets of a sphere of resolution n: two caps of triangles round the
// poles f and f + 1 and the bands of quadrilaterals between the latitudes.
void writespherefacets(FILE* f, int n, int first, int number) {
  int meridians = 2 * n - 2;
  auto P = [&](int k, int i) { return first + 2 + (k % meridians) * (n - 2) + (i - 1); };
  std::fprintf(f, "0  3  0  0\n");
  std::fprintf(f, "%d  0\n", meridians * (n - 1));
  for (int k = 0; k < meridians; k++)
    std::fprintf(f, "3  %d %d %d  # %d\n", first, P(k, 1), P(k + 1, 1), number++);
  for (int i = 1; i <= n - 3; i++)
    for (int k = 0; k < meridians; k++)
      std::fprintf(f, "4  %d %d %d %d  # %d\n", P(k, i), P(k + 1, i), P(k + 1, i + 1), P(k, i + 1),
                   number++);
  for (int k = 0; k < meridians; k++)
    std::fprintf(f, "3  %d %d %d  # %d\n", first + 1, P(k, n - 2), P(k + 1, n - 2), number++);
}

void writetail(FILE* f, const char* comment, const double* c) {
  std::fprintf(f, "\n#hole part\n0\n\n#region part\n0\n\n%s\n", comment);
  std::fprintf(f, "%.17g %.17g %.17g\n", c[0], c[1], c[2]);
}

// A cap polygon: its numbers after the count, a line break before every
// tenth one, then its marker and running number.
void writecap(FILE* f, int n, int from, int marker, int number) {
  std::fprintf(f, "%d  ", n);
  for (int i = 0; i < n; i++) {
    if (i % 10 == 9) std::fprintf(f, "\n    ");
    std::fprintf(f, "%d ", from + i);
  }
  std::fprintf(f, "%d  # %d\n", marker, number);
}

void writecylinderfacets(FILE* f, int n, int first, int number) {
  std::fprintf(f, "0  3  0  0\n");
  std::fprintf(f, "%d  1\n", n + 2);
  writecap(f, n, first, 1, number);
  writecap(f, n, first + n, 2, number + 1);
  for (int j = 0; j < n - 1; j++)
    std::fprintf(f, "4  %d %d %d %d  3  # %d\n", first + j, first + n + j, first + n + j + 1,
                 first + j + 1, number + 2 + j);
  std::fprintf(f, "4  %d %d %d %d  3  # %d\n", first + n - 1, first + 2 * n - 1, first + n, first,
               number + n + 1);
}

}  // namespace

bool vixmoor2::calc_sphere_pts(vx2Sphere* s) {
  int n = s->ppuc;
  if (n < 2) {
    vx2printf("  !! Points per unit circle must be at least 2, not %d.\n", n);
    return false;
  }
  if (!fits(spherecount(*s))) return false;
  vx2printf(" Create sphere/circle points.\n");
  release(s->plist);
  s->plist = vx2life::new_points(spherecount(*s));
  vx2query::Frame f(s->normal, eps3d);
  double r = s->radius, step = kPi / (n - 1);
  if (s->type == 'c') {
    for (int i = 0; i < 2 * n - 2; i++) {
      double a = kPi / 2 + i * step;
      place(f, s->cent, r * std::cos(a), r * std::sin(a), 0, &s->plist[i]);
    }
    return true;
  }
  place(f, s->cent, 0, r, 0, &s->plist[0]);
  place(f, s->cent, 0, -r, 0, &s->plist[1]);
  for (int k = 0; k < 2 * n - 2; k++) {
    double psi = k * step;
    for (int i = 1; i <= n - 2; i++) {
      double a = kPi / 2 + i * step;
      place(f, s->cent, r * std::cos(a) * std::cos(psi), r * std::sin(a),
            r * std::cos(a) * std::sin(psi), &s->plist[2 + k * (n - 2) + (i - 1)]);
    }
  }
  return true;
}

bool vixmoor2::calc_cylinder_pts(vx2Cylinder* c) {
  int n = c->ppuc;
  double d[3];
  vec::sub(c->end2, c->end1, d);
  double len = vec::len(d);
  if (n < 2 || c->nc < 0 || !(len > 0)) {
    vx2printf("  !! A cylinder needs two distinct ends and at least 2 points per circle.\n");
    return false;
  }
  if (!fits((c->nc + 2LL) * n)) return false;
  release(c->plist);
  c->plist = vx2life::new_points((c->nc + 2) * n);
  vx2query::Frame f(d, eps3d);
  double step = 6.283185307179586 / n;
  for (int circle = 0; circle < c->nc + 2; circle++) {
    double centre[3];
    double t = circle == 0 ? 0 : circle == 1 ? 1 : ((circle - 1) * (len / (c->nc + 1))) / len;
    for (int j = 0; j < 3; j++) centre[j] = c->end1[j] + t * d[j];
    for (int i = 0; i < n; i++)
      place(f, centre, c->radius * std::cos(i * step), c->radius * std::sin(i * step), 0,
            &c->plist[circle * n + i]);
  }
  return true;
}

bool vixmoor2::save_sphere(vx2Sphere* s, int first, const char* name) {
  std::string node, smesh;
  if (!vx2query::pathfor(name, ".smesh", smesh) || !vx2query::pathfor(name, ".node", node))
    return false;
  if (s->type != 'c' && s->ppuc < 3) {
    vx2printf("  !! A sphere file needs at least 3 points per unit circle, not %d.\n", s->ppuc);
    return false;
  }
  if (!calc_sphere_pts(s)) return false;
  int count = (int)spherecount(*s);
  if (!numbersfit(s->plist, first, count)) return false;
  vx2printf("  Save sphere points to file %s.\n", node.c_str());
  bool ok = vx2query::writefile(node, [&](FILE* f) { writenodes(f, s->plist, count, first); });
  if (s->type == 'c') return ok;
  if (ok) {
    vx2printf("  Save sphere facets to file %s.\n", smesh.c_str());
    ok = vx2query::writefile(smesh, [&](FILE* f) {
      writespherefacets(f, s->ppuc, first, firstnumber);
      writetail(f, "#The center", s->cent);
    });
  }
  release(s->plist);
  return ok;
}

bool vixmoor2::save_cylinder(vx2Cylinder* c, int first, const char* name) {
  std::string node, smesh;
  if (!vx2query::pathfor(name, ".smesh", smesh) || !vx2query::pathfor(name, ".node", node))
    return false;
  if (!calc_cylinder_pts(c)) return false;
  int n = c->ppuc;
  if (!numbersfit(c->plist, first, (c->nc + 2LL) * n)) return false;
  vx2printf("  Save cylinder's points to file %s.\n", node.c_str());
  bool ok = vx2query::writefile(node, [&](FILE* f) { writenodes(f, c->plist, (c->nc + 2) * n, first); });
  if (ok) {
    vx2printf("  Save cylinder's facets to file %s.\n", smesh.c_str());
    double centre[3];
    for (int j = 0; j < 3; j++) centre[j] = 0.5 * (c->end1[j] + c->end2[j]);
    ok = vx2query::writefile(smesh, [&](FILE* f) {
      writecylinderfacets(f, n, first, firstnumber);
      writetail(f, "#The center of the cylinder", centre);
    });
  }
  release(c->plist);
  return ok;
}

void vixmoor2::release_plists() {
  sphpool->traversalinit();
  for (void* s = sphpool->traverse(); s != nullptr; s = sphpool->traverse())
    release(static_cast<vx2Sphere*>(s)->plist);
  cylpool->traversalinit();
  for (void* c = cylpool->traverse(); c != nullptr; c = cylpool->traverse())
    release(static_cast<vx2Cylinder*>(c)->plist);
}
