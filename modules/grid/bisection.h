// Adaptive refinement and coarsening of simplex grids from a per-node
// indicator: the preparation that records the coarse sizes on the grid and
// labels it, and the step that picks the items to refine and to coarsen.
#ifndef GRID_BISECTION_H
#define GRID_BISECTION_H

#include "grid/grid.h"

// The node and cell counts of the grid that was prepared; shared by every
// grid derived from it.
class BisectionExt : public Grid::Extension {
 public:
  int nnodes_prepared = -1;
  int ncells_prepared = -1;
};

// Once per grid: triangle grids are labelled in place, tetrahedral grids
// replaced by one uniform bisection pass. Other space dimensions are
// refused.
void gBisectionPrepare(Ptr<Grid>& gcoarse);

// Refines the items whose indicator exceeds refine_factor * scale and, when
// one of the two gates opens, coarsens (triangles only) those below
// scale * coarsen_factor. flag 0 selects cells, 1 nodes. Returns the input
// grid when nothing is done, an empty pointer for an unprepared grid.
Ptr<Grid> gBisection(Ptr<Grid> grid, Ptr<DArray1> indicator, double scale, bool refine, bool coarsen,
                     double coarsen_factor, double refine_factor, int flag, double coarsen_share1,
                     double coarsen_share2, double growth1, double growth2);

#endif
