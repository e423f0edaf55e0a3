// One-dimensional grid generation: intervals from steps, and the generator
// that sorts points on a line, joins neighbours into cells, assigns regions
// between interface points and subdivides cells longer than allowed.
#ifndef GRIDGEN_GRIDGEN1D_GRIDGEN1D_H
#define GRIDGEN_GRIDGEN1D_GRIDGEN1D_H

#include "gridgen/gridgenio.h"

// h > 0 bounds the cell length everywhere; h <= 0 means no bound. A record
// that fails the input checks gives the two check lines, a "gridio" error
// and an empty pointer.
Ptr<GridGenIO> gridgen1d(Ptr<GridGenIO> in, double h);
// h is the number after the first character of `flags` (0 when none).
Ptr<GridGenIO> gridgen1d(Ptr<GridGenIO> in, const char* flags);
inline Ptr<GridGenIO> gg1D(Ptr<GridGenIO> in, double h) { return gridgen1d(in, h); }
inline Ptr<GridGenIO> gg1D(Ptr<GridGenIO> in, const char* flags) { return gridgen1d(in, flags); }

// The interval from x0 with the given steps (a running sum of them).
Ptr<GridGenIO> ggCreate1D(double x0, Ptr<TArray1<double>> const& steps);
// n steps of length h from x0; a negative n counts as none.
Ptr<GridGenIO> ggCreate1D(double x0, int n, double h);

// The channel "ggen1d", registered by the first call of any entry above.
extern int ggen1d_dbg;

#endif
