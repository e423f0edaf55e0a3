// One gnuplot plot driven by the program or by scripts: curves from arrays,
// formulas, labels and raw commands through the gnuplot pipe. When gnuplot
// did not start, every operation sends nothing.
#pragma once

#include "array/array.h"
#include "array/arrayview.h"
#include "gnuplot/gnuplot_i.h"
#include "stdcxx/ptr.h"

class GnuPlot {
public:
  // gnuplot starts bare (its X11 options are not understood by every
  // build); the window's geometry and title go by its x11 terminal where
  // it has one, and points are drawn at size 2, lines are the style.
  GnuPlot(int x, int y, int w, int h, const char* title);
  virtual ~GnuPlot();
  GnuPlot(GnuPlot const&) = delete;
  GnuPlot& operator=(GnuPlot const&) = delete;

  void plot(Ptr<TArray1<double>> x, Ptr<TArray1<double>> y, const char* title);
  void plot2(Ptr<TArray2<double>> a, int ix, int iy, const char* title);
  // Pairs of points as separate segments; both arrays contiguous.
  void discontinuous(Ptr<TArray1<double>> x, Ptr<TArray1<double>> y, const char* title);
  void slope(double a, double b, const char* title);
  void equation(const char* equation, const char* title);
  void xlabel(const char* label);
  void ylabel(const char* label);
  void style(const char* style);
  void axes(const char* axes);
  void immediate(int on);
  void replot();
  void reset();
  // The text as it stands, one command line.
  void cmd(const char* text);
  void fcmd(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Prints "Press <return> to continue:" on the "gnuplot" channel and reads
  // one character (EOF at the input's end).
  int wait();

  _GNUPLOT_CTRL_* ctrl;
};

// cmd of plot with the text; further arguments are not used.
void gnuplotCmd(Ptr<GnuPlot> plot, const char* text, ...);
