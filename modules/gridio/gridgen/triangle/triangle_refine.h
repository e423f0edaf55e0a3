// Quality and size refinement of a marked constrained triangulation.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_REFINE_H
#define GRIDGEN_TRIANGLE_TRIANGLE_REFINE_H

#include "triangle/triangle_cdt.h"

#include <cstddef>

namespace trimesh {

struct RefineRules {
  double minsine2 = 0.0;   // squared sine of the smallest angle allowed
  double maxarea = 0.0;    // bound on every triangle; <= 0: none
  bool facebounds = false; // also each triangle's own areabound
  bool usertest = false;   // ask triunsuitable()
};

// The largest smallest angle, in degrees, for which refinement is certain
// to end.
const double kSafeAngle = 20.7;

// Refines the triangles marked in the domain until none is bad, or until the
// triangulation holds `cap` vertices (0: no cap). Triangle data follows the
// insertions. True when it ended because nothing was left to refine.
bool refinemesh(Cdt& cdt, const RefineRules& rules, std::size_t cap);

}  // namespace trimesh

#endif
