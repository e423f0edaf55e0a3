// Collecting what the generator prints on standard output.
#include "gridgen/qembra/qembraprinted.h"

#include <cstdlib>
#include <cstring>

QembraPrinted::QembraPrinted(bool echo) : echo_(echo) {
  std::fflush(stdout);
  FILE* mem = open_memstream(&buf_, &len_);
  if (mem == nullptr) return;  // nothing collected: the text goes out as before
  saved_ = stdout;
  stdout = mem;
}

QembraPrinted::~QembraPrinted() { end(); }

void QembraPrinted::end() {
  // Null once collection has ended or when no memory stream could be opened, so text(), reason()
  // and the destructor can all call this.
  if (saved_ == nullptr) return;
  // Closing flushes the stream and settles buf_ and len_, so it must precede the copy below.
  std::fclose(stdout);
  stdout = saved_;
  saved_ = nullptr;
  text_.assign(buf_ != nullptr ? buf_ : "", len_);
  std::free(buf_);
  buf_ = nullptr;
  if (echo_) std::fputs(text_.c_str(), stdout);
}

std::string const& QembraPrinted::text() {
  end();
  return text_;
}

std::string QembraPrinted::reason() {
  std::string const& t = text();
  std::string last, error;
  size_t start = 0;
  while (start < t.size()) {
    size_t nl = t.find('\n', start);
    // An unterminated last line runs to the end of the text; start then passes t.size() and the
    // loop ends.
    if (nl == std::string::npos) nl = t.size();
    std::string line = t.substr(start, nl - start);
    start = nl + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
    if (line.empty()) continue;
    last = line;
    if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos)
      error = line;
  }
  // "Error: bad face\n Stopped.\n" gives "Error: bad face"; blank output gives an empty string.
  return error.empty() ? last : error;
}
