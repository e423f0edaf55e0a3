// Building the constrained triangulation of the input and marking its
// domain: eaten outside and holes, regions, given triangles under r.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_DOMAIN_H
#define GRIDGEN_TRIANGLE_TRIANGLE_DOMAIN_H

#include "triangle/triangle.h"
#include "triangle/triangle_cdt.h"
#include "triangle/triangle_switches.h"

#include <string>
#include <vector>

namespace trimesh {

// An input segment (or a hull edge made a segment) and its marker.
struct Constraint {
  Cdt::Constraint_id cid;
  int marker;
  bool output;  // written out as segments (p for input, c for the hull)
};

struct Domain {
  Cdt cdt;
  std::vector<Vertex_handle> points;  // by input number from 0
  std::vector<Constraint> constraints;
};

// Inserts the points, the segments under p, and the boundary the mesher must
// not cross (convex hull, or the given triangles' outline under r).
void builddomain(const triangulateio& in, const Switches& sw, Domain& d);

// Sets which triangles belong to the domain and their region data; the
// reason when none is left (the segments enclose nothing, a hole point
// eats everything), else "".
std::string markdomain(const triangulateio& in, const Switches& sw, Domain& d);

}  // namespace trimesh

#endif
