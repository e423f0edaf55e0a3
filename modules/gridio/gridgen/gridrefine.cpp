// gRefine and gref1d.
#include "gridgen/gridrefine.h"

#include <cmath>
#include <string>
#include <vector>

#include "gridgen/gggenerate.h"
#include "gridgen/gridgridgen.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// The point t of s equal pieces of [xa, xb].
double piece_end(double xa, double xb, int t, int s) { return t == s ? xb : xa + (xb - xa) * t / s; }

// The fewest equal pieces of [xa, xb] that each keep within h, their ends
// as computed; 1 for a bound that is not positive or a length or bound that
// is no number.
int pieces(double xa, double xb, double h) {
  double const len = std::fabs(xb - xa);
  if (!(h > 0) || !(len > h) || !std::isfinite(len / h) || len / h > 1e7) return 1;
  for (int m = (int)std::ceil(len / h);; ++m) {
    bool within = true;
    for (int t = 1; t <= m && within; ++t)
      within = std::fabs(piece_end(xa, xb, t, m) - piece_end(xa, xb, t - 1, m)) <= h;
    if (within) return m;
  }
}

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

// The generator hands back no cell regions of a refined mesh (every cell
// would be region 1, region 0 included): each cell takes the region of the
// given cell holding its centroid.
void keep_regions(Ptr<Grid> const& given, Ptr<GridGenIO> const& out) {
  if (!out || !out->cells || !out->points || out->points->ncol() != 3 || out->cells->ncol() != 4) return;
  TArray2<int>& c = *out->cells;
  int const n = c.nrow();
  Ptr<DArray2> centroids = da2Create(n, 3);
  for (int t = 1; t <= n; ++t) tet_volume(*out->points, c, t, &(*centroids)(t, 1));
  Ptr<IArray1> home = ia1Create(n);
  gFindPointsInCells(home, given, centroids);
  Ptr<IArray1> regions = gCellRegions(given), kept = ia1Create(n);
  for (int t = 1; t <= n; ++t) (*kept)(t) = (*home)(t) ? (*regions)((*home)(t)) : (*out->cellregions)(t);
  out->cellregions = kept;
}

// The grid of a refined record. Its regions are those of the given cells,
// so region 0 (outside every region) stays 0, where a generated grid would
// put such cells into region 1.
Ptr<Grid> refined_grid(Ptr<GridGenIO> const& out) {
  if (!out || !out->points || !out->cells || !out->cellregions || !out->facets || !out->facetregions ||
      out->cells->nrow() == 0)
    return Ptr<Grid>();
  Ptr<Grid> g = gCreate(out->points, out->cells, out->cellregions, out->facets, out->facetregions);
  if (g) {
    g->regionpoints = out->regionpoints;
    g->regionnumbers = out->regionnumbers;
    g->regionvolumes = out->regionvolumes;
  }
  return g;
}

// The planar mesher refines a given triangulation under r alone without its
// segments: the boundary faces, their markers and the interfaces between
// regions would be lost. With p it keeps them as constraints and gives
// them back split, so a planar grid with boundary faces is refined with p.
std::string planar_flags(GridGenIO const& gg, const char* flags) {
  std::string f = flags ? flags : "";
  bool const planar = gg.points && gg.points->ncol() == 2;
  if (planar && gg.facets && gg.facets->nrow() > 0 && f.find('r') != std::string::npos &&
      f.find('p') == std::string::npos)
    f.insert(0, "p");
  return f;
}

}  // namespace

Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags) {
  threadview_grp grp("gRefine(g,cellarea,flags)", nullptr);
  if (!g) return Ptr<Grid>();
  if (gSpaceDim(g) == 1) return gref1d(g, cellarea);
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->cellvolumes = cellarea;
  Ptr<GridGenIO> out = ggGenerate(gg, planar_flags(*gg, flags).c_str());
  if (gSpaceDim(g) == 3) {
    out = keep_bounds(g, cellarea, flags, out);
    keep_regions(g, out);
  }
  return refined_grid(out);
}

Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h) {
  if (!g) return Ptr<Grid>();
  Ptr<IArray2> const& cells = gCellNodes(g);
  int const nc = cells ? cells->nrow() : 0;
  int const nh = h ? h->nall() : 0;
  if (nh != nc) {
    ErrorMsg("gridio", false, "gref1d: %d cell bounds for %d cells", nh, nc);
    return Ptr<Grid>();
  }
  DArray2& x = *g->coord;
  Ptr<IArray1> regions = gCellRegions(g);
  int const nn = x.nrow();
  std::vector<int> m((size_t)nc + 1);
  int nr = 0;
  for (int k = 1; k <= nc; ++k) {
    m[(size_t)k] = pieces(x((*cells)(k, 1), 1), x((*cells)(k, 2), 1), (*h)(k));
    nr += m[(size_t)k] - 1;
  }
  // The old nodes keep their numbers and the first piece of a cell its
  // cell's number; new nodes and pieces follow in cell order. Each piece
  // keeps its cell's region and the boundary faces stay as they are.
  Ptr<DArray2> points = da2Create(nn + nr, 1);
  Ptr<IArray2> cn = ia2Create(nc + nr, 2);
  Ptr<IArray1> cr = ia1Create(nc + nr);
  for (int i = 1; i <= nn; ++i) (*points)(i, 1) = x(i, 1);
  int P = nn, K = nc;
  for (int k = 1; k <= nc; ++k) {
    int const a = (*cells)(k, 1), b = (*cells)(k, 2), s = m[(size_t)k];
    double const xa = x(a, 1), xb = x(b, 1);
    int left = a;
    for (int t = 1; t <= s; ++t) {
      int right = b;
      if (t < s) (*points)(right = ++P, 1) = piece_end(xa, xb, t, s);
      int const row = t == 1 ? k : ++K;
      (*cn)(row, 1) = left, (*cn)(row, 2) = right, (*cr)(row) = (*regions)(k);
      left = right;
    }
  }
  VX_ASSERT((nn + nr) == P, "gref1d");
  Ptr<Grid> out = gCreate(points, cn, cr, gBFaceNodes(g), gBFaceRegions(g));
  if (out) {
    out->regionpoints = g->regionpoints;
    out->regionnumbers = g->regionnumbers;
    out->regionvolumes = g->regionvolumes;
  }
  return out;
}
