// The planar driver: a GridGenIO meshed by the 2-D constrained mesher
// (triangulate) and the result turned into a new GridGenIO, optionally
// steered by a refinement criterion through the mesher's user test.
#ifndef GRIDGEN_TRIWRAP_H
#define GRIDGEN_TRIWRAP_H

#include "gridgen/gridgenio.h"
#include "gridgen/simplexref.h"

struct triangulateio;

// The switch string goes to the mesher unchanged. A string it refuses gives
// a message of "triwrap" and an empty pointer.
Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches);
// The same with `ref` asked about every triangle under the switch u.
Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches, Ptr<ggSimplexRef> ref);
// An edge criterion as it comes from ggLuaEdgeRefCreate.
inline Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches, Ptr<ggEdgeRef> ref) {
  return ggTriangle(gg_in, switches, Ptr<ggSimplexRef>(ref));
}

// One debug line per field of the record, lists by their address.
void print_triangulateio(triangulateio* io);

#endif
