// The plot interface without a plot process: every command is answered with
// the same note on standard output.
#include "gnuplot/gnuplot.h"

#include <cstdio>
#include <stdexcept>

void GnuPlot::cmd(char const*) {
  std::printf("GnuPlot::cmd() is not available in this build\n");
  std::fflush(stdout);
}

void gnuplotCmd(Ptr<GnuPlot> plot, const char* text, ...) {
  if (!plot)
    throw std::invalid_argument("gnuplotCmd: no plot");
  if (!text)
    throw std::invalid_argument("gnuplotCmd: no command text");
  plot->cmd(text);
}
