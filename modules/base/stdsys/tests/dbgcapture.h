// Collects what the debug channels print while a test runs.
#ifndef STDSYS_TESTS_DBGCAPTURE_H
#define STDSYS_TESTS_DBGCAPTURE_H

#include <cstdio>
#include <string>

#include "stdsys/dprintf.h"

class DbgCapture {
 public:
  std::string out;
  DbgCapture() { dbgRedirectOutput(&out, &DbgCapture::collect); }
  ~DbgCapture() { dbgRedirectOutput(nullptr, nullptr); }
  DbgCapture(const DbgCapture&) = delete;
  DbgCapture& operator=(const DbgCapture&) = delete;
  std::string take() {
    std::string s;
    s.swap(out);
    return s;
  }

 private:
  static void collect(void* h, const char* line) { *static_cast<std::string*>(h) += line; }
};

// Sends the debug output to standard error, where a death test reads it.
inline void dbg_to_stderr() {
  dbgRedirectOutput(nullptr, [](void*, const char* s) { std::fputs(s, stderr); });
}

#endif
