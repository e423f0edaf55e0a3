// "SimplexGrid 2.0": nodes, cells with regions and boundary faces with
// boundary regions as text; zones are formed anew on reading.
#ifndef GRIDGEN_GRIDFILE_SG_H
#define GRIDGEN_GRIDFILE_SG_H

#include "grid/grid.h"

void gWriteSG(Ptr<Grid> g, const char* path);
Ptr<Grid> gReadSG(const char* path);

#endif
