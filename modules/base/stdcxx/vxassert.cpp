#include "stdcxx/vxassert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* vx_source_name(const char* file) {
  const char* m = std::strstr(file, "modules/");
  return m ? m : file;
}

void vx_assert_fail(const char* expr, const char* func, const char* file,
                    int line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n",
               vx_source_name(file), line, func, expr);
  std::fflush(stderr);
  std::abort();
}
