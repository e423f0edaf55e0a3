// The stdsys fatal check: two lines through the debug output, then abort.
#include "stdsys/sysassert.h"

#include <cstdio>
#include <cstdlib>

#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

void stdsys_abort(const char* file, int line) {
  dbgDebug(1);  // a positive selector prints unconditionally, without prefix
  dbgPrintf0("%s(%d): abort called\n", vx_source_name(file), line);
  std::fflush(stdout);
  std::abort();
}

void stdsys_assert_fail(const char* file, int line, const char* expr) {
  char text[1024];
  std::snprintf(text, sizeof text, "%s(%d): assertion for ' %s ' failed", vx_source_name(file), line, expr);
  // A check on what a script handed over (a milestone file, a timer stack)
  // is that script's error while a bound command runs (ErrorRaiseScope).
  if (ErrorRaising()) throw ErrorFatal{text};
  dbgDebug(1);
  dbgPrintf0("%s\n", text);
  stdsys_abort(file, line);
}
