// The reader of the planar element files that gWriteELE writes for a grid
// of two dimensions: <base>.node, <base>.ele and <base>.edge.
#ifndef GRIDGEN_GRIDFILE_ELE2D_H
#define GRIDGEN_GRIDFILE_ELE2D_H

#include "grid/grid.h"

// Whether <base>.node declares two dimensions (its first numbers: the
// count of nodes, then the dimension); false when it cannot be read.
bool gfile_ele_is_planar(char const* path);

// The grid of the three files: each a header line, then one row a item
// that begins with its running number. Nodes: count, dimension 2, the
// number of attributes and of markers, then the coordinates (attributes
// and markers are passed over). Triangles: count, 3 nodes, the number of
// attributes (the first is the region). Edges: count, the number of
// markers (the first is the boundary region). Empty after the fatal
// "grid" report naming the file and line of what it cannot take.
Ptr<Grid> gfile_read_ele_planar(char const* path);

#endif
