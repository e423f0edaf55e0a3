// Generator input files written from a GridGenIO record: its points,
// boundary segments (facets) and region points as a planar ".poly" file
// (in space the selected generator version's own ".node" and ".poly"),
// as "PolyX 1.0" text, or as a Lua script that rebuilds the record.
// There are no readers for these forms here.
#ifndef GRIDGEN_GRIDFILE_GENIN_H
#define GRIDGEN_GRIDFILE_GENIN_H

#include "gridgen/gridgenio.h"

// A plane record as ".poly"; a record in space through the selected
// generator version, its cells left out of the files and kept in the record.
void ggWritePoly(Ptr<GridGenIO> in, const char* path);
// A plane record as "PolyX 1.0".
void ggWritePolyx(Ptr<GridGenIO> in, const char* path);
// Any record as a Lua script ending "return GridGenIO(_gridgenio)".
void ggWriteGG(Ptr<GridGenIO> gg, const char* path);

#endif
