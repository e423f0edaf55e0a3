// The meshed domain turned into the lists of the output record.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_OUTPUT_H
#define GRIDGEN_TRIANGLE_TRIANGLE_OUTPUT_H

#include "triangle/triangle.h"
#include "triangle/triangle_domain.h"

#include <memory>
#include <vector>

namespace trimesh {

// The triangulation before refinement, kept only when new points need
// attributes interpolated from the input points around them.
struct Snapshot {
  std::unique_ptr<Cdt0> cdt;
  Snapshot(const Domain& d, const triangulateio& in) {
    if (in.numberofpointattributes > 0) cdt.reset(new Cdt0(d.cdt));
  }
};

struct Output {
  std::vector<double> points, pointattributes, triangleattributes;
  std::vector<int> pointmarkers, triangles, segments, segmentmarkers;
  int numberofpointattributes = 0, numberoftriangleattributes = 0;
};

void collectoutput(const triangulateio& in, const Switches& sw, Domain& d, const Snapshot& before,
                   Output& o);

// Fills `out` with malloc'ed copies; on a failed allocation frees what it
// took and throws std::bad_alloc, leaving `out` untouched.
void handover(const Output& o, triangulateio& out);

}  // namespace trimesh

#endif
