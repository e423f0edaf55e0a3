// The input surface and its segments kept through the recovery and the
// refinement, and the internal error held meanwhile explained by a
// crossing pair of them.
#include <string>

#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::keepinputsurface() {
  inputsurface = subfacetriangles(*this);
  inputsegments = searchsegments(*this);
}

// The first pair of the kept input triangles that cross, else of its
// segments, if any.
bool qembramesh::findcrossinginput(crossingnames* found) {
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  return findcrossing(inputsurface, lo, hi, perturbationunit(), ANYCONTACT, found) ||
         findsegmentcrossing(inputsegments, ANYCONTACT, found);
}

void qembramesh::explainheldinternal(const std::string& line) {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  internalerror("%s", line.c_str());
}

}  // namespace QEMBRA_NS
