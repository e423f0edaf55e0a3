// The input surface kept through the recovery and the refinement, and the
// internal error held meanwhile explained by a crossing pair of it.
#include <string>

#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::keepinputsurface() { inputsurface = subfacetriangles(*this); }

// The first pair of the kept input triangles that cross, if any.
bool qembramesh::findcrossinginput(crossingnames* found) {
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  return findcrossing(inputsurface, lo, hi, perturbationunit(), ANYCONTACT, found);
}

void qembramesh::explainheldinternal(const std::string& line) {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  internalerror("%s", line.c_str());
}

}  // namespace QEMBRA_NS
