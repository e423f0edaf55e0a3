// Renumbering the nodes of a one-dimensional grid by increasing coordinate.
#ifndef GRIDGEN_GRIDSORTCOORD_H
#define GRIDGEN_GRIDSORTCOORD_H

#include "grid/grid.h"

// A new grid whose node numbers follow the coordinates; cells keep the
// order of their two nodes. A grid of higher space dimension comes back
// as it is. Two largest coordinates closer than 1e-12 are refused with a
// non-fatal error and an empty result; below two nodes there is no pair to
// compare.
Ptr<Grid> gSortCoord(Ptr<Grid> g);

#endif
