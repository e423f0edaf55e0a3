// Stages of the run that this build does not hold yet. Each says so and
// throws 1, so that a run that needs one ends as a refused input would;
// a stage that arrives removes its own line here.
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
[[noreturn]] void unavailable(const char* name) {
  std::printf("Error:  %s() is not available in this build.\n", name);
  throw 1;
}
}  // namespace

void qembramesh::removesteiners() { unavailable("removesteiners"); }

}  // namespace qembra_141
