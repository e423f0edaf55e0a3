// Medit mesh files (formatted) of simplex grids in two and three
// dimensions: vertices, cells and boundary faces with their regions as
// references.
#ifndef GRIDGEN_GRIDFILE_MESH_H
#define GRIDGEN_GRIDFILE_MESH_H

#include "grid/grid.h"

void gWriteMesh(Ptr<Grid> g, const char* path);
Ptr<Grid> gReadMesh(const char* path);

#endif
