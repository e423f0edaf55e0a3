// Refinement of a grid under a size bound per cell: 2-D and 3-D grids go
// back through the generation front end, 1-D grids get the midpoints of
// their long cells and are rebuilt by the 1-D generator.
#ifndef GRIDGEN_GRIDREFINE_H
#define GRIDGEN_GRIDREFINE_H

#include "grid/grid.h"

// `cellarea` (one bound per cell) becomes the record's cellvolumes, shared;
// the switch string goes to the front end unchanged. In 3-D a result with a
// cell above the bound of the given cell holding it is refined again under
// those bounds (the generator relaxes given bounds while it refines). An
// empty pointer when the front end gives no usable record.
Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags);
// Splits cell k when 0.9 times its length exceeds h(k). A bound array of
// another length than the cells is a "gridio" error and gives no grid.
Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h);

#endif
