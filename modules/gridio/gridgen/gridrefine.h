// Refinement of a grid under a size bound per cell: 2-D and 3-D grids go
// back through the generation front end, 1-D grids have their long cells
// cut into equal pieces.
#ifndef GRIDGEN_GRIDREFINE_H
#define GRIDGEN_GRIDREFINE_H

#include "grid/grid.h"

// `cellarea` (one bound per cell) becomes the record's cellvolumes, shared;
// the switch string goes to the front end unchanged. In 3-D a result with a
// cell above the bound of the given cell holding it is refined again under
// those bounds (the generator relaxes given bounds while it refines). An
// empty pointer when the front end gives no usable record.
Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags);
// Cuts cell k into the fewest equal pieces no longer than h(k), each with
// the cell's region; boundary faces and their regions stay. A bound array
// of another length than the cells is a "gridio" error and gives no grid.
Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h);

#endif
