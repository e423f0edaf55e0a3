// Tetrahedral generation from GridGenIO records and generator files with
// the selected generator version. Every entry reports its failures (refused
// switches, a failed run, unreadable files, a result without points or
// tetrahedra) as messages of "qembrawrap" and returns an empty pointer; none
// throws.
#ifndef GRIDGEN_QEMBRA_QEMBRAGEN_H
#define GRIDGEN_QEMBRA_QEMBRAGEN_H

#include "gridgen/gridgenio.h"
#include "gridgen/simplexref.h"

Ptr<GridGenIO> ggQembra(Ptr<GridGenIO> gg_in, const char* flags);
// The same, with `ref` asked for every tetrahedron the generator tests while
// refining (1.4.3 only; the other versions never call it).
Ptr<GridGenIO> ggQembra(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggSimplexRef> ref);
// An edge criterion as it comes from ggLuaEdgeRefCreate.
inline Ptr<GridGenIO> ggQembra(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggEdgeRef> ref) {
  return ggQembra(gg_in, flags, Ptr<ggSimplexRef>(ref));
}
Ptr<GridGenIO> ggQembraF(const char* file, const char* flags);
Ptr<GridGenIO> ggLoadQembra(const char* file);
// Writes the generator's files of the base name: `file` cut at its last '.'.
void ggDumpQembra(Ptr<GridGenIO> gg, const char* file);
// True when a boundary segment or boundary triangle of the record's mesh
// (rebuilt by generator 1.4.1 from its cells and facets, whatever version
// is selected) has a mesh point in its diametral ball.
bool ggQembraDelaunyOnBoundary(Ptr<GridGenIO> gg);

#endif
