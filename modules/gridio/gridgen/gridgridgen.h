// Grids and generator records: conversion both ways over shared arrays, and
// generation of a grid from a record through the front end.
#ifndef GRIDGEN_GRIDGRIDGEN_H
#define GRIDGEN_GRIDGRIDGEN_H

#include "grid/grid.h"
#include "gridgen/gridgenio.h"
#include "gridgen/simplexref.h"

// The record shares the grid's coordinates and incidences; only the region
// arrays are new. An empty grid pointer gives an empty record pointer.
Ptr<GridGenIO> ggCreateG(Ptr<Grid> g);
// An empty pointer when the record lacks one of points, cells, cellregions,
// facets and facetregions, or holds no cell; refused (ggRecordRefusal, the
// grid reader) when these do not fit one another.
Ptr<Grid> gCreateGG(Ptr<GridGenIO> gg);

// Each runs the front end on gg_in and builds a grid of its result; an
// empty pointer when the front end gives no record or one without cells.
Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags);
Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, int, int);
Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, double area, double quality);
Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggSimplexRef> sxref);
Ptr<Grid> gGenerate(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggEdgeRef> sxref);

#endif
