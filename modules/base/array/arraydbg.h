// The base services the array module prints and reports through.
#ifndef ARRAY_ARRAYDBG_H
#define ARRAY_ARRAYDBG_H

#include "stdsys/dprintf.h"

// A report of module "array" (ErrorMsg).
void array_report_error(char const* text, bool fatal);
// Prints on the always-on debug output (selector 1).
void array_debug_print(char const* fmt, ...) __attribute__((format(printf, 1, 2)));

#endif
