// The batch road's two output streams: every line the run prints, its own
// and the generator's, reaches the terminal in the order it was printed,
// reasons for a failure on standard error and the rest on standard output;
// with -Q everything is held and given on standard error only when the run
// fails.
#ifndef VIXMOOR2_VX2BATCHOUT_H
#define VIXMOOR2_VX2BATCHOUT_H

#include <string>

// Whether a line the run prints gives the reason of a failure.
bool vx2_error_line(const char* line);
// Whether a line continues the reason given just before it: the indented
// lines after an error line ("Error:  Invalid PLC." and the facet it names
// below it).
bool vx2_reason_continues(const char* line);

class BatchOutput {
 public:
  // Takes over stdout and stderr; `quiet` holds every line until stop().
  // `input_base` is the input's name less its suffix ("x" for x.points and
  // x.faces), as the readers name the files they read for it.
  void start(bool quiet, const std::string& input_base);
  // Gives back the streams; held lines are given on standard error when
  // the run failed and dropped when it succeeded.
  void stop(bool failed);
  // Whether a line for standard error has named a file of the input's
  // base so far.
  bool input_named() const;
};

#endif
