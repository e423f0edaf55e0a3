// What the Lua commands of mgrid check before they build or re-zone a grid:
// the C++ operations leave shapes and contents to their callers (and assert
// on shapes); a script gets a Lua error naming the fault instead.
#ifndef SWIGLUAGRID_MGRID_CHECKS_H
#define SWIGLUAGRID_MGRID_CHECKS_H

#include <string>

#include "grid/grid.h"

// "" when gCreate may run on these arrays; otherwise the refusal: an empty
// argument by name, the shape assertion's expression, a region below 1 or
// a node number outside the coordinates, a cell or boundary face naming a
// node twice, or a coordinate that is not finite.
std::string grid_create_refusal(Ptr<DArray2> const& coord, Ptr<IArray2> const& cell_nodes,
                                Ptr<IArray1> const& cell_regions, Ptr<IArray2> const& bface_nodes,
                                Ptr<IArray1> const& bface_bregions);

// "" when g holds a grid with all its arrays, whatever they hold: enough for
// the accessors that hand out a count or an array, at a cost that does not
// grow with the grid. Otherwise the refusal, naming the argument `name`.
std::string grid_held_refusal(Ptr<Grid> const& g, char const* name);

// "" when g holds a grid whose arrays and zones the queries and re-zoning can
// read; otherwise the refusal, naming the argument `name`.
std::string grid_refusal(Ptr<Grid> const& g, char const* name);

// "" when g's counts, dimensions, zone regions and colour, partition and
// zone starts still agree with its arrays, as the derived-item, geometry and
// copy commands read them; otherwise the refusal. Runs grid_refusal first.
std::string grid_derived_refusal(Ptr<Grid> const& g, char const* name);

#endif
