// The line buffer of the readers: it grows to the longest line read into it,
// so a line of any length is one record, never two.
#include "qembra142/qembra_ns.h"
#ifndef QEMBRA142_IO_INPUTLINE_H
#define QEMBRA142_IO_INPUTLINE_H

#include "qembra142/qembraio.h"

#include <cstddef>
#include <cstdio>

namespace QEMBRA_NS {

class inputline {
public:
  inputline() = default;
  ~inputline();
  inputline(const inputline &) = delete;
  inputline &operator=(const inputline &) = delete;
  // The last line read (empty before the first), zero-terminated.
  char *data() { return buf_ != nullptr ? buf_ : empty_; }
  // Bytes of the last line read, its newline included.
  std::size_t length() const { return len_; }
  // Reads the next whole line; false at the end of the file with nothing
  // read. An exhausted heap prints the out-of-memory error and throws 1.
  bool read(FILE *infile);

private:
  char *buf_ = nullptr;  // from getline(), grown by it
  std::size_t cap_ = 0;
  std::size_t len_ = 0;
  char empty_[1] = {'\0'};
};

}  // namespace QEMBRA_NS

#endif
