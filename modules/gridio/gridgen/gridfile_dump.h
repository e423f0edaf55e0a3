// A text dump of a grid: coordinates and every incidence, below a picture
// of the local numbering of a tetrahedron and a triangle.
#ifndef GRIDGEN_GRIDFILE_DUMP_H
#define GRIDGEN_GRIDFILE_DUMP_H

#include "grid/grid.h"

// The result of closing the file; -1 when it could not be opened (then
// reported, nothing written).
int gDump(Ptr<Grid> g, const char* path);

#endif
