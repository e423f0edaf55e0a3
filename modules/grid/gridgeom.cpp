// Orientation, scaling, cell sizes per region, boundary normals and cell
// midpoints of a grid.
#include "grid/gridgeom.h"

#include <algorithm>
#include <cmath>

#include "array/arraylib.h"
#include "grid/adjacency.h"
#include "grid/gridview.h"
#include "stdsys/dprintf.h"

namespace {

// Six times the signed volume of the cell's first four nodes.
double volume6(DView2 const& x, IView2 const& cn, int i) {
  int const a = cn(i, 1), b = cn(i, 2), c = cn(i, 3), e = cn(i, 4);
  double const x1 = x(a, 1), y1 = x(a, 2), z1 = x(a, 3);
  double const x2 = x(b, 1) - x1, y2 = x(b, 2) - y1, z2 = x(b, 3) - z1;
  double const x3 = x(c, 1) - x1, y3 = x(c, 2) - y1, z3 = x(c, 3) - z1;
  double const x4 = x(e, 1) - x1, y4 = x(e, 2) - y1, z4 = x(e, 3) - z1;
  return x2 * (y3 * z4 - y4 * z3) + x3 * (y4 * z2 - z4 * y2) + x4 * (y2 * z3 - y3 * z2);
}

// Coordinate columns; one for a one-dimensional coordinate array.
int coord_dim(DArray2 const& c) { return c.dim() == 1 ? 1 : c.ncol(); }

// Shortest (longest) edge over all node pairs of a cell, in the first d
// coordinates; |x1 - x2| in one dimension, 0 beyond three.
double cell_size(DView2 const& x, IView2 const& cn, int i, int d, bool longest) {
  if (d == 1) return std::fabs(x(cn(i, 1), 1) - x(cn(i, 2), 1));
  if (d != 2 && d != 3) return 0;
  double h = longest ? 0 : 1e300;
  for (int a = 1; a <= d + 1; ++a)
    for (int b = a + 1; b <= d + 1; ++b) {
      double s = 0;
      for (int k = 1; k <= d; ++k) {
        double const t = x(cn(i, a), k) - x(cn(i, b), k);
        s += t * t;
      }
      s = std::sqrt(s);
      h = longest ? std::max(h, s) : std::min(h, s);
    }
  return h;
}

// Walks every cell through colour, partition and zone: f(cell, zone).
template <class F>
void walk_cells(Grid& g, F f) {
  IArray1 &cp = *g.color_partition, &pz = *g.partition_zone, &zc = *g.zone_cells;
  for (int k = 1; k < cp.nall(); ++k)
    for (int p = cp(k); p < cp(k + 1); ++p)
      for (int z = pz(p); z < pz(p + 1); ++z)
        for (int i = zc(z); i < zc(z + 1); ++i) f(i, z);
}

Ptr<DArray1> cell_sizes(Grid& g, bool longest) {
  int const nr = g.nregion[gCell];
  Ptr<DArray1> h = da1Create(nr);
  for (int r = 1; r <= nr; ++r) (*h)(r) = longest ? 0 : 1e30;
  int const d = coord_dim(*g.coord);
  DView2 x(*g.coord);
  IView2 cn(*g.adj[gCell][gNode]);
  IArray1& zr = *g.zone_regions;
  walk_cells(g, [&](int i, int z) {
    if (zr(z) < 1 || zr(z) > nr) return;  // region 0: outside every region
    double& e = (*h)(zr(z));
    double const s = cell_size(x, cn, i, d, longest);
    e = longest ? std::max(e, s) : std::min(e, s);
  });
  return h;
}

// Raw normal of boundary face f: +1 in one dimension, the edge turned a
// quarter counter-clockwise in two, the cross product in three.
void raw_normal(DView2 const& x, IView2 const& bn, int f, int d, double* n) {
  if (d == 1) {
    n[1] = 1;
    return;
  }
  int const a = bn(f, 1), b = bn(f, 2);
  if (d == 2) {
    n[1] = x(a, 2) - x(b, 2);
    n[2] = x(b, 1) - x(a, 1);
    return;
  }
  int const c = bn(f, 3);
  double u[4], w[4];
  for (int k = 1; k <= 3; ++k) u[k] = x(b, k) - x(a, k), w[k] = x(c, k) - x(a, k);
  n[1] = u[2] * w[3] - u[3] * w[2];
  n[2] = u[3] * w[1] - u[1] * w[3];
  n[3] = u[1] * w[2] - u[2] * w[1];
}

// Twice the signed area of the cell's first three nodes.
double area2(DView2 const& x, IView2 const& cn, int i) {
  int const a = cn(i, 1), b = cn(i, 2), c = cn(i, 3);
  return (x(b, 1) - x(a, 1)) * (x(c, 2) - x(a, 2)) - (x(b, 2) - x(a, 2)) * (x(c, 1) - x(a, 1));
}

}  // namespace

void gCorrectOrientation(Ptr<Grid> g) {
  gInitialize();
  if (!g->coord || coord_dim(*g->coord) < 2 || !g->adj[gCell][gNode]) return;
  IArray2& cells = *g->adj[gCell][gNode];
  DView2 x(*g->coord);
  IView2 cn(cells);
  // Triangles in the plane are turned counter-clockwise alike: the
  // finite-volume and element factors take the measure with its sign.
  if (coord_dim(*g->coord) == 2) {
    if (cells.ncol() < 3) return;
    for (int i = 1; i <= cells.nrow(); ++i)
      if (area2(x, cn, i) < 0) std::swap(cn(i, 2), cn(i, 3));
    return;
  }
  for (int i = 1; i <= cells.nrow(); ++i) {
    if (volume6(x, cn, i) < 0) std::swap(cn(i, 3), cn(i, 4));
    // Still negative only for coordinates that are no numbers or rounding
    // on nearly flat cells: reported, the cell is left as it is.
    if (!(volume6(x, cn, i) >= 0) && dbgDebug(grid_dbg_error))
      dbgPrintf0("gCorrectOrientation: d>=0 fails for cell %d\n", i);
  }
}

void gCoordScale(Ptr<Grid> const& g, double factor) {
  dascal(factor, g->coord.get());
  for (int k = 0; k < 4; ++k) {
    g->coord_min[k] *= factor;
    g->coord_max[k] *= factor;
  }
}

Ptr<DArray1> gHMin(Ptr<Grid> g) { return cell_sizes(*g, false); }
Ptr<DArray1> gHMax(Ptr<Grid> g) { return cell_sizes(*g, true); }

void gPrepareBFNormals(Ptr<Grid> g) {
  gInitialize();
  int const d = g->spacedim;
  int const nb = g->adj[gBFace][gNode]->nrow();
  int const nz = g->nzone[gBFace];
  g->bfnormals = da2Create(nb, d);
  g->bzcregions = ia1Create(nz);
  g->bzcregions->set0();
  Ptr<IArray1> regions = gCellRegions(g);
  Ptr<Adjacency> cn = adCreateFA2(g->adj[gCell][gNode], g->nelem[gNode]);
  Ptr<Adjacency> p = adPnMultiply(adCreateFA2(g->adj[gBFace][gNode], g->nelem[gNode]), adTranspose(cn), d);
  DView2 x(*g->coord), N(*g->bfnormals);
  IView2 bn(*g->adj[gBFace][gNode]), cells(*g->adj[gCell][gNode]);
  IArray1& bz = *g->bzone_bfaces;
  for (int z = 1; z <= nz; ++z)
    for (int f = bz(z); f < bz(z + 1); ++f) {
      AdRow const row = adRow(*p, f);
      double n[4] = {0, 0, 0, 0};
      if (row.len == 0) {
        // A face on no cell has no outside: a zero normal.
        for (int k = 1; k <= d; ++k) N(f, k) = 0;
        if (dbgDebug(grid_dbg_error))
          dbgPrintf0("gPrepareBFNormals: boundary face %d lies on no cell\n", f);
        continue;
      }
      int const c = p->ja->v[row.first];
      raw_normal(x, bn, f, d, n);
      if (d >= 2) {
        double l = 0;
        for (int k = 1; k <= d; ++k) l += n[k] * n[k];
        l = std::sqrt(l);
        if (l >= 1e-12)
          for (int k = 1; k <= d; ++k) n[k] /= l;
      }
      double a = 0, b = 0;
      for (int k = 1; k <= d; ++k) {
        double cc = 0, fc = 0;
        for (int j = 1; j <= d + 1; ++j) cc += x(cells(c, j), k) * (1.0 / (d + 1));
        for (int j = 1; j <= d; ++j) fc += x(bn(f, j), k) * (1.0 / d);
        a += (fc + n[k] - cc) * (fc + n[k] - cc);
        b += (fc - n[k] - cc) * (fc - n[k] - cc);
      }
      if (a < b)
        for (int k = 1; k <= d; ++k) n[k] = -n[k];
      for (int k = 1; k <= d; ++k) N(f, k) = n[k];
      (*g->bzcregions)(z) = (*regions)(c);
    }
}

void midpoint(int i, Ptr<IArray2> cell_nodes, Ptr<DArray2> coord, int n, int dim, double* x) {
  IView2 cn(*cell_nodes);
  DView2 c(*coord);
  for (int k = 1; k <= dim; ++k) {
    x[k] = 0;
    for (int j = 1; j <= n; ++j) x[k] += (1.0 / n) * c(cn(i, j), k);
  }
}
