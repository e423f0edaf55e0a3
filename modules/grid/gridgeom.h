// Geometry of a grid: orientation of tetrahedra, scaling, the smallest and
// largest cell edge per region, the outward unit normals of the boundary
// faces with the region next to each boundary zone, and a cell's midpoint.
#ifndef GRID_GRIDGEOM_H
#define GRID_GRIDGEOM_H

#include "grid/grid.h"

// Exchanges nodes 3 and 4 of every negatively oriented tetrahedron.
void gCorrectOrientation(Ptr<Grid> g);
// Multiplies the coordinates and both corners of the bounding box.
void gCoordScale(Ptr<Grid> const& g, double factor);
// Entry r: shortest (1e30 without cells) or longest (0) cell edge of region r.
Ptr<DArray1> gHMin(Ptr<Grid> g);
Ptr<DArray1> gHMax(Ptr<Grid> g);
// New bfnormals (unit, pointing away from the lowest cell on the face) and
// bzcregions (region of that cell for each boundary zone; 0 for none).
void gPrepareBFNormals(Ptr<Grid> g);
// x[1..dim]: mean of the coordinates of the first n nodes of cell i.
void midpoint(int i, Ptr<IArray2> cell_nodes, Ptr<DArray2> coord, int n, int dim, double* x);

#endif
