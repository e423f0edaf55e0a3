// The input surface and its segments kept through the recovery and the
// refinement; the internal error held meanwhile explained by a crossing
// pair of them, and an input refused without a pair at hand by a segment
// bounding no facet that meets another segment or a facet, or by two
// facets that meet.
#include <cstdio>
#include <string>

#include "qembra/intersection/intersection_search.h"
#include "qembra/mesh/mesh_structure.h"

namespace QEMBRA_NS {

void qembramesh::keepinputsurface() {
  inputsurface = subfacetriangles(*this);
  inputsegments = searchsegments(*this);
}

bool qembramesh::findcrossinginput(crossingnames* found) {
  const double lo[3] = {xmin, ymin, zmin}, hi[3] = {xmax, ymax, zmax};
  return findinputcrossing(inputsurface, inputsegments, lo, hi, perturbationunit(), ANYCONTACT,
                           found);
}

void qembramesh::explainheldinternal(const std::string& line) {
  crossingnames n;
  if (findcrossinginput(&n)) refusecrossing(n);
  internalerror("%s", line.c_str());
}

void qembramesh::refuseunexplained(const char* hint) {
  crossingnames n;
  if (findsegmentcrossing(inputsegments, ANYCONTACT, &n) ||
      findsegmentfacetcrossing(inputsegments, inputsurface, perturbationunit(), &n)) {
    refusecrossing(n);
  }
  // Else two facets that overlap in one plane or touch inside one of
  // them (the segments were searched already), with the hint.
  if (findcrossinginput(&n)) QEMBRA_NS::refusecrossing(n, hint);
  std::printf("Error:  Invalid PLC.\n");
  std::printf("  Hint:  %s\n", hint);
  throw 1;
}

}  // namespace QEMBRA_NS
