// The local numbering of the simplex cells read by the derived-item
// operations: which local nodes make up each local face and each local edge
// of a cell, taken from the module's element graphs.
#ifndef GRID_GRIDLOCAL_H
#define GRID_GRIDLOCAL_H

// Items of one dimension of the d-simplex: item r (0-based) consists of the
// local nodes pos[r][0..width-1] (1-based positions in the cell's row).
struct LocalItems {
  int rows = 0;
  int width = 0;
  int pos[6][3] = {};
};

// The items of dimension k (0 < k <= d) of the simplex of dimension d
// (1..3), in the element graph's order and node order. Local face j of a
// cell lies opposite its local node j.
LocalItems gLocalItems(int d, int k);
inline LocalItems gLocalFaces(int d) { return gLocalItems(d, d - 1 > 0 ? d - 1 : 0); }
inline LocalItems gLocalEdges(int d) { return gLocalItems(d, 1); }

#endif
