// Grid files by the extension of their name: gWrite and gRead hand a grid
// or a file to the writer or reader of the format; gWriteXXX is the writer
// skeleton that only checks a name.
#ifndef GRIDGEN_GRIDFILE_DISPATCH_H
#define GRIDGEN_GRIDFILE_DISPATCH_H

#include "grid/grid.h"

void gWrite(Ptr<Grid> g, const char* path);
// The grid named by its path (at most 255 characters kept), or an empty
// pointer for an extension no reader takes.
Ptr<Grid> gRead(const char* path);
// Checks that every character of the name may stand in a file name of this
// layer; a refused name is reported. Nothing is ever written.
void gWriteXXX(Ptr<Grid> g, const char* path);

#endif
