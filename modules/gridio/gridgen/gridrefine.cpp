// gRefine and gref1d.
#include "gridgen/gridrefine.h"

#include <cmath>
#include <vector>

#include "gridgen/gggenerate.h"
#include "gridgen/gridgridgen.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// A NaN length or bound never splits: the comparison is false.
bool too_long(double xa, double xb, double h) { return 0.9 * std::fabs(xa - xb) > h; }

// The generator relaxes given bounds while it refines a given mesh: a new
// tetrahedron takes 1.2 times the bound of the one it replaced, or the
// bound of a neighbour. So a refined mesh may hold cells above the bound of
// the given cell they lie in; it is refined again, each cell under the
// bound of the given cell holding its centroid, until every cell keeps it.
int const bound_passes = 8;

// A tetrahedron's volume and centroid.
double tet_volume(TArray2<double>& x, TArray2<int>& c, int t, double* centroid) {
  double const* p[4];
  for (int v = 0; v < 4; ++v) p[v] = &x(c(t, v + 1), 1);
  double e[3][3];
  for (int k = 0; k < 3; ++k) {
    centroid[k] = (p[0][k] + p[1][k] + p[2][k] + p[3][k]) * 0.25;
    for (int v = 0; v < 3; ++v) e[v][k] = p[v][k] - p[3][k];
  }
  return std::fabs(e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                   e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                   e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0])) /
         6.0;
}

// The bound of the given cell holding each cell's centroid; `over` tells whether a cell exceeds it. A
// cell with no home found keeps no bound.
Ptr<TArray1<double>> home_bounds(Ptr<Grid> const& given, TArray1<double>& bounds, GridGenIO& out,
                                 bool& over) {
  TArray2<int>& c = *out.cells;
  int const n = c.nrow();
  Ptr<DArray2> centroids = da2Create(n, 3);
  std::vector<double> volume((size_t)n + 1);
  for (int t = 1; t <= n; ++t) volume[(size_t)t] = tet_volume(*out.points, c, t, &(*centroids)(t, 1));
  Ptr<IArray1> home = ia1Create(n);
  gFindPointsInCells(home, given, centroids);
  Ptr<TArray1<double>> b = da1Create(n);
  over = false;
  for (int t = 1; t <= n; ++t) {
    int const h = (*home)(t);
    (*b)(t) = h ? bounds(h) : -1;
    over = over || (h && bounds(h) > 0 && volume[(size_t)t] > bounds(h));
  }
  return b;
}

Ptr<GridGenIO> keep_bounds(Ptr<Grid> const& g, Ptr<TArray1<double>> const& bounds,
                           const char* flags, Ptr<GridGenIO> out) {
  if (!out || !out->cells || !out->points || out->points->ncol() != 3 || !bounds ||
      bounds->nall() != gCellNodes(g)->nrow())
    return out;
  for (int pass = 0; pass < bound_passes && out; ++pass) {
    bool over = false;
    Ptr<TArray1<double>> b = home_bounds(g, *bounds, *out, over);
    if (!over) break;
    out->cellvolumes = b;
    out = ggGenerate(out, flags);
  }
  return out;
}

}  // namespace

Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags) {
  threadview_grp grp("gRefine(g,cellarea,flags)", nullptr);
  if (!g) return Ptr<Grid>();
  if (gSpaceDim(g) == 1) return gref1d(g, cellarea);
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->cellvolumes = cellarea;
  Ptr<GridGenIO> out = ggGenerate(gg, flags);
  if (gSpaceDim(g) == 3) out = keep_bounds(g, cellarea, flags, out);
  return gCreateGG(out);
}

Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h) {
  if (!g) return Ptr<Grid>();
  Ptr<IArray2> const& cells = gCellNodes(g);
  int nc = cells ? cells->nrow() : 0;
  int nh = h ? h->nall() : 0;
  if (nh != nc) {
    ErrorMsg("gridio", false, "gref1d: %d cell bounds for %d cells", nh, nc);
    return Ptr<Grid>();
  }
  DArray2& x = *g->coord;
  int nn = x.nrow(), nr = 0;
  for (int k = 1; k <= nh; ++k)
    if (too_long(x((*cells)(k, 1), 1), x((*cells)(k, 2), 1), (*h)(k))) ++nr;
  Ptr<DArray2> points = da2Create(nn + nr, 1);
  int ixf = 1;
  for (int i = 1; i <= nn; ++i) (*points)(ixf++, 1) = x(i, 1);
  for (int k = 1; k <= nh; ++k) {
    double xa = x((*cells)(k, 1), 1), xb = x((*cells)(k, 2), 1);
    if (too_long(xa, xb, (*h)(k))) (*points)(ixf++, 1) = (xa + xb) * 0.5;
  }
  VX_ASSERT((nn + nr) == (ixf - 1), "gref1d");
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->points = points;
  return gCreateGG(ggGenerate(gg, "paq"));
}
