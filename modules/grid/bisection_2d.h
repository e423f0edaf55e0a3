// Newest-vertex bisection of triangle grids and its inverse: the labelling,
// one level of refinement from a cell or node list, the level-by-level
// refinement from per-cell counters, and the coarsening that merges
// siblings back. Every result is a new grid; the input keeps its nodes,
// cells, regions and boundary faces (only its edges may be derived).
#ifndef GRID_BISECTION_2D_H
#define GRID_BISECTION_2D_H

#include "grid/grid.h"

// Puts the node opposite the longest edge first (ties: second, then third,
// then first node) and makes every cell counterclockwise, in place.
void labelTriangulation2D(Ptr<Grid> g);

// One level: flag 0 lists cells, flag 1 lists nodes; the listed cells (or
// the cells with a listed node) are bisected and the grid closed again.
Ptr<Grid> gBisection2D(Ptr<Grid> const& g_in, Ptr<IArray1> const& bisec, int flag);
// Levels until no counter is positive; bisec holds one counter per cell and
// afterwards one per cell of the result.
Ptr<Grid> gBisection2D(Ptr<Grid> const& g_in, Ptr<IArray1>& bisec);

// Removes newest nodes of valence 2 or 4 selected by the list (flag 0 cells,
// flag 1 nodes) from cells numbered above coarse_cells.
Ptr<Grid> gCoarsening2D(Ptr<Grid> const& g_in, Ptr<IArray1> const& list, int flag, int coarse_cells);
// Drops the nodes no cell holds; the highest used nodes fill the gaps.
void removeOldNodes(Ptr<DArray2>& coord, Ptr<IArray2>& cell_nodes, Ptr<IArray2>& bface_nodes);
// 1 when count listed cells have node as their first node, else 0.
int NodeToCoarsen(Ptr<IArray2> cell_nodes, int node, int count, Ptr<IArray1> cell_list);

#endif
