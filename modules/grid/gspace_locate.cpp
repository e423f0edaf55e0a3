// Point location in the cells of a space's grid by barycentric coordinates,
// and interpolation of a space's arrays at located points.
#include <string>
#include <vector>

#include "grid/arrayclass.h"
#include "grid/elemtype_jac.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"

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

void gsFindPointsInCells(Ptr<IArray1> cells, Ptr<gSpace> const& space, Ptr<DArray2> const& grid_coord,
                         Ptr<DArray2> const& point_coords, int region, double eps) {
  ErrorCallStack ecs("gsFindPointsInCells(cells,space,grid_coord,point_coords,region,eps)");
  int const np = point_coords->nrow();
  if (cells->nall() != np) {
    ErrorMsg("grid", true, "cells.nall() != point_coords.nrow()");
    return;
  }
  cells->set0();
  gSpace& S = *space;
  Ptr<Grid> const& g = S.grid;
  int const s = gSpaceDim(g);
  etEvaluateJacFunc eval = etGetSimplexEvaluateJac(s, s);
  int remaining = np;
  if (np == 0) return;
  // The points once, contiguous: the inner loop runs over them per cell.
  std::vector<double> pts((size_t)np * s);
  for (int p = 1; p <= np; ++p) row_of(*point_coords, p, s, &pts[(size_t)(p - 1) * s]);
  IArray2 const& cn = *g->adj[gCell][gNode];
  double const* x0 = &(*grid_coord)(1, 1);
  int const* n0 = &cn(1, 1);
  int const nz = gNZones(g, gCell);
  IArray1 const& zstart = *g->zone_cells;
  // Stored rows are found through a running row index per zone, in the
  // order they were stored; only rows of full-dimensional cells serve.
  bool const stored = !S.jac.empty() && S.jac[gCell] && S.jac_zones[gCell] && S.jac[gCell]->ncol() == s * (s + 1);
  int row = 0;
  std::vector<double> buf((size_t)s * (s + 1));
  double det = 0, lambda[5], y1[3];
  for (int z = 1; z <= nz && remaining > 0; ++z) {
    bool const zone_stored = stored && (*S.jac_zones[gCell])(z) == 1;
    int const first = zstart(z), last = zstart(z + 1);
    int const zone_row = row;
    if (zone_stored) row += last - first;
    if (region != 0 && gZoneRegion(g, gCell, z) != region) continue;
    for (int K = first; K < last && remaining > 0; ++K) {
      double const* grad;
      if (zone_stored) {
        grad = &(*S.jac[gCell])(zone_row + K - first + 1, 1);
      } else {
        eval(x0, n0, K, 1, buf.data(), &det);
        grad = buf.data();
      }
      row_of(*grid_coord, cn(K, 1), s, y1);
      for (int p = 1; p <= np; ++p) {
        if ((*cells)(p) != 0) continue;
        barycentric(s, grad, y1, &pts[(size_t)(p - 1) * s], lambda);
        bool inside = true;
        for (int v = 1; v <= s + 1 && inside; ++v) inside = lambda[v] >= -eps;
        if (!inside) continue;
        (*cells)(p) = K;
        if (--remaining == 0) break;
      }
    }
  }
}

// ---- interpolation ------------------------------------------------------------------

namespace {

enum class Rule { nodes, basis, refused };

// How U's space is evaluated: through the element type's basis functions and
// the element DOF table wherever the type has them (so P2 spaces reproduce
// quadratics), by linear interpolation of node values for spaces whose DOFs
// are the nodes, and not at all otherwise.
Rule rule_of(gSpace& s, int idf, std::string& why) {
  ElemType const& et = *s.elemsubtype[gCell];
  int const sd = gSpaceDim(s.grid);
  if (idf != 0) {
    why = "idf==0";
    return Rule::refused;
  }
  // Basis functions of reference (not barycentric) coordinates would need
  // the affine map and the orientation codes of each cell; no type has them.
  if (!et.bf.barycentric) {
    why = "!et_bary: basis functions of reference coordinates are not supported";
    return Rule::refused;
  }
  if (et.Dim() == sd && et.bf.n_funcs == et.TotalNumberOfDOF() && et.bf.n_dfs >= 0 &&
      et.bf.interpol_func_list[0] && s.elemdof[gCell])
    return Rule::basis;
  if (s.dof_itemtype == gNode) return Rule::nodes;
  why = std::string("no basis functions and DOFs not at nodes: cannot interpolate a space of ") +
        et.identifier + " on " + gNameOfItemType(s.dof_itemtype);
  return Rule::refused;
}

}  // namespace

std::string gsInterpolateRefusal(int idf, Ptr<DArray2> const& U) {
  if (!U) return "missing array U";
  if (!U->aclass) return "missing arrayclass DArray1::aclass (param 1)";
  Ptr<gSpace> const& s = acGetSpace(U->aclass);
  if (!s) return "missing associated space (param 1)";
  std::string why;
  rule_of(*s, idf, why);
  return why;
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
  if (U && vals->ncol() < U->ncol()) {
    ErrorMsg("grid", true, "vals.ncol() < U.ncol()");
    return false;
  }
  std::string const why = gsInterpolateRefusal(idf, U);
  if (!why.empty()) {
    ErrorMsg("grid", false, "%s", why.c_str());
    return false;
  }
  gSpace& S = *acGetSpace(U->aclass);
  if (U->nrow() < S.TotalNumberOfDOF()) {
    ErrorMsg("grid", true, "U.nrow() < TotalNumberOfDOF()");
    return false;
  }
  std::string unused;
  Rule const rule = rule_of(S, idf, unused);
  Ptr<Grid> const& g = space->grid;
  int const s = gSpaceDim(g), nc = U->ncol();
  etEvaluateJacFunc eval = etGetSimplexEvaluateJac(s, s);
  IArray2 const& cn = *g->adj[gCell][gNode];
  IArray2 const& dof = *S.elemdof[gCell];
  ElemType const& et = *S.elemsubtype[gCell];
  int const nbf = rule == Rule::basis ? et.TotalNumberOfDOF() : cn.ncol();
  double const* x0 = &(*grid_coord)(1, 1);
  int const* n0 = &cn(1, 1);
  vals->set0();
  std::vector<double> grad((size_t)s * (s + 1));
  double det = 0, lambda[5], y1[3], x[3], phi[2];
  for (int p = 1; p <= np; ++p) {
    int const K = (*point_cell)(p);
    if (K == 0) continue;
    eval(x0, n0, K, 1, grad.data(), &det);
    row_of(*grid_coord, cn(K, 1), s, y1);
    row_of(*point_coords, p, s, x);
    barycentric(s, grad.data(), y1, x, lambda);
    for (int k = 1; k <= nbf; ++k) {
      if (rule == Rule::basis) {
        et.bf.BaseFuncVal(k, 0, lambda, phi);
      } else {
        phi[1] = lambda[k];
      }
      int const r = dof(K, k);
      for (int i = 1; i <= nc; ++i) (*vals)(p, i) += (*U)(r, i) * phi[1];
    }
  }
  return true;
}
