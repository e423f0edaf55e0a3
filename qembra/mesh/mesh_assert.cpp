#include "qembra/mesh/mesh_assert.h"

#include <cstdio>
#include <cstdlib>

namespace QEMBRA_NS {

void meshassertfailed(const char* source, int line, const char* expr) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: failed assertion `%s'\n", source, line, expr);
  std::abort();
}

void meshassertfailedin(const char* source, int line, const char* routine, const char* expr) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: %s: failed assertion `%s'\n", source, line, routine, expr);
  std::abort();
}

}  // namespace QEMBRA_NS
