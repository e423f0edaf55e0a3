// Faces and edges of a grid derived from its cells: the face, edge and
// boundary-face incidences, the faces' own edges, the cells as items, and
// their release. Results are stored in the grid's adj table and nelem.
#ifndef GRID_GRIDFACES_H
#define GRID_GRIDFACES_H

#include "grid/grid.h"

// Faces shared by two cells first (numbered at the turn of the lower cell),
// then the faces of one cell; rebuilt at every call.
void gPrepareFaces(Ptr<Grid> g);
// Edges ordered by their lower node, then by first appearance of the higher
// node among the lower node's cells; built once (until gDisposeEdges). A
// node in no cell has no edge; the local edge of a cell with a repeated node
// is numbered 0.
void gPrepareEdges(Ptr<Grid> g);
// Each face's own edges, in the local edge order of the face's node row;
// nothing for a grid of segments, whose faces are nodes.
void gPrepareFaceEdges(Ptr<Grid> g);
void gPrepareCells(Ptr<Grid> g);
void gDisposeFaces(Ptr<Grid> g);
void gDisposeEdges(Ptr<Grid> g);

#endif
