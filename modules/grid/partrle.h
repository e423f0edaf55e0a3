// Run-length zoning: a grid over the caller's arrays whose zones are the runs
// of equal region, cut into pieces of at most n items (n < 1 never cuts).
#ifndef GRID_PARTRLE_H
#define GRID_PARTRLE_H

#include "grid/grid.h"

Ptr<Grid> gPartRLE(Ptr<DArray2> coord, Ptr<IArray2> cell_nodes, Ptr<IArray1> cell_regions,
                   Ptr<IArray2> bface_nodes, Ptr<IArray1> bface_bregions, int n);

#endif
