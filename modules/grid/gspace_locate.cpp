// Point location in the cells of a space's grid by barycentric coordinates,
// and interpolation of a space's arrays at located points.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "grid/arrayclass.h"
#include "grid/elemtype_jac.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// Barycentric coordinates lambda[1..s+1] of x in the cell whose first node
// is y1, from the gradient row g (vertex v, coordinate j at (v-1)s + j - 1).
void barycentric(int s, double const* g, double const* y1, double const* x, double* lambda) {
  double rest = 1;
  for (int v = 2; v <= s + 1; ++v) {
    double l = 0;
    for (int j = 0; j < s; ++j) l += (x[j] - y1[j]) * g[(v - 1) * s + j];
    lambda[v] = l;
    rest -= l;
  }
  lambda[1] = rest;
}

// Row p of a two-dimensional double array as s contiguous values.
void row_of(DArray2 const& a, int p, int s, double* out) {
  for (int j = 0; j < s; ++j) out[j] = a(p, j + 1);
}

}  // namespace

namespace {

// The points sorted into a uniform grid of buckets over their bounding box,
// so that a cell visits only the points near it instead of all of them.
// Positions q are bucket order: a bucket's points lie side by side in
// `coords`, so a cell reads neighbouring memory however large the grid.
struct PointBuckets {
  int s = 0, nb[3] = {1, 1, 1};
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0}, width[3] = {1, 1, 1};
  std::vector<int> start, index;  // bucket b holds positions start[b] .. start[b+1]-1; index[q] is q's point
  std::vector<double> coords;     // position q's coordinates at q * s

  int placeable = 0;  // points with finite coordinates, the only ones sorted in

  PointBuckets(std::vector<double> const& pts, int s_, int np) : s(s_) {
    // The box covers the finite points only: a NaN or infinite coordinate
    // would make every extent comparison fail or every width infinite.
    std::vector<char> finite((size_t)np, 1);
    for (int p = 0; p < np; ++p) {
      for (int j = 0; j < s; ++j) finite[(size_t)p] &= std::isfinite(pts[(size_t)p * s + j]) ? 1 : 0;
      if (!finite[(size_t)p]) continue;
      for (int j = 0; j < s; ++j) {
        double const v = pts[(size_t)p * s + j];
        if (placeable == 0 || v < lo[j]) lo[j] = v;
        if (placeable == 0 || v > hi[j]) hi[j] = v;
      }
      ++placeable;
    }
    // About two points a bucket.
    int const per_axis = std::max(1, std::min(128, (int)std::pow(placeable / 2.0, 1.0 / s)));
    int total = 1;
    for (int j = 0; j < s; ++j) {
      double const w = (hi[j] - lo[j]) / per_axis;
      bool const split = hi[j] > lo[j] && std::isfinite(w) && w > 0;
      nb[j] = split ? per_axis : 1;
      width[j] = split ? w : 1;
      total *= nb[j];
    }
    start.assign((size_t)total + 1, 0);
    std::vector<int> of((size_t)np, -1);
    for (int p = 0; p < np; ++p)
      if (finite[(size_t)p]) ++start[(size_t)(of[(size_t)p] = bucket_of(&pts[(size_t)p * s])) + 1];
    for (int b = 0; b < total; ++b) start[(size_t)b + 1] += start[(size_t)b];
    index.resize((size_t)placeable);
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int p = 0; p < np; ++p)
      if (of[(size_t)p] >= 0) index[(size_t)fill[(size_t)of[(size_t)p]]++] = p + 1;
    coords.resize((size_t)placeable * s);
    for (int q = 0; q < placeable; ++q)
      for (int j = 0; j < s; ++j) coords[(size_t)q * s + j] = pts[(size_t)(index[(size_t)q] - 1) * s + j];
  }
  // Bucket along axis j, clamped (a cell's box may reach past the points').
  int axis(int j, double v) const {
    double const t = (v - lo[j]) / width[j];
    if (!(t >= 0)) return 0;
    return t >= nb[j] ? nb[j] - 1 : (int)t;
  }
  int bucket_of(double const* x) const {
    int b = 0;
    for (int j = s - 1; j >= 0; --j) b = b * nb[j] + axis(j, x[j]);
    return b;
  }
  // Calls f(q) for the positions of every bucket meeting the box [a, z].
  template <class F>
  void visit(double const* a, double const* z, F const& f) const {
    int k0[3] = {0, 0, 0}, k1[3] = {0, 0, 0};
    for (int j = 0; j < s; ++j) {
      if (!(z[j] >= lo[j]) || !(a[j] <= hi[j])) return;  // also a cell with NaN nodes
      k0[j] = axis(j, a[j]), k1[j] = axis(j, z[j]);
    }
    for (int c = k0[2]; c <= k1[2]; ++c)
      for (int b = k0[1]; b <= k1[1]; ++b)
        for (int a0 = k0[0]; a0 <= k1[0]; ++a0) {
          int const id = (c * nb[1] + b) * nb[0] + a0;
          for (int k = start[(size_t)id]; k < start[(size_t)id + 1]; ++k) f(k);
        }
  }
};

}  // namespace

namespace {

// The location proper; `S`, when given, lends the Jacobians it stored.
void find_points(Ptr<IArray1> const& cells, Ptr<Grid> const& g, gSpace const* S, Ptr<DArray2> const& grid_coord,
                 Ptr<DArray2> const& point_coords, int region, double eps) {
  int const np = point_coords->nrow();
  if (cells->nall() != np) {
    ErrorMsg("grid", true, "cells.nall() != point_coords.nrow()");
    return;
  }
  cells->set0();
  if (np == 0) return;
  int const s = gSpaceDim(g);
  etEvaluateJacFunc eval = etGetSimplexEvaluateJac(s, s);
  std::vector<double> pts((size_t)np * s);
  for (int p = 1; p <= np; ++p) row_of(*point_coords, p, s, &pts[(size_t)(p - 1) * s]);
  PointBuckets const buckets(pts, s, np);
  int remaining = buckets.placeable;  // a point that is not finite keeps 0
  std::vector<int> found((size_t)buckets.placeable, 0);  // by bucket position
  IArray2 const& cn = *g->adj[gCell][gNode];
  double const* x0 = &(*grid_coord)(1, 1);
  int const* n0 = &cn(1, 1);
  int const nz = gNZones(g, gCell);
  IArray1 const& zstart = *g->zone_cells;
  // Stored rows are found through a running row index per zone, in the
  // order they were stored; only rows of full-dimensional cells serve.
  bool const stored =
      S && !S->jac.empty() && S->jac[gCell] && S->jac_zones[gCell] && S->jac[gCell]->ncol() == s * (s + 1);
  int row = 0;
  std::vector<double> buf((size_t)s * (s + 1));
  double det = 0, lambda[5], y1[3], a[3], z[3], y[3];
  for (int zn = 1; zn <= nz && remaining > 0; ++zn) {
    bool const zone_stored = stored && (*S->jac_zones[gCell])(zn) == 1;
    int const first = zstart(zn), last = zstart(zn + 1);
    int const zone_row = row;
    if (zone_stored) row += last - first;
    if (region != 0 && gZoneRegion(g, gCell, zn) != region) continue;
    for (int K = first; K < last && remaining > 0; ++K) {
      // The points with all barycentric coordinates >= -eps lie in the cell
      // grown by (s + 1) eps of its extent about its centroid, so inside
      // its bounding box grown as much (with room for rounding).
      row_of(*grid_coord, cn(K, 1), s, y1);
      for (int j = 0; j < s; ++j) a[j] = z[j] = y1[j];
      for (int v = 2; v <= s + 1; ++v) {
        row_of(*grid_coord, cn(K, v), s, y);
        for (int j = 0; j < s; ++j) a[j] = std::min(a[j], y[j]), z[j] = std::max(z[j], y[j]);
      }
      for (int j = 0; j < s; ++j) {
        double const grow = ((s + 1) * std::max(eps, 0.0) + 1e-12) * (z[j] - a[j]) + 1e-300;
        a[j] -= grow, z[j] += grow;
      }
      double const* grad = nullptr;
      buckets.visit(a, z, [&](int q) {
        if (found[(size_t)q] != 0) return;
        if (!grad) {
          if (zone_stored) {
            grad = &(*S->jac[gCell])(zone_row + K - first + 1, 1);
          } else {
            eval(x0, n0, K, 1, buf.data(), &det);
            grad = buf.data();
          }
        }
        barycentric(s, grad, y1, &buckets.coords[(size_t)q * s], lambda);
        for (int v = 1; v <= s + 1; ++v)
          if (!(lambda[v] >= -eps)) return;
        found[(size_t)q] = K;
        --remaining;
      });
    }
  }
  for (int q = 0; q < buckets.placeable; ++q) (*cells)(buckets.index[(size_t)q]) = found[(size_t)q];
}

}  // namespace

void gsFindPointsInCells(Ptr<IArray1> cells, Ptr<gSpace> const& space, Ptr<DArray2> const& grid_coord,
                         Ptr<DArray2> const& point_coords, int region, double eps) {
  ErrorCallStack ecs("gsFindPointsInCells(cells,space,grid_coord,point_coords,region,eps)");
  find_points(cells, space->grid, space.get(), grid_coord, point_coords, region, eps);
}

void gFindPointsInCells(Ptr<IArray1> cells, Ptr<Grid> const& g, Ptr<DArray2> const& point_coords, int region,
                        double eps) {
  ErrorCallStack ecs("gFindPointsInCells(cells,g,point_coords,region,eps)");
  find_points(cells, g, nullptr, g->coord, point_coords, region, eps);
}

// ---- interpolation ------------------------------------------------------------------

namespace {

// Why U's space cannot be evaluated with idf ("" when it can): derivatives
// only for reference-coordinate types; values through basis functions or,
// for spaces whose DOFs are the nodes, from the node values.
std::string refusal_of(gSpace& s, int idf) {
  ElemType const& et = *s.elemsubtype[gCell];
  BaseFunctions const& bf = et.bf;
  bool const has = bf.n_funcs == et.TotalNumberOfDOF() && bf.n_dfs >= idf && idf >= 0 &&
                   bf.interpol_func_list[idf] && s.elemdof[gCell];
  if (!bf.barycentric) {
    if (!has || bf.n_affine_coords <= 0) return "!et_bary: no affine coordinates or basis functions for idf";
    return "";
  }
  if (idf != 0) return "idf==0";
  if (has && et.Dim() == gSpaceDim(s.grid)) return "";
  if (s.dof_itemtype == gNode) return "";
  return std::string("no basis functions and DOFs not at nodes: cannot interpolate a space of ") + et.identifier +
         " on " + gNameOfItemType(s.dof_itemtype);
}

}  // namespace

std::string gsInterpolateRefusal(int idf, Ptr<DArray2> const& U) {
  if (!U) return "missing array U";
  if (!U->aclass) return "missing arrayclass DArray1::aclass (param 1)";
  Ptr<gSpace> const& s = acGetSpace(U->aclass);
  if (!s) return "missing associated space (param 1)";
  return refusal_of(*s, idf);
}

bool gSpaceInterpolate::init_cell(Ptr<DArray2> const& u) {
  ErrorCallStack ecs("gSpaceInterpolate::init_cell(U)");
  U = u;
  if (!U->aclass) {
    ErrorMsg("grid", true, "missing arrayclass DArray1::aclass (param 1)");
    return false;
  }
  space = acGetSpace(U->aclass);
  if (!space) {
    ErrorMsg("grid", true, "missing associated space (param 1)");
    return false;
  }
  elemdof = space->elemdof[gCell];
  et = space->elemsubtype[gCell];
  nbf = et->TotalNumberOfDOF();
  spacedim = gSpaceDim(space->grid);
  cell_nodes = space->grid->adj[gCell][gNode];
  dim_gt_1 = et->Dim() > 1;
  dim_gt_2 = et->Dim() > 2;
  et_bary = et->bf.barycentric;
  by_basis = et->bf.n_funcs == nbf && et->bf.n_dfs >= 0 && et->bf.interpol_func_list[0] && elemdof &&
             et->Dim() == spacedim;
  orient.assign((size_t)nbf + 1, 1);
  return true;
}

void gSpaceInterpolate::orient_cell() {
  std::fill(orient.begin(), orient.end(), 1);
  ElemType const& t = *et;
  IArray2 const& cn = *cell_nodes;
  auto local_nodes = [&t](int d, int j) { return t.adj + (t.item_offset[d] + j - 1) * t.adj_stride + t.adj_offset[0]; };
  if (dim_gt_1 && t.edge_orient_max > 1)
    for (int e = 1; e <= t.n_items[1]; ++e) {
      int const* ab = local_nodes(1, e);
      if (cn(cell, ab[0]) <= cn(cell, ab[1])) continue;
      for (int m = 1; m <= t.ItemDOF(1, e); ++m)
        if (t.edge_orient && (*t.edge_orient)(e, m) == 2) orient[(size_t)t.dof_start[1][e] + m - 1] = 2;
    }
  if (dim_gt_2 && t.side_orient_max > 5)
    for (int f = 1; f <= t.n_items[t.dim - 1]; ++f) {
      int const* abz = local_nodes(t.dim - 1, f);
      int const A = cn(cell, abz[0]), B = cn(cell, abz[1]), Z = cn(cell, abz[2]);
      int code = 1;
      if (A < B && A < Z) code = Z > B ? 1 : 5;
      else if (B < A && B < Z) code = A > Z ? 2 : 4;
      else code = B > A ? 3 : 6;
      for (int t2 = t.dof_start[t.dim - 1][f]; t2 < t.dof_start[t.dim - 1][f + 1]; ++t2) orient[(size_t)t2] = code;
    }
}

void gSpaceInterpolate::bf_at_local_affine_coord(int idf, double* l, double* out) const {
  int const nc = U->ncol();
  if (et_bary) {
    VX_ASSERT(idf == 0, "bf_at_local_affine_coord");
    IArray2 const& dof = *elemdof;
    if (by_basis) {
      double phi[2];
      for (int k = 1; k <= nbf; ++k) {
        et->bf.BaseFuncVal(k, 0, l, phi);
        int const r = dof(cell, k);
        for (int i = 1; i <= nc; ++i) out[i] += (*U)(r, i) * phi[1];
      }
    } else {
      IArray2 const& cn = *cell_nodes;
      for (int j = 1; j <= cn.ncol(); ++j)
        for (int i = 1; i <= nc; ++i) out[i] += (*U)(cn(cell, j), i) * l[j];
    }
    return;
  }
  BaseFunctions const& bf = et->bf;
  int const d = bf.element_graph->dim, n = bf.n_affine_coords;
  double xi[4] = {0, 0, 0, 0};
  for (int j = 1; j <= d; ++j)
    for (int i = 1; i <= n; ++i) xi[j] += l[i] * bf.affine_matrix[(i - 1) * d + j];
  bf_at_local_reference_coord(idf, xi, out);
}

void gSpaceInterpolate::bf_at_local_reference_coord(int idf, double* xi, double* out) const {
  VX_ASSERT(!et_bary, "bf_at_local_reference_coord");
  int const nval = idf == 0 ? 1 : spacedim, nc = U->ncol();
  IArray2 const& dof = *elemdof;
  double buf[5];
  for (int k = 1; k <= nbf; ++k) {
    et->BaseFuncVal(orient[(size_t)k], k, idf, xi, buf);
    int const r = dof(cell, k);
    for (int v = 0; v < nval; ++v)
      for (int i = 1; i <= nc; ++i) out[i + v * spacedim] += (*U)(r, i) * buf[v + 1];
  }
}

bool gsInterpolatePoints(int idf, Ptr<IArray1> const& point_cell, Ptr<gSpace> const& space,
                         Ptr<DArray2> const& grid_coord, Ptr<DArray2> const& point_coords, Ptr<DArray2> const& U,
                         Ptr<DArray2> const& vals) {
  ErrorCallStack ecs("gsInterpolatePoints(idf,point_cell,space,grid_coord,point_coords,U,vals)");
  int const np = point_coords->nrow();
  if (point_cell->nall() != np) {
    ErrorMsg("grid", true, "point_coords.nrow() != point_cell.nall()");
    return false;
  }
  if (vals->nrow() != np) {
    ErrorMsg("grid", true, "point_coords.nrow() != vals.nrow()");
    return false;
  }
  std::string const why = gsInterpolateRefusal(idf, U);
  if (!why.empty()) {
    ErrorMsg("grid", false, "%s", why.c_str());
    return false;
  }
  gSpaceInterpolate in;
  if (!in.init_cell(U)) return false;
  int const s = gSpaceDim(space->grid);
  // Values need the columns of U; derivatives s per component.
  int const width = idf == 0 ? U->ncol() : (s - 1) * s + U->ncol();
  if (vals->ncol() < width) {
    ErrorMsg("grid", true, "vals.ncol() too small");
    return false;
  }
  if (U->nrow() < in.space->TotalNumberOfDOF()) {
    ErrorMsg("grid", true, "U.nrow() < TotalNumberOfDOF()");
    return false;
  }
  etEvaluateJacFunc eval = etGetSimplexEvaluateJac(s, s);
  IArray2 const& cn = *space->grid->adj[gCell][gNode];
  double const* x0 = &(*grid_coord)(1, 1);
  int const* n0 = &cn(1, 1);
  vals->set0();
  std::vector<double> grad((size_t)s * (s + 1)), out((size_t)width + 1);
  double det = 0, lambda[5], y1[3], x[3];
  for (int p = 1; p <= np; ++p) {
    int const K = (*point_cell)(p);
    if (K == 0) continue;
    eval(x0, n0, K, 1, grad.data(), &det);
    row_of(*grid_coord, cn(K, 1), s, y1);
    row_of(*point_coords, p, s, x);
    barycentric(s, grad.data(), y1, x, lambda);
    in.cell = K;
    if (!in.et_bary) in.orient_cell();
    std::fill(out.begin(), out.end(), 0.0);
    in.bf_at_local_affine_coord(idf, lambda, out.data());
    for (int i = 1; i <= width; ++i) (*vals)(p, i) = out[(size_t)i];
  }
  return true;
}
