// Element files: a 3-D grid through the selected generator version's own
// node, element and face files, any other grid as the shared node, element
// and boundary text files without node markers; read back through the
// generator's loader.
#ifndef GRIDGEN_GRIDFILE_ELE_H
#define GRIDGEN_GRIDFILE_ELE_H

#include "grid/grid.h"

void gWriteELE(Ptr<Grid> g, const char* path);
// An empty pointer when the loaded record cannot make a grid.
Ptr<Grid> gReadELE(const char* path);

#endif
