// Node, element and boundary text files of a grid (<base>.node, .ele and
// .edge), with each node carrying the largest boundary region around it.
#ifndef GRIDGEN_GRIDFILE_ELEB_H
#define GRIDGEN_GRIDFILE_ELEB_H

#include "grid/grid.h"

void gWriteELEB(Ptr<Grid> g, const char* path);

// The three files for the writers of this family: with markers (null: the
// node file without them). False when a file could not be written (then
// reported); the older files of these names then stay as they were.
bool gfile_write_ele_files(Ptr<Grid> const& g, const char* path, Ptr<IArray1> const& markers);

#endif
