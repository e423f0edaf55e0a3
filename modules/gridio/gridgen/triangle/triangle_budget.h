// The point budget of a refinement round: a guard that ends a run which
// would not end, set far above what the input asks for.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H
#define GRIDGEN_TRIANGLE_TRIANGLE_BUDGET_H

#include "triangle/triangle_cdt.h"

#include <cstddef>

namespace trimesh {

// What the small angles of the domain ask for: the sum, over every wedge
// between two neighbouring segments at a corner that lies in the domain
// and is narrower than 60 degrees, of 60 degrees over its angle. A spike
// of angle t is filled by a number of points that grows as 1/t.
double wedgedemand(const Cdt& cdt);

// The first round's budget, in vertices: far beyond what the area bounds
// (`needed` triangles at least) and the input's corners and wedges ask
// for, so that only a run that would not end meets it.
std::size_t firstbudget(const Cdt& cdt, double needed);

}  // namespace trimesh

#endif
