// Measurements of points named by number: orientation and lifted
// orientation, in-sphere tests, angle, distances, face normal and the
// quality report of one tetrahedron.
#include <cmath>
#include <cstdarg>
#include <stdexcept>
#include <string>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "vx2model/vx2query.h"

namespace vec = qembra_142::vec;
using vx2query::xyz;

namespace {

const double kPi = 3.141592653589793;
const char* kWrong = "  Error:  Wrong parameters.\n";

// Finds all points or prints the wrong-parameters line.
bool points(vixmoor2& m, int count, const int* v, vx2Point** p) {
  if (vx2query::findall(m, count, v, p, nullptr)) return true;
  vx2printf("%s", kWrong);
  return false;
}

// Finds all points of a command whose answer is a number: a missing point
// is an error naming the command and the point, since any number returned
// would read as a real answer.
void needpoints(vixmoor2& m, const char* command, int count, const int* v, vx2Point** p) {
  for (int i = 0; i < count; i++) {
    p[i] = m.find_pt(v[i]);
    if (p[i] == nullptr)
      throw std::invalid_argument(std::string(command) + ": point " + std::to_string(v[i]) +
                                  " does not exist");
  }
}

double edgesum(vx2Point* const* p) {
  double s = 0;
  for (int i = 0; i < 4; i++)
    for (int j = i + 1; j < 4; j++) s += vec::dist(xyz(p[i]), xyz(p[j]));
  return s;
}

// The quality figures of a tetrahedron a, b, c, d with the rows a - d, b - d,
// c - d factored once; false for a flat one (a zero row or pivot).
struct TetQuality {
  double volume, centre[3], R, h, l, L, total, smallest, largest;
  bool compute(const double* a, const double* b, const double* c, const double* d);
};

bool TetQuality::compute(const double* a, const double* b, const double* c, const double* d) {
  qembra_142::qembramesh g;
  double M[4][4], rows[3][3];
  int ps[4];
  double sign;
  const double* corner[] = {a, b, c};
  for (int i = 0; i < 3; i++) {
    vec::sub(corner[i], d, rows[i]);
    for (int j = 0; j < 3; j++) M[i][j] = rows[i][j];
  }
  if (!g.lu_decmp(M, 3, ps, &sign, 0)) return false;
  volume = std::fabs(M[ps[0]][0] * M[ps[1]][1] * M[ps[2]][2]) / 6;
  double x[4];
  for (int i = 0; i < 3; i++) x[i] = 0.5 * vec::dot(rows[i], rows[i]);
  g.lu_solve(M, 3, ps, x, 0);
  for (int i = 0; i < 3; i++) centre[i] = d[i] + x[i];
  R = vec::len(x);
  const double* e[6][2] = {{a, d}, {b, d}, {c, d}, {b, a}, {c, b}, {a, c}};
  l = L = vec::dist(e[0][0], e[0][1]);
  for (auto& k : e) {
    double len = vec::dist(k[0], k[1]);
    if (len < l) l = len;
    if (len > L) L = len;
  }
  // |n_j| is the reciprocal of the height of corner j over its face; the
  // fourth corner's normal is the negated sum of the other three.
  double n[4][4];
  for (int j = 0; j < 3; j++) {
    for (int i = 0; i < 3; i++) n[j][i] = i == j ? 1 : 0;
    g.lu_solve(M, 3, ps, n[j], 0);
  }
  for (int i = 0; i < 3; i++) n[3][i] = -(n[0][i] + n[1][i] + n[2][i]);
  double longest = 0;
  for (auto& v : n) longest = std::fmax(longest, vec::len(v));
  h = 1 / longest;
  for (auto& v : n) {
    double len = vec::len(v);
    if (len > 0)
      for (int i = 0; i < 3; i++) v[i] /= len;
  }
  total = 0;
  smallest = kPi;
  largest = 0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      double angle = std::acos(vec::clampcos(-vec::dot(n[i], n[j])));
      total += angle;
      smallest = std::fmin(smallest, angle);
      largest = std::fmax(largest, angle);
    }
  }
  return true;
}

}  // namespace

namespace vx2query {

int test_insphere(vixmoor2& m, int t, int count, const int* v) {
  vx2Sphere* s = create_sphere(m, count, v);
  if (s == nullptr) return -3;
  vx2Point* pt = m.find_pt(t);
  if (pt == nullptr) return -4;
  double d = vec::dist(xyz(pt), s->cent) - s->radius;
  // The verdict is the result; under quiet the script has it without a line.
  if (m.eps3d >= std::fabs(d) / s->radius) {
    if (!m.quiet) vx2printf("  Cosphere.\n");
    return 0;
  }
  if (!m.quiet) vx2printf(d > 0 ? "  Outside.\n" : "  Inside.\n");
  return d > 0 ? -1 : 1;
}

}  // namespace vx2query

int test_insphere_n(vixmoor2* m, int t, int count, ...) {
  int v[4];
  va_list ap;
  va_start(ap, count);
  bool ok = vx2query::readints(ap, count, v);
  va_end(ap);
  return vx2query::test_insphere(*m, t, ok ? count : 0, v);
}

int vixmoor2::test_insphere(int a, int b, int c, int d, int t) {
  int v[] = {a, b, c, d};
  return vx2query::test_insphere(*this, t, 4, v);
}

int vixmoor2::test_insphere_tri(int a, int b, int c, int t) {
  int v[] = {a, b, c};
  return vx2query::test_insphere(*this, t, 3, v);
}

int vixmoor2::test_insphere_seg(int a, int b, int t) {
  int v[] = {a, b};
  return vx2query::test_insphere(*this, t, 2, v);
}

int vixmoor2::test_orient3d(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2Point* p[4];
  needpoints(*this, "test_orient3d", 4, v, p);
  qembra_142::exactinit();
  double det = qembra_142::orient3d(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(p[3]));
  int verdict = det > 0 ? 1 : det < 0 ? -1 : 0;
  if (quiet) return verdict;  // the result says it
  if (det == 0) {
    vx2printf("  Coplanar (exact).\n");
    return 0;
  }
  double s = edgesum(p) / 6;
  if (eps3d > std::fabs(det) / (s * s * s)) vx2printf("  Coplanar (approximate).\n");
  vx2printf(det > 0 ? "  Below (exact).\n" : "  Above (exact).\n");
  return verdict;
}

// The lifted orientation: the in-sphere determinant of the points raised to
// their weights, made independent of the orientation of a, b, c, d; its
// sign is the result (1 inside, -1 outside, 0 on the sphere).
int vixmoor2::test_orient4d(int a, int b, int c, int d, int e, double wa, double wb, double wc,
                            double wd, double we) {
  int v[] = {a, b, c, d, e};
  vx2Point* p[5];
  needpoints(*this, "test_orient4d", 5, v, p);
  qembra_142::exactinit();
  double o = qembra_142::orient3d(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(p[3]));
  double r[4][3];
  for (int i = 0; i < 4; i++) vec::sub(xyz(p[i]), xyz(p[4]), r[i]);
  double aex = r[0][0], aey = r[0][1], aez = r[0][2], bex = r[1][0], bey = r[1][1], bez = r[1][2];
  double cex = r[2][0], cey = r[2][1], cez = r[2][2], dex = r[3][0], dey = r[3][1], dez = r[3][2];
  double ah = wa - we, bh = wb - we, ch = wc - we, dh = wd - we;
  double ab = aex * bey - bex * aey, bc = bex * cey - cex * bey, cd = cex * dey - dex * cey;
  double da = dex * aey - aex * dey, ac = aex * cey - cex * aey, bd = bex * dey - dex * bey;
  double abc = aez * bc - bez * ac + cez * ab, bcd = bez * cd - cez * bd + dez * bc;
  double cda = cez * da + dez * ac + aez * cd, dab = dez * ab + aez * bd + bez * da;
  double det = (dh * abc - ch * dab) + (bh * cda - ah * bcd);
  if (o < 0) det = -det;
  if (det == 0) det = 0;  // no "-0" from the turned sign
  if (!quiet) {
    vx2printf(" det = %g.\n", det);
    vx2printf(det > 0 ? " Below (in sphere).\n" : det < 0 ? " Above (out sphere).\n"
                                                           : " On (co-sphere).\n");
  }
  return det > 0 ? 1 : det < 0 ? -1 : 0;
}

double vixmoor2::interiorangle(int a, int b, int c) {
  int v[] = {a, b, c};
  vx2Point* p[3];
  needpoints(*this, "interiorangle", 3, v, p);
  double u[3], w[3];
  vec::sub(xyz(p[1]), xyz(p[0]), u);
  vec::sub(xyz(p[2]), xyz(p[0]), w);
  double lu = vec::len(u), lw = vec::len(w);
  if (!(lu > 0 && lw > 0)) {
    vx2printf("%s", kWrong);
    return 0;
  }
  return std::acos(vec::clampcos(vec::dot(u, w) / (lu * lw)));
}

double vixmoor2::shortdistance(int a, int b, int c, int d) {
  vx2Point* pa;
  needpoints(*this, "shortdistance", 1, &a, &pa);
  int v[] = {b, c, d};
  vx2Point* p[3];
  double n[3];
  needpoints(*this, "shortdistance", 3, v, p);
  if (!vx2query::unitnormal(xyz(p[0]), xyz(p[1]), xyz(p[2]), n)) {
    vx2printf("%s", kWrong);
    return 0;
  }
  if (!quiet) vx2printf("  Facet unit normal:  (%g, %g, %g).\n", n[0], n[1], n[2]);
  double r[3];
  vec::sub(xyz(p[0]), xyz(pa), r);
  double dist = vec::dot(r, n);
  if (!quiet) vx2printf("  Projection distance:  %g.\n", dist);
  return dist;
}

void vixmoor2::facenormal(int a, int b, int c) {
  if (quiet) return;
  int v[] = {a, b, c};
  vx2Point* p[3];
  double n[3];
  if (!points(*this, 3, v, p)) return;
  if (!vx2query::unitnormal(xyz(p[0]), xyz(p[1]), xyz(p[2]), n)) {
    vx2printf("%s", kWrong);
    return;
  }
  vx2printf("  Facet unit normal:  (%g, %g, %g).\n", n[0], n[1], n[2]);
}

double vixmoor2::distance(int a, int b) {
  int v[] = {a, b};
  vx2Point* p[2];
  needpoints(*this, "distance", 2, v, p);
  return vec::dist(xyz(p[0]), xyz(p[1]));
}

void vixmoor2::tell_tetqual(int a, int b, int c, int d) {
  int v[] = {a, b, c, d};
  vx2Point* p[4];
  if (!points(*this, 4, v, p)) return;
  TetQuality q;
  if (!q.compute(xyz(p[0]), xyz(p[1]), xyz(p[2]), xyz(p[3]))) {
    vx2printf("  Degenerate tetrahedron: its corners are coplanar or coincide.\n");
    return;
  }
  vx2printf("  volume =  %g.\n", q.volume);
  vx2printf("  circum center: (%g, %g, %g).\n", q.centre[0], q.centre[1], q.centre[2]);
  vx2printf("  circumradius (R):  %g.\n", q.R);
  vx2printf("  smallest height (h):  %g.\n", q.h);
  vx2printf("  smallest edge (l) length:  %g.\n", q.l);
  vx2printf("  longest edge (L) length:  %g.\n", q.L);
  vx2printf("  radius-edge ratio (R/l):  %g.\n", std::sqrt(q.R * q.R / (q.l * q.l)));
  vx2printf("  aspect ratio (R/h):  %g.\n", q.R / q.h);
  vx2printf("  total dihedral angle:  %g.\n", 180 * q.total / kPi);
  vx2printf("  smallest dihedral angle:  %g.\n", q.smallest / kPi * 180);
  vx2printf("  largest dihedral angle:  %g.\n", q.largest / kPi * 180);
}
