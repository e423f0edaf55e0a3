// Collects what the array module prints on the debug output.
#ifndef ARRAY_TESTS_DEBUGCAPTURE_H
#define ARRAY_TESTS_DEBUGCAPTURE_H

#include <sstream>
#include <string>

#include "stdsys/dprintf.h"

class DebugCapture {
 public:
  DebugCapture() { dbgRedirectOutput(this, &DebugCapture::take); }
  ~DebugCapture() { dbgRedirectOutput(nullptr, nullptr); }
  std::string const& text() const { return text_; }
  // The text without the lines that show addresses and sizes.
  std::string masked() const {
    std::istringstream in(text_);
    std::string line, out;
    while (std::getline(in, line)) {
      if (line.find("ptr=") != std::string::npos || line.find("size=") != std::string::npos) continue;
      out += line + "\n";
    }
    return out;
  }

 private:
  static void take(void* self, char const* s) { static_cast<DebugCapture*>(self)->text_ += s; }
  std::string text_;
};

#endif
