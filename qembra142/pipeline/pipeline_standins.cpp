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

bool qembramesh::suppresssegpoint(face*, list*, list*, list*, list*, list*, list*, memorypool*,
                                  queue*, bool, bool) {
  standin("suppresssegpoint");
}

}  // namespace qembra_142
