// The rectangle and triangle generators.
#include "gridgen/simplegen2d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "gridgen/gridgridgen.h"
#include "stdcxx/error.h"

namespace {

// Turns a few corner coordinates and a count into a one-region polygon record, then meshes it.
// Each gGenerate function here builds its record first and passes it to generate(), which runs
// gGenerate with these switches. The record functions check the area before the count, because the
// area bound is their quotient. A refusal travels as an empty pointer, and generate() turns it
// into an empty grid without starting a run.
const char* const kSwitches = "paAqQ";

Ptr<GridGenIO> refuse(const char* text) {
  ErrorMsg("gridio", true, "%s", text);
  return Ptr<GridGenIO>();
}

// Points, a closed chain of segments with regions 1..n, one region.
Ptr<GridGenIO> polygon(std::vector<double> const& xy, double rx, double ry, double bound) {
  // The coordinates come as x, y pairs in chain order, without the first point repeated at the
  // end. Four points give the segments 1-2, 2-3, 3-4 and 4-1.
  int n = (int)xy.size() / 2;
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(n, 2);
  gg->facets = ia2Create(n, 2);
  gg->facetregions = ia1Create(n);
  for (int m = 1; m <= n; ++m) {
    (*gg->points)(m, 1) = xy[2 * (m - 1)];
    (*gg->points)(m, 2) = xy[2 * (m - 1) + 1];
    (*gg->facets)(m, 1) = m;
    (*gg->facets)(m, 2) = m == n ? 1 : m + 1;
    (*gg->facetregions)(m) = m;
  }
  // Region point, number and area bound belong together through the shared index 1. The callers
  // pass the centre or centroid, which lies inside the outline.
  gg->regionpoints = da2Create(1, 2);
  (*gg->regionpoints)(1, 1) = rx;
  (*gg->regionpoints)(1, 2) = ry;
  gg->regionnumbers = ia1Create(1);
  (*gg->regionnumbers)(1) = 1;
  gg->regionvolumes = da1Create(1);
  (*gg->regionvolumes)(1) = bound;
  return gg;
}

double triangle_area(double x0, double y0, double x1, double y1, double x2, double y2) {
  // The absolute value makes the corner order irrelevant. Corners (0,0), (4,0), (0,3) give 3 * 4 *
  // 0.5 = 6.
  return std::fabs(((y1 - y2) * x0 + (y2 - y0) * x1 + (y0 - y1) * x2) * 0.5);
}

const double kThird = 0.3333333333333333;

Ptr<Grid> generate(Ptr<GridGenIO> const& gg) {
  if (!gg) return Ptr<Grid>();
  return gGenerate(gg, kSwitches);
}

}  // namespace

Ptr<GridGenIO> ggRectRecord(double x0, double y0, double x1, double y1, int n) {
  // Sorting the coordinates lets any two opposite corners describe the rectangle.
  double xmin = std::min(x0, x1), xmax = std::max(x0, x1);
  double ymin = std::min(y0, y1), ymax = std::max(y0, y1);
  double A = (xmax - xmin) * (ymax - ymin);
  // Written as a negation so that a NaN area is refused too; A <= 0 would let it pass.
  if (!(A > 0)) return refuse("rect_vol<=0, calculated with param 1-4");
  // An area beyond the double range gives no bound: the count would be lost.
  if (!std::isfinite(A)) return refuse("rect_vol is not a finite number, calculated with param 1-4");
  // A is positive here, so a negative bound can only come from a negative n. An area of 12 with n
  // = 100 gives 0.12.
  double bound = A / (double)n;
  if (bound < 0) return refuse("desired_nnodes<0 (param 5)");
  return polygon({xmin, ymin, xmax, ymin, xmax, ymax, xmin, ymax}, (xmin + xmax) * 0.5,
                 (ymin + ymax) * 0.5, bound);
}

Ptr<GridGenIO> ggTriangleRecord(double x0, double y0, double x1, double y1, double x2,
                                double y2, int n) {
  double A = triangle_area(x0, y0, x1, y1, x2, y2);
  if (!(A > 0)) return refuse("tri_vol<=0, calculated with param 1-6");
  if (!std::isfinite(A)) return refuse("tri_vol is not a finite number, calculated with param 1-6");
  double bound = A / (double)n;
  if (bound < 0) return refuse("desired_nnodes<0 (param 7)");
  return polygon({x0, y0, x1, y1, x2, y2}, (x0 + x1 + x2) * kThird, (y0 + y1 + y2) * kThird,
                 bound);
}

Ptr<GridGenIO> ggTriangle2Record(double x0, double y0, double x1, double y1, double x2,
                                 double y2, int n) {
  double A = triangle_area(x0, y0, x1, y1, x2, y2);
  if (!(A > 0)) return refuse("tri_vol<=0, calculated with param 1-6");
  if (!std::isfinite(A)) return refuse("tri_vol is not a finite number, calculated with param 1-6");
  // This must come before the side loop, which divides by n - 1.
  if (n < 2) return refuse("desired_nedges<2 (param 7)");
  // The divisor is compared with the integer range before it is truncated.
  double T = n * 0.5 * (n + 1.0);
  // T is computed in double, so the product cannot overflow an int. n = 10 gives 55, and n = 65535
  // is the largest count that passes.
  if (T > (double)INT_MAX) return refuse("desired_nedges too large: area bound<0 (param 7)");
  double bound = A / (double)(int)T;
  double cx[3] = {x0, x1, x2}, cy[3] = {y0, y1, y2};
  std::vector<double> xy;
  xy.reserve(6 * (n - 1));
  for (int k = 0; k < 3; ++k) {
    double px = cx[k], py = cy[k], qx = cx[(k + 1) % 3], qy = cy[(k + 1) % 3];
    // Each side stops one point short of its end corner, which the next side adds as its first
    // point, so no corner appears twice. n = 2 gives just the three corners; n = 3 adds the side
    // midpoints.
    for (int i = 0; i <= n - 2; ++i) {
      xy.push_back(i * (qx - px) / (n - 1) + px);
      xy.push_back(i * (qy - py) / (n - 1) + py);
    }
  }
  return polygon(xy, (x0 + x1 + x2) * kThird, (y0 + y1 + y2) * kThird, bound);
}

Ptr<Grid> gGenerateRect(double x0, double y0, double x1, double y1, int n) {
  ErrorCallStack ecs("gGenerateRect(x0=%f,y0=%f,x1=%f,y1=%f, desired_nnodes=%i)", x0, y0, x1,
                     y1, n);
  return generate(ggRectRecord(x0, y0, x1, y1, n));
}

Ptr<Grid> gGenerateTriangle(double x0, double y0, double x1, double y1, double x2, double y2,
                            int n) {
  ErrorCallStack ecs(
      "gGenerateTriangle(x0=%f,y0=%f,x1=%f,y1=%f,x2=%f,y2=%f, desired_nnodes=%i)", x0, y0, x1,
      y1, x2, y2, n);
  return generate(ggTriangleRecord(x0, y0, x1, y1, x2, y2, n));
}

Ptr<Grid> gGenerateTriangle2(double x0, double y0, double x1, double y1, double x2, double y2,
                             int n) {
  ErrorCallStack ecs(
      "gGenerateTriangle2(x0=%f,y0=%f,x1=%f,y1=%f,x2=%f,y2=%f, desired_nedges=%i)", x0, y0, x1,
      y1, x2, y2, n);
  return generate(ggTriangle2Record(x0, y0, x1, y1, x2, y2, n));
}
