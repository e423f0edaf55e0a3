// The point budget of a refinement round: a guard that ends a run which
// would not end, set far above what the input asks for.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H
#define GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H

#include "triangle/triangle_cdt.h"

#include <cstddef>

namespace trimesh {

// What the thin parts of the domain ask for: the sum, over every segment
// piece with the domain beside it, of its length over the distance to the
// far corner of the triangle of the domain beside it (the nearer of two).
// A spike of angle t asks for about 2/t, a strip of width w along a
// segment of length l for about l/w: the points that fill them grow so.
// A distance below the narrowest wedge refinement fills counts as that
// wedge's: refinement leaves such a wedge's corner alone.
double thindemand(const Cdt& cdt);

// The first round's budget, in vertices: far beyond what the area bounds
// (`needed` triangles at least), the input's corners and its thin parts
// ask for, so that only a run that would not end meets it.
std::size_t firstbudget(const Cdt& cdt, double needed);

}  // namespace trimesh

#endif
