// The deep copy of a grid: every array, partition and derived incidence in
// storage of its own, no extensions.
#ifndef GRID_GRIDCLONE_H
#define GRID_GRIDCLONE_H

#include "grid/grid.h"

// An array shared by two adj entries of g becomes two separate arrays.
Ptr<Grid> gCloneCopy(Ptr<Grid> const& g);

#endif
