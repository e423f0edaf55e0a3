// A text dump of a grid: coordinates and every incidence, below a picture
// of the local numbering of a tetrahedron and a triangle.
#ifndef GRIDGEN_GRIDFILE_DUMP_H
#define GRIDGEN_GRIDFILE_DUMP_H

#include "grid/grid.h"

// 0 when the dump reached its name whole; -1 when it could not be written
// (then reported, an older file left as it was).
int gDump(Ptr<Grid> g, const char* path);

#endif
