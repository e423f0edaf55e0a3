// The plot interface of scripts: a plot shared through Ptr<GnuPlot> and the
// command that sends it one line. In this build no plot process exists:
// nothing makes a plot, and a command only says so.
#pragma once

#include "stdcxx/ptr.h"

class GnuPlot {
public:
  GnuPlot() = default;
  ~GnuPlot() = default;
  GnuPlot(GnuPlot const&) = delete;
  GnuPlot& operator=(GnuPlot const&) = delete;

  // Prints that plotting is not available; the text goes nowhere.
  void cmd(char const* text);
};

// Hands `text` to the plot; further arguments are ignored. An empty plot
// or a missing text is refused with std::invalid_argument.
void gnuplotCmd(Ptr<GnuPlot> plot, const char* text, ...);
