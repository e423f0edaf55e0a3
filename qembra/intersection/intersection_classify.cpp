// Exact classification of how points, edges and triangles meet (every
// version), decided by the signs of the orientation test alone; coplanar
// cases turn in the plane through a lifted point off it.
#include "qembra/intersection/contact.h"

#include <utility>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

namespace {
// Signs, not products, of orientation values: a product of two tiny values
// may underflow to 0 and hide that both have the same sign.
int sgn(double x) { return (x > 0.0) - (x < 0.0); }
bool same_side(double x, double y) { return sgn(x) * sgn(y) > 0; }
bool opposite_sides(double x, double y) { return sgn(x) * sgn(y) < 0; }
// Where the line through u and w meets triangle abc, from the signs of the
// three tetrahedra it spans with the triangle's edges (turned by s): apart
// when one is negative, at a vertex when two vanish, else crossing.
contactresult throughtriangle(const double* a, const double* b, const double* c, const double* u,
                              const double* w, double s) {
  const double t1 = s * orient3d(a, b, u, w);
  const double t2 = s * orient3d(b, c, u, w);
  const double t3 = s * orient3d(c, a, u, w);
  if (t1 < 0.0 || t2 < 0.0 || t3 < 0.0) return APART;
  const int zeros = (t1 == 0.0) + (t2 == 0.0) + (t3 == 0.0);
  return zeros >= 2 ? TOUCHVERTEX : INTERSECTING;
}
bool isvertex(const double* p, const double* a, const double* b) {
  return vec::same(p, a) || vec::same(p, b);
}
}  // namespace

contactresult edge_vert_col_inter(const double* a, const double* b, const double* p) {
  int axis = 0;
  while (axis < 3 && a[axis] == b[axis]) axis++;
  if (axis == 3) return APART;
  double lo = a[axis], hi = b[axis];
  if (lo > hi) std::swap(lo, hi);
  const double x = p[axis];
  if (x < lo || x > hi) return APART;
  if (x == lo || x == hi) return TOUCHVERTEX;
  return INTERSECTING;
}

contactresult tri_vert_cop_inter(const double* a, const double* b, const double* c, const double* p,
                                 const double* r) {
  const double s = orient3d(a, b, c, r) >= 0.0 ? -1.0 : 1.0;
  return throughtriangle(a, b, c, r, p, s);
}

contactresult edge_edge_cop_inter(const double* a, const double* b, const double* p,
                                  const double* q, const double* r) {
  const double s1 = orient3d(a, b, r, p), s2 = orient3d(a, b, r, q);
  if (same_side(s1, s2)) return APART;
  const double s3 = orient3d(p, q, r, a), s4 = orient3d(p, q, r, b);
  if (same_side(s3, s4)) return APART;
  if (s1 != 0.0 && s2 != 0.0) {
    if (s3 == 0.0) return edge_vert_col_inter(p, q, a);
    if (s4 != 0.0) return INTERSECTING;
    return edge_vert_col_inter(p, q, b);
  }
  if (s1 != 0.0) return edge_vert_col_inter(a, b, q);
  // s1 = 0: p lies on the line ab.
  contactresult k1 = edge_vert_col_inter(a, b, p);
  if (k1 == INTERSECTING) return k1;
  if (s2 != 0.0) return isvertex(p, a, b) ? TOUCHVERTEX : APART;
  // Both zero: the edges are collinear.
  contactresult k2 = edge_vert_col_inter(a, b, q);
  if (k2 == INTERSECTING) return k2;
  const bool pv = isvertex(p, a, b), qv = isvertex(q, a, b);
  if (pv && qv) return TOUCHEDGE;
  // a or b strictly inside pq, on the first axis where p and q differ.
  int axis = 0;
  while (axis < 3 && p[axis] == q[axis]) axis++;
  if (axis < 3) {
    double lo = p[axis], hi = q[axis];
    if (lo > hi) std::swap(lo, hi);
    if ((a[axis] > lo && a[axis] < hi) || (b[axis] > lo && b[axis] < hi)) return INTERSECTING;
  }
  return (pv || qv) ? TOUCHVERTEX : APART;
}

contactresult tri_edge_cop_inter(const double* a, const double* b, const double* c, const double* p,
                                 const double* q, const double* r) {
  const double* edge[3][2] = {{a, b}, {b, c}, {c, a}};
  bool touches = false;
  for (auto& e : edge) {
    contactresult k = edge_edge_cop_inter(e[0], e[1], p, q, r);
    if (k == TOUCHEDGE || k == INTERSECTING) return k;
    touches = touches || k == TOUCHVERTEX;
  }
  if (tri_vert_cop_inter(a, b, c, p, r) == INTERSECTING ||
      tri_vert_cop_inter(a, b, c, q, r) == INTERSECTING) {
    return INTERSECTING;
  }
  return touches ? TOUCHVERTEX : APART;
}

void liftpoint(const double* a, const double* b, const double* c, double unit, double* r) {
  // Along the normal; a normal too small to move a is pushed off
  // coordinate by coordinate, doubling the step until it shows.
  double ab[3], ac[3], n[3];
  vec::sub(a, b, ab);
  vec::sub(a, c, ac);
  vec::cross(ab, ac, n);
  for (int i = 0; i < 3; i++) r[i] = a[i] + n[i];
  if (!vec::same(r, a)) return;
  for (int i = 0; i < 3; i++) {
    // The step reaches the exponent range's top long before 2100
    // doublings; the bound only keeps non-finite input from looping.
    double k = 2.0;
    for (int guard = 0; a[i] + n[i] == a[i] && guard < 2100; guard++, k *= 2.0) {
      n[i] += n[i] > 0.0 ? k * unit : -k * unit;
    }
    r[i] = a[i] + n[i];
  }
}

contactresult tri_edge_inter_tail(const double* a, const double* b, const double* c,
                                  const double* p, const double* q, double sp, double sq,
                                  double unit) {
  if (same_side(sp, sq)) return APART;
  if (opposite_sides(sp, sq)) {
    return throughtriangle(a, b, c, p, q, sp < 0.0 ? 1.0 : -1.0);
  }
  if (sp != 0.0) return tri_vert_cop_inter(a, b, c, q, p);
  if (sq != 0.0) return tri_vert_cop_inter(a, b, c, p, q);
  // The edge lies in the triangle's plane.
  double r[3];
  liftpoint(a, b, c, unit, r);
  return tri_edge_cop_inter(a, b, c, p, q, r);
}

contactresult tri_edge_inter(const double* a, const double* b, const double* c, const double* p,
                             const double* q, double unit) {
  return tri_edge_inter_tail(a, b, c, p, q, orient3d(a, b, c, p), orient3d(a, b, c, q), unit);
}

contactresult tri_tri_inter(const double* a, const double* b, const double* c, const double* p,
                            const double* q, const double* r, double unit) {
  const double sp = orient3d(a, b, c, p), sq = orient3d(a, b, c, q), sr = orient3d(a, b, c, r);
  if (same_side(sp, sq) && same_side(sp, sr)) return APART;
  const double sa = orient3d(p, q, r, a), sb = orient3d(p, q, r, b), sc = orient3d(p, q, r, c);
  if (same_side(sa, sb) && same_side(sa, sc)) return APART;
  const contactresult e1 = tri_edge_inter_tail(a, b, c, p, q, sp, sq, unit);
  if (e1 == INTERSECTING) return e1;
  const contactresult e2 = tri_edge_inter_tail(a, b, c, q, r, sq, sr, unit);
  if (e2 == INTERSECTING) return e2;
  const contactresult e3 = tri_edge_inter_tail(a, b, c, r, p, sr, sp, unit);
  if (e3 == INTERSECTING) return e3;
  if (e1 == TOUCHEDGE && e2 == TOUCHEDGE && e3 == TOUCHEDGE) return TOUCHFACE;
  if (tri_edge_inter_tail(p, q, r, a, b, sa, sb, unit) == INTERSECTING ||
      tri_edge_inter_tail(p, q, r, b, c, sb, sc, unit) == INTERSECTING ||
      tri_edge_inter_tail(p, q, r, c, a, sc, sa, unit) == INTERSECTING) {
    return INTERSECTING;
  }
  if (e1 == TOUCHEDGE || e2 == TOUCHEDGE || e3 == TOUCHEDGE) return TOUCHEDGE;
  if (e1 == TOUCHVERTEX || e2 == TOUCHVERTEX || e3 == TOUCHVERTEX) return TOUCHVERTEX;
  return APART;
}

}  // namespace QEMBRA_NS
