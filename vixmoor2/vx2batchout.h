// The batch road's two output streams: every line the run prints, its own
// and the generator's, reaches the terminal in the order it was printed,
// reasons for a failure on standard error and the rest on standard output;
// with -Q everything is held and given on standard error only when the run
// fails.
#ifndef VIXMOOR2_VX2BATCHOUT_H
#define VIXMOOR2_VX2BATCHOUT_H

// Whether a line the run prints gives the reason of a failure.
bool vx2_error_line(const char* line);

class BatchOutput {
 public:
  // Takes over stdout and stderr; `quiet` holds every line until stop().
  void start(bool quiet);
  // Gives back the streams; held lines are given on standard error when
  // the run failed and dropped when it succeeded.
  void stop(bool failed);
};

#endif
