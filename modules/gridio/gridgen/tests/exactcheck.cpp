// The exact checker and the box fixtures of the driver tests.
#include "exactcheck.h"

#include <gmp.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "gridgen/qembra/qembrawrap.h"

namespace {

// A small owner of an mpq_t.
struct Q {
  mpq_t v;
  Q() { mpq_init(v); }
  // A finite double is a binary fraction, so mpq_set_d takes it over without rounding: 0.1 becomes
  // the double stored for it, not one tenth. Infinities and NaN have no rational value and must
  // not reach here.
  explicit Q(double d) { mpq_init(v), mpq_set_d(v, d); }
  ~Q() { mpq_clear(v); }
  // A member-by-member copy would leave two owners clearing the same GMP storage, so results come
  // back through a Q& the caller owns.
  Q(Q const&) = delete;
  Q& operator=(Q const&) = delete;
};

// Both operands become rationals before the subtraction, so nothing is lost: 1 - 1e-20 keeps its
// tail here, where doubles would give 1.
void sub(Q& r, double a, double b) {
  Q x(a), y(b);
  mpq_sub(r.v, x.v, y.v);
}

// 6 * signed volume of (a, b, c, d), exactly.
void det6(double const* a, double const* b, double const* c, double const* d, Q& out) {
  // The result is u . (v x w) with u, v, w the edges from a. For the origin and the three unit
  // points in x, y, z order it is 1, a volume of 1/6; swapping two corners turns the sign.
  Q u[3], v[3], w[3];
  for (int k = 0; k < 3; ++k) sub(u[k], b[k], a[k]), sub(v[k], c[k], a[k]), sub(w[k], d[k], a[k]);
  Q t, s;
  // The sum starts from zero here, so callers can pass the same Q for cell after cell.
  mpq_set_ui(out.v, 0, 1);
  // The two axes after k in cyclic order, which give each cross product component its sign: k = 1
  // takes v[2] * w[0] - v[0] * w[2].
  int const i1[3] = {1, 2, 0}, i2[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    // u_k * (v_i1 w_i2 - v_i2 w_i1)
    mpq_mul(t.v, v[i1[k]].v, w[i2[k]].v);
    mpq_mul(s.v, v[i2[k]].v, w[i1[k]].v);
    mpq_sub(t.v, t.v, s.v);
    mpq_mul(t.v, t.v, u[k].v);
    mpq_add(out.v, out.v, t.v);
  }
}

// Squared doubled area of triangle (a, b, c), exactly.
void area2sq(double const* a, double const* b, double const* c, Q& out) {
  // The sum of the squared components of u x v. It stays squared because the root is in general
  // not rational; a right triangle with legs 1 gives 1, and the caller's sqrt(1) / 2 is its area
  // 0.5.
  Q u[3], v[3], t, s;
  for (int k = 0; k < 3; ++k) sub(u[k], b[k], a[k]), sub(v[k], c[k], a[k]);
  mpq_set_ui(out.v, 0, 1);
  int const i1[3] = {1, 2, 0}, i2[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    mpq_mul(t.v, u[i1[k]].v, v[i2[k]].v);
    mpq_mul(s.v, u[i2[k]].v, v[i1[k]].v);
    mpq_sub(t.v, t.v, s.v);
    mpq_mul(t.v, t.v, t.v);
    mpq_add(out.v, out.v, t.v);
  }
}

// Point i counts from 1, but the result is indexed from 0. This relies on the columns of a row
// lying side by side, and the pointer is good only as long as the points array of gg.
double const* point(GridGenIO const& gg, int i) { return &(*gg.points)(i, 1); }

void add_facet(Ptr<TArray2<int>>& f, Ptr<TArray1<int>>& m, int row, int marker, int a, int b,
               int c, int d) {
  (*f)(row, 1) = a, (*f)(row, 2) = b, (*f)(row, 3) = c, (*f)(row, 4) = d;
  (*m)(row) = marker;
}

// The eight corners of [lo, hi] from `first` on, and its six faces.
void add_box(GridGenIO& gg, double const lo[3], double const hi[3], int first, int row,
             int marker0) {
  // The bits of i pick the side on each axis, bit 0 for x, bit 1 for y, bit 2 for z: corner 5 is
  // (hi, lo, hi).
  for (int i = 0; i < 8; ++i) {
    (*gg.points)(first + i, 1) = (i & 1) ? hi[0] : lo[0];
    (*gg.points)(first + i, 2) = (i & 2) ? hi[1] : lo[1];
    (*gg.points)(first + i, 3) = (i & 4) ? hi[2] : lo[2];
  }
  // Each row walks round its face, so neighbours differ in one bit and no quadrilateral crosses
  // itself. The faces come as x low, x high, y low, y high, z low, z high, and take the markers
  // marker0 to marker0 + 5 in that order.
  int const faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (int f = 0; f < 6; ++f)
    add_facet(gg.facets, gg.facetregions, row + f, marker0 + f, first + faces[f][0],
              first + faces[f][1], first + faces[f][2], first + faces[f][3]);
}

// The determinant of the edges from p[o[0]] to the other corners, in
// doubles, expanded along its rows or its columns.
double double_determinant(double const* const p[4], int const o[4], bool columns) {
  double e[3][3];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) e[i][k] = p[o[i + 1]][k] - p[o[0]][k];
  // Both expansions have the same exact value but round differently, so near zero one can get the
  // sign right and the other not.
  if (columns)
    return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) +
           e[1][0] * (e[2][1] * e[0][2] - e[2][2] * e[0][1]) +
           e[2][0] * (e[0][1] * e[1][2] - e[0][2] * e[1][1]);
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) +
         e[0][1] * (e[1][2] * e[2][0] - e[1][0] * e[2][2]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// Whether some order of the corners of tetrahedron t, whose exact volume
// has the sign `sign`, gives a determinant in doubles that is 0 or of the
// other sign (an odd order turning the sign it must have).
bool unsound_in_double(GridGenIO const& gg, int t, int sign) {
  double const* p[4];
  for (int i = 0; i < 4; ++i) p[i] = point(gg, (*gg.cells)(t, i + 1));
  // next_permutation visits all 24 orders only when it starts from the sorted one. With two
  // expansions each, a tetrahedron has to pass 48 determinants.
  int o[4] = {0, 1, 2, 3};
  do {
    // The parity of the inversions tells whether the order mirrors the tetrahedron: {1, 0, 2, 3}
    // has one inversion, so its determinant must have the opposite sign.
    int inversions = 0;
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) inversions += o[i] > o[j];
    int const must = inversions % 2 ? -sign : sign;
    for (bool columns : {false, true}) {
      double const v = double_determinant(p, o, columns);
      // Written as a negated test so that a NaN counts as unsound, just as 0 does.
      if (!(must > 0 ? v > 0 : v < 0)) return true;
    }
  } while (std::next_permutation(o, o + 4));
  return false;
}

}  // namespace

// Measures a tetrahedral mesh. Signs and the total volume come from exact arithmetic, with the
// total rounded once at the end; the sums by region and by marker add values already rounded to
// doubles, so they need a tolerance when compared. The record must have cells and cellregions,
// while facets may be absent.
MeshSummary summarize(GridGenIO const& gg) {
  MeshSummary s;
  Q total, d, vol, six(6.0), two(2.0);
  int first_sign = 0;
  for (int t = 1; t <= gg.cells->nrow(); ++t) {
    det6(point(gg, (*gg.cells)(t, 1)), point(gg, (*gg.cells)(t, 2)), point(gg, (*gg.cells)(t, 3)),
         point(gg, (*gg.cells)(t, 4)), d);
    int sign = mpq_sgn(d.v);
    if (sign == 0) ++s.flat;
    if (sign != 0 && unsound_in_double(gg, t, sign)) ++s.double_unsound;
    // A flat cell leaves first_sign at 0, so the first cell with volume sets the orientation the
    // others are held to.
    if (!first_sign) first_sign = sign;
    if (sign && sign != first_sign) ++s.mixed_orientation;
    mpq_abs(vol.v, d.v);
    mpq_div(vol.v, vol.v, six.v);
    mpq_add(total.v, total.v, vol.v);
    double v = mpq_get_d(vol.v);
    if (v > s.maxvolume) s.maxvolume = v;
    s.regionvolume[(*gg.cellregions)(t)] += v;
  }
  s.volume = mpq_get_d(total.v);
  if (!gg.facets) return s;
  // Only three corners of a row are read, so the facets must be triangles, not the four-cornered
  // faces of the box fixtures.
  for (int f = 1; f <= gg.facets->nrow(); ++f) {
    area2sq(point(gg, (*gg.facets)(f, 1)), point(gg, (*gg.facets)(f, 2)),
            point(gg, (*gg.facets)(f, 3)), d);
    double a = std::sqrt(mpq_get_d(d.v)) / 2;
    s.markerarea[(*gg.facetregions)(f)] += a;
    if (a > s.maxfacearea) s.maxfacearea = a;
  }
  return s;
}

// Entry t - 1 is the volume of cell t, whatever its orientation; a flat cell gives 0 and keeps its
// place.
std::vector<double> cell_volumes(GridGenIO const& gg) {
  std::vector<double> v;
  Q d, six(6.0);
  for (int t = 1; t <= gg.cells->nrow(); ++t) {
    det6(point(gg, (*gg.cells)(t, 1)), point(gg, (*gg.cells)(t, 2)), point(gg, (*gg.cells)(t, 3)),
         point(gg, (*gg.cells)(t, 4)), d);
    mpq_abs(d.v, d.v);
    mpq_div(d.v, d.v, six.v);
    v.push_back(mpq_get_d(d.v));
  }
  return v;
}

// Any other number leaves the version in use as it was.
void use_version(int v) {
  if (v == 141) ggQembraVersion141();
  if (v == 142) ggQembraVersion142();
  if (v == 143) ggQembraVersion143();
}

// The centroid is computed in doubles, so `expected` should not hinge on points right at a
// region's border. The first cell that disagrees ends the search, and a mesh without cells passes.
bool regions_by(GridGenIO const& gg, int (*expected)(double const* centroid)) {
  for (int t = 1; t <= gg.cells->nrow(); ++t) {
    double c[3] = {0, 0, 0};
    for (int k = 1; k <= 4; ++k)
      for (int i = 0; i < 3; ++i) c[i] += point(gg, (*gg.cells)(t, k))[i] / 4;
    if ((*gg.cellregions)(t) != expected(c)) return false;
  }
  return true;
}

Ptr<GridGenIO> box_record(double const lo[3], double const hi[3]) {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(8, 3);
  gg->facets = ia2Create(6, 4);
  gg->facetregions = ia1Create(6);
  add_box(*gg, lo, hi, 1, 1, 1);
  return gg;
}

// The cube [0, 3]^3 around the cube [1, 2]^3, whose region point carries number 0 for the hole: 27
// - 1 = 26 remains. The outer faces have markers 1 to 6, the inner ones 7 to 12.
Ptr<GridGenIO> box_with_hole() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(16, 3);
  gg->facets = ia2Create(12, 4);
  gg->facetregions = ia1Create(12);
  double const lo[3] = {0, 0, 0}, hi[3] = {3, 3, 3}, ilo[3] = {1, 1, 1}, ihi[3] = {2, 2, 2};
  add_box(*gg, lo, hi, 1, 1, 1);
  add_box(*gg, ilo, ihi, 9, 7, 7);
  gg->regionpoints = da2Create(1, 3);
  for (int i = 1; i <= 3; ++i) (*gg->regionpoints)(1, i) = 1.5;
  gg->regionnumbers = ia1Create(1);
  (*gg->regionnumbers)(1) = 0;
  gg->regionvolumes = da1Create(1);
  (*gg->regionvolumes)(1) = 0;
  return gg;
}

// Two unit cubes side by side along x, sharing the facet at x = 1, with region 3 below it and
// region 8 above.
Ptr<GridGenIO> box_cut() {
  Ptr<GridGenIO> gg = ggCreate();
  // Points 1-4 at x = 0, 5-8 at x = 1, 9-12 at x = 2; (y, z) = (0,0) (1,0) (1,1) (0,1).
  gg->points = da2Create(12, 3);
  double const yz[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < 4; ++k) {
      (*gg->points)(4 * s + k + 1, 1) = s;
      (*gg->points)(4 * s + k + 1, 2) = yz[k][0];
      (*gg->points)(4 * s + k + 1, 3) = yz[k][1];
    }
  gg->facets = ia2Create(11, 4);
  gg->facetregions = ia1Create(11);
  add_facet(gg->facets, gg->facetregions, 1, 1, 1, 2, 3, 4);
  add_facet(gg->facets, gg->facetregions, 2, 7, 5, 6, 7, 8);  // the inner facet
  add_facet(gg->facets, gg->facetregions, 3, 2, 9, 10, 11, 12);
  int row = 4;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 4; ++k, ++row) {
      // Here a and b are neighbours in section s, and adding 4 gives the same corners one section
      // further on. The modulus closes the ring: s = 0, k = 3 gives 4, 1, 5, 8. Both halves use
      // marker 3 + k, so each long side has one marker over a total area of 2.
      int a = 4 * s + k + 1, b = 4 * s + (k + 1) % 4 + 1;
      add_facet(gg->facets, gg->facetregions, row, 3 + k, a, b, b + 4, a + 4);
    }
  gg->regionpoints = da2Create(2, 3);
  double const rp[2][3] = {{0.5, 0.5, 0.5}, {1.5, 0.5, 0.5}};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) (*gg->regionpoints)(r + 1, i + 1) = rp[r][i];
  gg->regionnumbers = ia1Create(2);
  (*gg->regionnumbers)(1) = 3;
  (*gg->regionnumbers)(2) = 8;
  gg->regionvolumes = da1Create(2);
  (*gg->regionvolumes)(1) = (*gg->regionvolumes)(2) = -1;
  return gg;
}

namespace {

// Twice the signed area of (a, b, c), exactly.
void orient2(double const* a, double const* b, double const* c, Q& out) {
  // Positive when a, b, c turn counterclockwise: (0,0), (1,0), (0,1) gives 1.
  Q u0, u1, v0, v1, t;
  sub(u0, b[0], a[0]), sub(u1, b[1], a[1]), sub(v0, c[0], a[0]), sub(v1, c[1], a[1]);
  mpq_mul(out.v, u0.v, v1.v);
  mpq_mul(t.v, u1.v, v0.v);
  mpq_sub(out.v, out.v, t.v);
}

// The angle at a in degrees, from 0 to 180. atan2 of cross and dot product needs no edge lengths
// and stays accurate for tiny angles, where an arc cosine loses digits.
double angle_at(double const* a, double const* b, double const* c) {
  double u[2] = {b[0] - a[0], b[1] - a[1]}, v[2] = {c[0] - a[0], c[1] - a[1]};
  return std::atan2(std::fabs(u[0] * v[1] - u[1] * v[0]), u[0] * v[0] + u[1] * v[1]) * 180 /
         M_PI;
}

// p lies on the closed segment [a, b]: exactly when `tol` is 0, else
// within distance tol of its line.
bool on_segment(double const* a, double const* b, double const* p, double tol) {
  Q o;
  orient2(a, b, p, o);
  // Twice the area over the base length is the height of p above the line. It is rounded, so with
  // tol 0 the exact sign decides instead.
  double dist = std::fabs(mpq_get_d(o.v)) / std::hypot(b[0] - a[0], b[1] - a[1]);
  if (tol == 0 ? mpq_sgn(o.v) != 0 : dist > tol) return false;
  // Being on the line is not enough: (2, 0) is in line with (0, 0) and (1, 0) but beyond the end.
  // This comparison takes no tolerance.
  for (int k = 0; k < 2; ++k)
    if (p[k] < std::min(a[k], b[k]) || p[k] > std::max(a[k], b[k])) return false;
  return true;
}

}  // namespace

// Measures the triangle mesh `out` and checks it against its input `in`. `out` must have cells,
// facets and facetregions and at least as many points as `in`; only the facets of `in` may be
// absent, and then the chains go unchecked.
PlaneSummary summarize2d(GridGenIO const& in, GridGenIO const& out, double domain, double tol) {
  PlaneSummary s;
  Q total, d, two(2.0);
  int first = 0;
  for (int t = 1; t <= out.cells->nrow(); ++t) {
    double const* p[3];
    for (int k = 0; k < 3; ++k) p[k] = point(out, (*out.cells)(t, k + 1));
    orient2(p[0], p[1], p[2], d);
    int sign = mpq_sgn(d.v);
    if (!sign) ++s.flat;
    if (!first) first = sign;
    if (sign && sign != first) ++s.clockwise;
    mpq_abs(d.v, d.v);
    mpq_div(d.v, d.v, two.v);
    mpq_add(total.v, total.v, d.v);
    s.maxarea = std::max(s.maxarea, mpq_get_d(d.v));
    for (int k = 0; k < 3; ++k) {
      s.minangle = std::min(s.minangle, angle_at(p[k], p[(k + 1) % 3], p[(k + 2) % 3]));
      s.maxedge = std::max(s.maxedge, std::hypot(p[k][0] - p[(k + 1) % 3][0],
                                                 p[k][1] - p[(k + 1) % 3][1]));
    }
  }
  // Without a tolerance the domain must be the exact area as a double, such as 0.75; a positive
  // tol replaces this verdict with a comparison in doubles.
  Q dom(domain);
  s.area_exact = mpq_equal(total.v, dom.v) != 0;
  if (tol > 0) s.area_exact = std::fabs(mpq_get_d(total.v) - domain) <= tol;
  s.area = mpq_get_d(total.v);
  for (int i = 1; i <= in.points->nrow(); ++i)
    for (int k = 1; k <= 2; ++k)
      if ((*out.points)(i, k) != (*in.points)(i, k)) s.inputs_first = false;
  for (int e = 1; e <= out.facets->nrow(); ++e) {
    double const* a = point(out, (*out.facets)(e, 1));
    double const* b = point(out, (*out.facets)(e, 2));
    s.markerlength[(*out.facetregions)(e)] += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  if (!in.facets) return s;
  for (int f = 1; f <= in.facets->nrow(); ++f) {
    double const* a = point(in, (*in.facets)(f, 1));
    double const* b = point(in, (*in.facets)(f, 2));
    double covered = 0;
    for (int e = 1; e <= out.facets->nrow(); ++e) {
      double const* p = point(out, (*out.facets)(e, 1));
      double const* q = point(out, (*out.facets)(e, 2));
      // With both ends on a straight input segment the whole output segment lies on it, so its
      // length counts as covered.
      if (!on_segment(a, b, p, tol) || !on_segment(a, b, q, tol)) continue;
      if ((*out.facetregions)(e) != (*in.facetregions)(f)) s.chains = false;
      covered += std::hypot(q[0] - p[0], q[1] - p[1]);
    }
    // A gap makes the sum too short and an overlap too long: a side of length 1 split into halves
    // covers 0.5 + 0.5. The bound is absolute and does not follow tol.
    if (std::fabs(covered - std::hypot(b[0] - a[0], b[1] - a[1])) > 1e-12) s.chains = false;
  }
  return s;
}

std::string output_tail(const std::string& out) {
  // The size is compared first because an unsigned subtraction would wrap round for a text under
  // 2000 characters, which is returned whole.
  return out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
}

// The circumcentre's offset from p[0], from the coordinates.
void circumcentre_offset(double const* p[4], double c[3]) {
  double u[3][3];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) u[i][k] = p[i + 1][k] - p[0][k];
  auto cross = [](double const* a, double const* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
  };
  auto dot = [](double const* a, double const* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  double n[3][3];
  cross(u[1], u[2], n[0]);
  cross(u[2], u[0], n[1]);
  cross(u[0], u[1], n[2]);
  // Six times the signed volume. For a flat tetrahedron it can be 0, and the division below then
  // gives infinities or NaN, which callers have to expect.
  double const det = dot(u[0], n[0]);
  for (int k = 0; k < 3; ++k)
    c[k] = (dot(u[0], u[0]) * n[0][k] + dot(u[1], u[1]) * n[1][k] + dot(u[2], u[2]) * n[2][k]) /
           (2 * det);
}

// The circumradius over the shortest edge, from the coordinates.
double radius_edge(double const* p[4]) {
  auto dot = [](double const* a, double const* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  double c[3];
  circumcentre_offset(p, c);
  double shortest = HUGE_VAL;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      double e[3] = {p[j][0] - p[i][0], p[j][1] - p[i][1], p[j][2] - p[i][2]};
      shortest = std::fmin(shortest, dot(e, e));
    }
  // p[0] lies on the circumsphere, so the length of the offset c is the radius. Both terms are
  // squares, hence one root: the origin with the three unit points has c = (0.5, 0.5, 0.5) and
  // ratio sqrt(0.75 / 1), about 0.866.
  return std::sqrt(dot(c, c) / shortest);
}

int above_ratio(GridGenIO const& gg, double bound) {
  int above = 0;
  for (int t = 1; t <= gg.cells->nrow(); ++t) {
    double const* p[4];
    double corner[4][3];
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 3; ++k) corner[i][k] = (*gg.points)((*gg.cells)(t, i + 1), k + 1);
      p[i] = corner[i];
    }
    // The factor leaves room for rounding in the ratio, and the negated test also counts a cell
    // whose ratio is NaN.
    if (!(radius_edge(p) <= bound * (1 + 1e-9))) ++above;
  }
  return above;
}

// Counts per cell, so an edge shared by several tetrahedra is counted once for each of them.
int rounding_close_edges(GridGenIO const& gg, double ulps) {
  int close = 0;
  for (int t = 1; t <= gg.cells->nrow(); ++t) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = i + 1; j <= 4; ++j) {
        double const* a = point(gg, (*gg.cells)(t, i));
        double const* b = point(gg, (*gg.cells)(t, j));
        double scale = 0, d2 = 0;
        for (int k = 0; k < 3; ++k) {
          scale = std::max({scale, std::fabs(a[k]), std::fabs(b[k])});
          d2 += (a[k] - b[k]) * (a[k] - b[k]);
        }
        // The limit grows with the larger coordinates of the two ends: near 1 with ulps = 4 it is
        // about 8.9e-16. Equality counts, so coinciding points are found even at the origin, where
        // scale is 0.
        if (std::sqrt(d2) <= ulps * DBL_EPSILON * scale) ++close;
      }
    }
  }
  return close;
}
