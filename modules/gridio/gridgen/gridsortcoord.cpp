// Sorting the nodes of one-dimensional grids.
#include "gridgen/gridsortcoord.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "array/arrayclone.h"
#include "stdcxx/error.h"

namespace {

// perm[i-1]: the old number of the node that gets the new number i.
// Coordinates that are no number go last, which keeps the order strict for
// the sort; the check of the two largest then refuses the grid.
std::vector<int> sorted_numbers(Ptr<DArray2> const& x) {
  std::vector<int> perm((size_t)x->nrow());
  for (size_t i = 0; i < perm.size(); ++i) perm[i] = (int)i + 1;
  std::stable_sort(perm.begin(), perm.end(), [&x](int a, int b) {
    double const u = (*x)(a, 1), v = (*x)(b, 1);
    return std::isnan(v) ? !std::isnan(u) : u < v;
  });
  return perm;
}

// Replaces the node numbers of the first `columns` columns by their images.
Ptr<IArray2> renumbered(Ptr<IArray2> const& a, std::vector<int> const& inv, int columns) {
  if (!a) return a;
  Ptr<IArray2> b = ia2Clone(a);  // the shape only
  for (int i = 1; i <= b->nrow(); ++i)
    for (int j = 1; j <= b->ncol(); ++j) {
      int const k = (*a)(i, j);
      (*b)(i, j) = j <= columns && k >= 1 && k < (int)inv.size() ? inv[(size_t)k] : k;
    }
  return b;
}

}  // namespace

Ptr<Grid> gSortCoord(Ptr<Grid> g) {
  if (g->spacedim > 1) return g;
  Ptr<DArray2> const& x = g->coord;
  int const n = x->nrow();
  std::vector<int> const perm = sorted_numbers(x);
  Ptr<DArray2> y = da2Clone(x);
  for (int i = 1; i <= n; ++i) (*y)(i, 1) = (*x)(perm[(size_t)i - 1], 1);
  // Only the two largest are compared: a grid whose last cell would shrink
  // to nothing is refused.
  if (n >= 2 && !(std::fabs((*y)(n, 1) - (*y)(n - 1, 1)) >= 1e-12)) {
    ErrorMsg("grid", false, "gSortCoord: the two largest coordinates %g and %g are closer than 1e-12",
             (*y)(n - 1, 1), (*y)(n, 1));
    return Ptr<Grid>();
  }
  std::vector<int> inv((size_t)n + 1, 0);
  for (int i = 1; i <= n; ++i) inv[(size_t)perm[(size_t)i - 1]] = i;
  Ptr<Grid> s = gCreate(y, renumbered(gCellNodes(g), inv, 2), gCellRegions(g),
                        renumbered(gBFaceNodes(g), inv, 1), gBFaceRegions(g));
  if (g->regionpoints) s->regionpoints = g->regionpoints;
  if (g->regionnumbers) s->regionnumbers = g->regionnumbers;
  if (g->regionvolumes) s->regionvolumes = g->regionvolumes;
  return s;
}
