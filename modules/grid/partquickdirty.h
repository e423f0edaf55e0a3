// Quick partitioning: a grid with new arrays in which the cells are grouped
// region by region, the nodes by their zone and the boundary faces by their
// boundary region, all by incidence transposition (counting, no sorting).
#ifndef GRID_PARTQUICKDIRTY_H
#define GRID_PARTQUICKDIRTY_H

#include "grid/grid.h"

// n < 1 gives one zone per region; a node of no cell is numbered last.
Ptr<Grid> gPartQuickDirty(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                          Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n);

#endif
