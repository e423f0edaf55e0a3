// The generation front end: a GridGenIO goes to the 1-D generator, the
// planar driver or the tetrahedral driver by its space dimension; and the
// merging of coincident points of a record before generation.
#ifndef GRIDGEN_GGGENERATE_H
#define GRIDGEN_GGGENERATE_H

#include "gridgen/gridgenio.h"
#include "gridgen/simplexref.h"

// An empty pointer for a dimension without a generator (silently).
Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags);
// With a refinement criterion; a 1-D record is a fatal "grid" error.
Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags, Ptr<ggSimplexRef> ref);
Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags, Ptr<ggEdgeRef> ref);
// Builds the switch string from the largest cell measure and the quality
// bound; says so on standard output when the dimension has no generator.
Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, double area, double quality);

// Points closer than tol become one (the first of them); every incidence
// column is renumbered, the region and hole arrays are shared.
Ptr<GridGenIO> ggIdentifyPoints(Ptr<GridGenIO> in, double tol);

// The drivers the front end calls. Tests swap in recorders; the defaults
// are the planar and the tetrahedral drivers of this library.
struct ggGenerateDrivers {
  Ptr<GridGenIO> (*planar)(Ptr<GridGenIO>, const char*);
  Ptr<GridGenIO> (*planar_ref)(Ptr<GridGenIO>, const char*, Ptr<ggSimplexRef>);
  Ptr<GridGenIO> (*spatial)(Ptr<GridGenIO>, const char*);
  Ptr<GridGenIO> (*spatial_ref)(Ptr<GridGenIO>, const char*, Ptr<ggSimplexRef>);
};
extern ggGenerateDrivers gg_generate_drivers;
ggGenerateDrivers gg_default_generate_drivers();

#endif
