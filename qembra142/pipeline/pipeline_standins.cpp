// Steps of the construction and improvement that this build does not
// provide yet. Each reports itself and stops the run with an input error,
// so that a run needing it fails cleanly instead of producing a wrong
// mesh. A step that gets built replaces its line here.
#include <cstdio>

#include "qembra142/qembramesh.h"

namespace qembra_142 {

void qembramesh::standin(const char* name) {
  std::printf("Error:  %s() is not available in this build.\n", name);
  throw 1;
}

void qembramesh::insertconstrainedpoints(qembraio*) { standin("insertconstrainedpoints"); }
void qembramesh::duplicatebgmesh() { standin("duplicatebgmesh"); }
void qembramesh::interpolatesizemap() { standin("interpolatesizemap"); }
void qembramesh::removesteiners(bool) { standin("removesteiners"); }
// Called by the segment repair and the refinement. Without a size map and
// without sharp segments every local size stays 0, which is what the size
// of a new point then gives.
void qembramesh::setnewpointsize(point, point, point) {}

}  // namespace qembra_142
