/*
 * Sends a refusal to the innermost live ArrayErrorCapture or, without one, to ErrorMsg or an
 * assertion. Captures form a stack linked by outer_: the constructor puts itself on top and the
 * destructor restores the one before, so they must be destroyed in reverse order of creation.
 */
#include "array/arrayerror.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "array/arraydbg.h"
#include "stdcxx/vxassert.h"

namespace {
ArrayErrorCapture* current_capture = nullptr;
}

ArrayErrorCapture::ArrayErrorCapture() : outer_(current_capture) { current_capture = this; }

ArrayErrorCapture::~ArrayErrorCapture() { current_capture = outer_; }

void ArrayErrorCapture::record(std::string const& t) {
  if (text_.empty()) text_ = t;  // the first refusal is the cause
}

bool array_fail(bool fatal, char const* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (current_capture) {
    current_capture->record(buf);
  } else {
    array_report_error(buf, fatal);
  }
  return false;
}

void array_refuse(char const* message, char const* func, char const* file, int line) {
  array_debug_print("%s", message);
  if (current_capture) {
    std::string t(message);
    while (!t.empty() && t.back() == '\n') t.pop_back();
    current_capture->record(t);
    return;
  }
  vx_assert_fail("0", func, file, line);
}

std::string array_stream_name(FILE* f) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(f));
  // readlink writes no terminator, so the string is built from the returned length.
  ssize_t n = readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, (size_t)n) : std::string("the stream");
}

std::string array_write_failure(FILE* f) {
  // Without a recorded errno the text would report success, so EIO stands in.
  int const err = errno != 0 ? errno : EIO;
  return "\"" + array_stream_name(f) + "\": " + strerror(err);
}
