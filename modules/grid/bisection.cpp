// The bisection driver: preparation once per grid, then thresholds on the
// indicator, the two coarsening gates, and the hand-over to the triangle or
// tetrahedral operations.
#include "grid/bisection.h"

#include <cstdio>
#include <vector>

#include "grid/bisection_2d.h"
#include "grid/bisection_3d.h"
#include "stdcxx/error.h"

namespace {

// Shifts from the vector's base 0 to the array's base 1: items[0] lands in entry 1. The order is
// kept.
Ptr<IArray1> as_list(std::vector<int> const& items) {
  Ptr<IArray1> a = ia1Create((int)items.size());
  for (size_t k = 0; k < items.size(); ++k) (*a)((int)k + 1) = items[k];
  return a;
}

}  // namespace

void gBisectionPrepare(Ptr<Grid>& gcoarse) {
  ErrorCallStack context("gBisectionPrepare(gcoarse)");
  // The extension doubles as the mark that preparation is done, so a repeated call on the same
  // grid neither relabels nor bisects it again.
  if (gcoarse->get_extension<BisectionExt>()) return;
  int const d = gcoarse->spacedim;
  if (d != 2 && d != 3) {
    ErrorMsg("grid", false, "bisection needs a grid of space dimension 2 or 3, not %d", d);
    return;
  }
  if (gCellNodes(gcoarse)->ncol() != d + 1) {
    ErrorMsg("grid", false, "bisection needs simplex cells: %d nodes to a cell in space dimension %d",
             gCellNodes(gcoarse)->ncol(), d);
    return;
  }
  Ptr<BisectionExt> e(new BisectionExt());
  e->usable = true;
  // Sizes are taken before any bisection, so for tetrahedra they are those of the grid handed in,
  // not of the one after the uniform pass.
  e->nnodes_prepared = gcoarse->coord->nrow();
  e->ncells_prepared = gCellNodes(gcoarse)->nrow();
  gcoarse->add_extension(e);
  if (d == 2) {
    // Reorders each cell's nodes so that the first lies opposite the longest edge, the edge
    // gBisection2D splits first.
    labelTriangulation2D(gcoarse);
    return;
  }
  int const n = gCellNodes(gcoarse)->nrow();
  Ptr<IArray1> all = ia1Create(n);
  for (int i = 1; i <= n; ++i) (*all)(i) = i;
  gBisection3D(gcoarse, all, 0);
}

Ptr<Grid> gBisection(Ptr<Grid> grid, Ptr<DArray1> indicator, double scale, bool refine, bool coarsen,
                     double coarsen_factor, double refine_factor, int flag, double coarsen_share1,
                     double coarsen_share2, double growth1, double growth2) {
  ErrorCallStack context("gBisection(grid,...)");
  Ptr<BisectionExt> ext = grid->get_extension<BisectionExt>();
  if (!ext) {
    ErrorMsg("grid", "missing call of gBisectionPrepare()", true);
    return Ptr<Grid>();
  }
  if (flag != 0 && flag != 1) {
    printf("Please enter 0 or 1 as flag.\n");
    fflush(stdout);
    ErrorMsg("grid", false, "flag %d: 0 selects cells, 1 nodes", flag);
    return grid;
  }
  int const nn = grid->coord->nrow();
  // One value per node is needed for flag 0 too, because cells are judged by the values at their
  // nodes. Surplus values are ignored.
  if (!indicator || indicator->nall() < nn) {
    ErrorMsg("grid", false, "the indicator has %d values for %d nodes", indicator ? indicator->nall() : 0, nn);
    return grid;
  }
  int const d = grid->spacedim;
  // Both comparisons below are strict. With scale 2, refine_factor 0.5 and coarsen_factor 0.1,
  // values above 1.0 refine, values below 0.2 coarsen, and 1.0 itself does neither.
  double const t_ref = refine_factor * scale, t_coarse = scale * coarsen_factor;
  std::vector<int> to_refine, to_coarsen;
  int n = 0, n_p = 0;
  if (flag == 1) {
    n = nn, n_p = ext->nnodes_prepared;
    for (int j = 1; j <= nn; ++j) {
      if (refine && (*indicator)(j) > t_ref) to_refine.push_back(j);
      if (coarsen && (*indicator)(j) < t_coarse) to_coarsen.push_back(j);
    }
  } else {
    Ptr<IArray2> const& cn = gCellNodes(grid);
    n = cn->nrow(), n_p = ext->ncells_prepared;
    for (int i = 1; i <= n; ++i) {
      double v[4];
      for (int k = 0; k < 3; ++k) v[k] = (*indicator)((*cn)(i, k + 1));
      v[3] = d == 3 ? (*indicator)((*cn)(i, 4)) : 0.0;
      // One node over the threshold is enough. The same cell can enter both lists when another of
      // its nodes lies below t_coarse.
      if (refine && (v[0] > t_ref || v[1] > t_ref || v[2] > t_ref || v[3] > t_ref)) to_refine.push_back(i);
      if (coarsen && d == 2 && (v[0] < t_coarse || v[1] < t_coarse || v[2] < t_coarse)) to_coarsen.push_back(i);
    }
  }
  double const c = (double)to_coarsen.size(), nd = n, npd = n_p;
  // Each half needs enough candidates and enough growth since preparation. With n = 1000, n_p =
  // 200, share 0.5 and growth 2, 501 candidates open it (501 > 500, 1000 > 400) and 500 don't.
  // Counts are cells or nodes according to flag, taken before refinement.
  bool const gate = (c > nd * coarsen_share1 && nd > npd * growth1) || (c > nd * coarsen_share2 && nd > npd * growth2);
  if (d == 2) {
    Ptr<Grid> g2 = grid;
    if (!to_refine.empty()) {
      g2 = gBisection2D(grid, as_list(to_refine), flag);
      // gBisection2D builds its result from bare arrays, so the input grid's extensions have to be
      // handed on here.
      g2->add_usebale_extensions(*grid);
    }
    if (!gate) return g2;
    // The list was made on the input grid but is applied after refinement. Its numbers still fit:
    // gBisection2D appends new nodes, and a divided cell leaves one child in its old row.
    Ptr<Grid> g3 = gCoarsening2D(g2, as_list(to_coarsen), flag, ext->ncells_prepared);
    g3->add_usebale_extensions(*grid);
    return g3;
  }
  if (d == 3 && !to_refine.empty()) {
    // A second handle, because gBisection3D replaces the grid it is given through the reference.
    Ptr<Grid> g = grid;
    gBisection3D(g, as_list(to_refine), flag);
    return g;
  }
  return grid;
}
