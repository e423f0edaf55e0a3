// Local refinement of tetrahedral grids by bisection of marked tetrahedra:
// one pass labels the listed cells (refinement edge and face markings),
// bisects each once and closes the grid again by bisecting every cell with
// a hanging node; the labels of the last pass stay on the grid.
#ifndef GRID_BISECTION_3D_H
#define GRID_BISECTION_3D_H

#include "grid/grid.h"

// Per cell: the marked edge of face (P,R,S) (2, 3 or 6), of face (Q,R,S)
// (4, 5 or 6), and the flag; (0,0,0) for a cell never labelled.
class Bisection3dExt : public Grid::Extension {
 public:
  Ptr<IArray2> labels;
};

// One pass over the listed cells (flag 0) or the cells with a listed node
// (flag 1); grid then refers to the new grid. When the closure gets stuck,
// an error is reported and grid stays the input grid.
void gBisection3D(Ptr<Grid>& grid, Ptr<IArray1> list, int flag);

// Attaches to `to` a copy of the labels of `from` that is not passed on.
void gBisection3DExtension(Ptr<Grid> const& from, Ptr<Grid>& to);

// The edge joining a and b in a zero-padded node-edge table; 0 and a
// warning when there is none.
int edgeOf(int a, int b, Ptr<IArray2> const& node_edges);
// Reorders row `cell` so that a comes first and b second.
void sortCellNodesRow(Ptr<IArray2> const& cell_nodes, int cell, int a, int b);
// Debug print of one tetrahedron with its coordinates.
void PrintCoordOfTriangle(Ptr<IArray2> const& cell_nodes, Ptr<DArray2> const& coord, int i);

#endif
