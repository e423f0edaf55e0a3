// The text a load prints on the standard output, caught while it runs so
// that a failure can be reported with the loader's own lines. The text is
// passed on to where the output went before, so nothing is lost from the
// output pane or the terminal, unless the caller reports it itself.
#pragma once

#include <cstdio>
#include <string>

class vx2OutputCapture {
public:
  vx2OutputCapture();
  ~vx2OutputCapture();
  vx2OutputCapture(vx2OutputCapture const&) = delete;
  vx2OutputCapture& operator=(vx2OutputCapture const&) = delete;

  // Puts the standard output back, passes the caught text on to `to`
  // (nowhere when null) and returns it; later calls return the same text.
  std::string const& end(FILE* to = stdout);

private:
  int saved_;  // the descriptor the output went to; -1 when nothing is caught
  int file_;   // the unlinked temporary file that catches it
  std::string text_;
};
