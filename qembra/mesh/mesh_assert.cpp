// A failed invariant check raised as the run's internal error.
#include "qembra/mesh/mesh_assert.h"

#include "qembra/mesh/mesh_internal.h"

namespace QEMBRA_NS {

void meshassertfailed(const char* source, int line, const char* expr) {
  internalerror("%s:%d: failed assertion `%s'\n", source, line, expr);
}

void meshassertfailedin(const char* source, int line, const char* routine, const char* expr) {
  internalerror("%s:%d: %s: failed assertion `%s'\n", source, line, routine, expr);
}

}  // namespace QEMBRA_NS
