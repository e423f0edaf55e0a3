#include "stdcxx/vxassert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reports carry the path from "modules/" on, independent of where the
// source tree was checked out.
static const char* module_relative(const char* file) {
  const char* m = std::strstr(file, "modules/");
  return m ? m : file;
}

void vx_assert_fail(const char* expr, const char* func, const char* file,
                    int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n",
               module_relative(file), line, func, expr);
  std::fflush(stderr);
  std::abort();
}
