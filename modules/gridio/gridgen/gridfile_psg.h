// "PartitionedSimplexGrid 1.0": a complete simplex grid as text, with its
// zones, partitions and colours, read back unchanged.
#ifndef GRIDGEN_GRIDFILE_PSG_H
#define GRIDGEN_GRIDFILE_PSG_H

#include "grid/grid.h"

void gWritePSG(Ptr<Grid> g, const char* path);
Ptr<Grid> gReadPSG(const char* path);

#endif
