// The line buffer of the readers: it grows to the longest line read into it,
// so a line of any length is one record, never two.
#ifndef QEMBRA142_IO_INPUTLINE_H
#define QEMBRA142_IO_INPUTLINE_H

#include "qembra142/qembraio.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace qembra_142 {

class inputline {
public:
  inputline() : buf_(QEMBRA_INPUTLINESIZE, '\0') {}
  char *data() { return buf_.data(); }
  // Characters of the last line read, its newline included.
  std::size_t length() const { return len_; }
  // Reads the next whole line; false at the end of the file with nothing
  // read. An exhausted heap prints the out-of-memory error and throws 1.
  bool read(FILE *infile);

private:
  std::vector<char> buf_;
  std::size_t len_ = 0;
};

}  // namespace qembra_142

#endif
