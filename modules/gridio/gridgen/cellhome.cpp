// Point location in a tetrahedral grid by buckets of a uniform box grid:
// each cell is listed in every bucket its bounding box meets.
#include "gridgen/cellhome.h"

#include <algorithm>
#include <cmath>

// Six times the signed volume of the tetrahedron: zero when the points are coplanar, and of
// opposite sign when two are swapped. The unit corner with d at the origin gives 1.
double tet_det6(double const* a, double const* b, double const* c, double const* d) {
  double u[3], w[3], z[3];
  for (int k = 0; k < 3; ++k) u[k] = a[k] - d[k], w[k] = b[k] - d[k], z[k] = c[k] - d[k];
  return u[0] * (w[1] * z[2] - w[2] * z[1]) - u[1] * (w[0] * z[2] - w[2] * z[0]) +
         u[2] * (w[0] * z[1] - w[1] * z[0]);
}

CellHome::CellHome(TArray2<double>& x, TArray2<int>& c) : coord(x), cells(c) {
  int const n = coord.nrow(), m = cells.nrow();
  double hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = hi[k] = n > 0 ? coord(1, k + 1) : 0;
    for (int i = 2; i <= n; ++i) {
      lo[k] = std::min(lo[k], coord(i, k + 1));
      hi[k] = std::max(hi[k], coord(i, k + 1));
    }
  }
  // About one bucket per cell, within limits: 30 cells give nb = 3, a million are capped at 64,
  // and none still give 1.
  nb = std::max(1, std::min(64, (int)std::cbrt((double)m)));
  // A flat axis gets width 1, so that slot does not divide by zero.
  for (int k = 0; k < 3; ++k) width[k] = hi[k] > lo[k] ? (hi[k] - lo[k]) / nb : 1;
  buckets.assign((size_t)nb * nb * nb, {});
  for (int t = 1; t <= m; ++t) {
    int a[3], b[3];
    for (int k = 0; k < 3; ++k) {
      double cmin = coord(cells(t, 1), k + 1), cmax = cmin;
      for (int v = 2; v <= 4; ++v) {
        cmin = std::min(cmin, coord(cells(t, v), k + 1));
        cmax = std::max(cmax, coord(cells(t, v), k + 1));
      }
      // slot never decreases with v, so the bucket of a point in the cell falls within these
      // ranges. That is why find can search a single bucket.
      a[k] = slot(cmin, k), b[k] = slot(cmax, k);
    }
    for (int i = a[0]; i <= b[0]; ++i)
      for (int j = a[1]; j <= b[1]; ++j)
        for (int k = a[2]; k <= b[2]; ++k) buckets[bucket(i, j, k)].push_back(t);
  }
}

int CellHome::slot(double v, int axis) const {
  int s = (int)std::floor((v - lo[axis]) / width[axis]);
  // The upper bound itself would land in slot nb, so it is pulled back to nb - 1. Points outside
  // go to an edge bucket, where holds decides.
  return std::max(0, std::min(nb - 1, s));
}

// Inside or on the boundary: the four orientations with x in place of a
// corner do not differ in sign.
bool CellHome::holds(int c, double const* x) const {
  double const* p[4];
  for (int v = 0; v < 4; ++v) p[v] = &coord(cells(c, v + 1), 1);
  double const s[4] = {tet_det6(x, p[1], p[2], p[3]), tet_det6(p[0], x, p[2], p[3]),
                       tet_det6(p[0], p[1], x, p[3]), tet_det6(p[0], p[1], p[2], x)};
  bool pos = true, neg = true;
  // A zero agrees with both signs, so faces count as inside, and cells of either orientation are
  // accepted.
  for (double v : s) pos = pos && v >= 0, neg = neg && v <= 0;
  return pos || neg;
}

int CellHome::find(double const* x) const {
  if (!std::isfinite(x[0]) || !std::isfinite(x[1]) || !std::isfinite(x[2])) return 0;
  // Buckets list cells in ascending order, so a point on a shared face goes to the lowest-numbered
  // cell holding it. Zero means none.
  for (int t : buckets[bucket(slot(x[0], 0), slot(x[1], 1), slot(x[2], 2))])
    if (holds(t, x)) return t;
  return 0;
}
