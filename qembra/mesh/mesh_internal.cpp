// Raising and holding internal errors: the line, the version's request for
// a report, and the integer 2.
#include "qembra/mesh/mesh_internal.h"

#include <cstdarg>
#include <cstdio>

#include QEMBRA_VERSION_H

namespace QEMBRA_NS {

namespace {
// The hold alive on this thread, innermost first.
thread_local internalhold* innermost = nullptr;
}  // namespace

internalhold::internalhold() : outer(innermost) { innermost = this; }

internalhold::~internalhold() { end(); }

std::string internalhold::end() {
  if (holding) {
    holding = false;
    innermost = outer;
  }
  return line;
}

void internalerror(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (innermost != nullptr) {
    innermost->line = text;
    throw 2;
  }
  std::fputs(text, stdout);
  std::fputs(version::kReportRequest, stdout);
  throw 2;
}

}  // namespace QEMBRA_NS
