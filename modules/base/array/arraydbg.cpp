/*
 * Passes array errors to ErrorMsg and formats debug text, cut at 1023 characters, for the debug
 * output.
 */
#include "array/arraydbg.h"

#include <stdarg.h>
#include <stdio.h>

#include "stdcxx/error.h"

void array_report_error(char const* text, bool fatal) { ErrorMsg("array", text, fatal); }

void array_debug_print(char const* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  dbgDebug(1);
  dbgPrintf0("%s", buf);
}

