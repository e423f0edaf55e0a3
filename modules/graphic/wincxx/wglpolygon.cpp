// Cutting a box with a plane and ordering the cut points into a polygon.
#include "wincxx/wglpolygon.h"

#include <algorithm>
#include <cmath>

#include "wincxx/wgltransform.h"

namespace {

// Corners 0 to 3 ring the face z = B.z, corners 4 to 7 the face z = A.z, and the last four pairs
// join k to k + 4. The numbering has to stay in step with the letters in cube_corner: the two ends
// of a pair differ in exactly one letter.
const int cube_edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Each letter picks that coordinate from A or B: corner 6, "BBA", is (B.x, B.y, A.z). A need not
// be the smaller corner.
wGlVector3 cube_corner(int k, wGlVector3 const& A, wGlVector3 const& B) {
  static const char xyz[8][4] = {"AAB", "ABB", "BBB", "BAB", "AAA", "ABA", "BBA", "BAA"};
  const char* c = xyz[k];
  return wGlVector3(c[0] == 'A' ? A.x : B.x, c[1] == 'A' ? A.y : B.y, c[2] == 'A' ? A.z : B.z);
}

// The tolerance is absolute and applies per coordinate; it does not scale with the box.
bool near_point(double const* p, wGlVector3 const& x) {
  return std::fabs(p[0] - x.x) <= 1e-6 && std::fabs(p[1] - x.y) <= 1e-6 &&
         std::fabs(p[2] - x.z) <= 1e-6;
}

// n must be positive. wPolygonShrink returns earlier for n <= 0, and wGlPolygonSortByAngle gets
// here with more than three points.
wGlVector3 centroid(double (*points)[3], int n) {
  wGlVector3 ce(0, 0, 0);
  for (int i = 0; i < n; ++i)
    ce = ce + wGlVector3(points[i][0] / n, points[i][1] / n, points[i][2] / n);
  return ce;
}

}  // namespace

int wCutCube(wGlVector3 const& normal, wGlVector3 const& point, wGlVector3 const& A,
             wGlVector3 const& B, double (*out)[3]) {
  double d = wGlDot(normal, point);
  int count = 0;
  for (auto const& e : cube_edges) {
    wGlVector3 p = cube_corner(e[0], A, B), q = cube_corner(e[1], A, B);
    double den = wGlDot(normal, p) - wGlDot(normal, q);
    // An edge parallel to the plane has no single cut point. If it lies in the plane, its ends are
    // found through the adjoining edges that do cross.
    if (std::fabs(den) < 1e-20)
      continue;
    // t is the weight of p. For the plane z = 0 and a box from -1 to 1, edge {0, 4} has p.z = 1
    // and q.z = -1, so den = 2 and t = (0 + 1) / 2 = 0.5, the middle of the edge.
    double t = (d - wGlDot(normal, q)) / den;
    // Both ends count, so a plane through a corner meets several edges in the same point;
    // near_point then keeps one of them.
    if (t < 0 || t > 1)
      continue;
    wGlVector3 x = p * t + q * (1 - t);
    bool seen = false;
    for (int k = 0; k < count && !seen; ++k) seen = near_point(out[k], x);
    if (seen || count == wGlPolygonSort::max_points)
      continue;
    out[count][0] = x.x;
    out[count][1] = x.y;
    out[count][2] = x.z;
    ++count;
  }
  return count;
}

// Points beyond the sixth are not looked at: the arrays hold six.
wGlPolygonSort::wGlPolygonSort(wGlVector3 const& normal, double (*points)[3], int n_, double eps)
    : n(std::min(n_, int(max_points))), P(), order(nullptr), position(1) {
  // Three points or fewer cannot form a crossing polygon, so P stays zero; calc_order returns
  // early for the same n.
  if (n <= 3)
    return;
  double rx, ry;
  wincxxgl_rotate_rx_ry(rx, ry, normal, eps);
  wGlMatrix4 R, Ry;
  R.rotx(rx);
  Ry.roty(ry);
  R.mult_rhs(Ry);
  for (int i = 0; i < n; ++i) {
    double const* p = points[i];
    // Only the first two rows of the rotation are applied. The crossing tests in is_cutable work
    // on these two coordinates alone.
    P[i][0] = R(0, 0) * p[0] + R(0, 1) * p[1] + R(0, 2) * p[2];
    P[i][1] = R(1, 0) * p[0] + R(1, 1) * p[1] + R(1, 2) * p[2];
  }
}

// True when the segment from a to b is crossed by a segment between two other points. In a convex
// outline this tells a diagonal from a side: for (0,0), (1,1), (1,0), (0,1), the pair 0-1 is cut
// by 2-3 at t = s = 0.5.
bool wGlPolygonSort::is_cutable(int a, int b) const {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Segments that share an end with a-b meet it there and would count as crossings.
      if (i == j || i == a || i == b || j == a || j == b)
        continue;
      double ux = P[a][0] - P[b][0], uy = P[a][1] - P[b][1];
      double vx = P[j][0] - P[i][0], vy = P[j][1] - P[i][1];
      double wx = P[j][0] - P[b][0], wy = P[j][1] - P[b][1];
      double den = ux * vy - uy * vx;
      // Negative den is skipped too: the swapped pair (j, i) tests it.
      if (den < 1e-30)
        continue;
      // t runs from b towards a and s from j towards i; a touch at an end counts as a crossing.
      double t = (wx * vy - wy * vx) / den;
      double s = (ux * wy - uy * wx) / den;
      if (0 <= t && t <= 1 && 0 <= s && s <= 1)
        return true;
    }
  return false;
}

// Fills all six entries even for fewer points, so order_ needs room for six. The pointer is kept
// for next_point. position is not rewound here, so use a new object for each ordering.
void wGlPolygonSort::calc_order(int* order_) {
  order = order_;
  for (int k = 0; k < max_points; ++k) order[k] = k;
  if (n <= 3)
    return;
  while (next_point()) {
  }
}

// Entries before position are settled, the rest are candidates. The first candidate whose line
// from the last settled point is uncrossed is swapped into place. With the four points above,
// 0,1,2,3 becomes 0,2,1,3 in the first step, as 0-1 is a diagonal.
bool wGlPolygonSort::next_point() {
  if (position >= n)
    return false;
  int a = order[position - 1];
  for (int k = position; k < n; ++k)
    if (!is_cutable(a, order[k])) {
      std::swap(order[k], order[position]);
      ++position;
      return true;
    }
  // Every remaining candidate is crossed: calc_order stops and the rest keep their present order.
  return false;
}

void wGlPolygonSortByProjCut(wGlVector3 const& normal, double (*points)[3], int n, int* order,
                             double eps) {
  wGlPolygonSort(normal, points, n, eps).calc_order(order);
}

// When no remaining point has a positive score (a point at the centroid),
// the remaining points follow in index order.
void wGlPolygonSortByAngle(double (*points)[3], int n, int* order) {
  n = std::min(n, int(wGlPolygonSort::max_points));
  order[0] = 0;
  // Entries 0 to 2 are written whatever n is, so order needs room for three even with fewer
  // points.
  if (n <= 3) {
    order[1] = 1;
    order[2] = 2;
    return;
  }
  // Unused entries stay -1 here, whereas calc_order leaves their own index in them.
  for (int k = 1; k < wGlPolygonSort::max_points; ++k) order[k] = -1;
  wGlVector3 ce = centroid(points, n);
  auto used = [&](int j, int upto) { return std::find(order, order + upto, j) != order + upto; };
  int current = 0;
  for (int i = 1; i < n; ++i) {
    wGlVector3 c = wGlVector3(points[current][0], points[current][1], points[current][2]) - ce;
    int pick = -1;
    double best = 0;
    for (int j = 0; j < n; ++j) {
      if (j == current || used(j, i))
        continue;
      wGlVector3 q = wGlVector3(points[j][0], points[j][1], points[j][2]) - ce;
      // The cosine of the angle at the centroid plus 1, so the nearest direction scores highest.
      // From one corner of a square the neighbours score 1 and the opposite corner 0; a tie goes
      // to the lower index.
      double g = wGlDot(c, q) / (c.norm() * q.norm()) + 1;
      // A point at the centroid gives 0 / 0, a NaN, which fails this test and is left to the
      // fallback below.
      if (g > 0 && g > best) {
        best = g;
        pick = j;
      }
    }
    if (pick < 0)
      for (int j = 0; j < n && pick < 0; ++j)
        if (!used(j, i))
          pick = j;
    order[i] = pick;
    current = pick;
  }
}

void wPolygonShrink(double (*points)[3], int n, double factor) {
  if (n <= 0)
    return;
  // Taken before the loop, which overwrites the points. Factor 1 keeps the polygon and 0 collapses
  // it to the centroid.
  wGlVector3 ce = centroid(points, n);
  for (int i = 0; i < n; ++i) {
    points[i][0] = (points[i][0] - ce.x) * factor + ce.x;
    points[i][1] = (points[i][1] - ce.y) * factor + ce.y;
    points[i][2] = (points[i][2] - ce.z) * factor + ce.z;
  }
}

// Types 0 and below have no scale of their own; they only centre.
void wGlTrafoCenterScale(int type, wGlVector3 const& lo, wGlVector3 const& hi, wGlMatrix4& M) {
  // The extents used for the scale must not be zero. For a box of 4 x 2 x 8, types 1 and 2 give
  // 1/4 and type 3 gives 1/8.
  wGlVector3 d = hi - lo;
  double s = 1;
  if (type == 1)
    s = 1 / d.x;
  else if (type == 2)
    s = 1 / std::max(d.x, d.y);
  else if (type >= 3)
    s = 1 / std::max(d.x, std::max(d.y, d.z));
  wGlMatrix4 T, S;
  wGlVector3 c = (lo + hi) * 0.5;
  T.trans(-c.x, -c.y, -c.z);
  S.scale(s, s, s);
  M.mult_lhs(T);
  M.mult_lhs(S);
}
