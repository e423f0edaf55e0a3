// The plot class over the gnuplot pipe.
#include "gnuplot/gnuplot.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

int dbg_error = 0;
int dbg_plot = 0;

// Runs with each new plot; the flag keeps later ones from registering the same two addresses
// again.
void register_channels() {
  static bool done = false;
  if (done)
    return;
  done = true;
  dbgRegister("gnuplot-error", &dbg_error);
  dbgRegister("gnuplot", &dbg_plot);
}

int length(Ptr<TArray1<double>> const& a) { return a ? a->nall() : 0; }
// Elements count from 1, and an empty array has none to point at, so it gives null just as a
// missing one does.
double* first(Ptr<TArray1<double>> const& a) { return a && a->nall() > 0 ? &(*a)(1) : nullptr; }
// A column of a two-dimensional array can have its elements apart in memory; the stride lets it be
// read in place.
int step(Ptr<TArray1<double>> const& a) { return a ? a->acs.stride[0] : 1; }

}  // namespace

GnuPlot::GnuPlot(int x, int y, int w, int h, const char* title) : ctrl(nullptr) {
  register_channels();
  ctrl = gnuplot_init(nullptr);
  if (!ctrl) {
    // The plot still exists (scripts go on), but says that it shows nothing.
    std::fprintf(stderr, "the plot %s shows nothing: gnuplot did not start\n", title ? title : "");
    return;
  }
  gnuplot_send(ctrl, "set pointsize 2");
  // Without DISPLAY the terminal is left as gnuplot chose it. The blanks around x11 make the
  // search match a whole name in gnuplot's list.
  if (std::getenv("DISPLAY"))
    gnuplot_cmd(ctrl,
                "if (strstrt(GPVAL_TERMINALS, \" x11 \") > 0) set terminal x11 size %d,%d "
                "position %d,%d title %s noraise",
                w, h, x, y, gnuplot_quote(title).c_str());
  gnuplot_setstyle(ctrl, "lines");
}

GnuPlot::~GnuPlot() { gnuplot_close(ctrl); }

void GnuPlot::plot(Ptr<TArray1<double>> x, Ptr<TArray1<double>> y, const char* title) {
  // The shorter array decides: 10 x values with 7 y values give 7 points, and a null array gives
  // none.
  int n = std::min(length(x), length(y));
  gnuplot_plot_xy_s(ctrl, first(x), step(x), first(y), step(y), n, title);
}

void GnuPlot::plot2(Ptr<TArray2<double>> a, int ix, int iy, const char* title) {
  if (!a)
    throw std::invalid_argument("GnuPlot::plot2: no array");
  // A column outside the array is the script's mistake: an error it can
  // catch, checked before the array layer would end the program for it.
  int ncol = a->acs.dim == 2 ? a->acs.n[1] : 0;
  // An array that is not two-dimensional leaves ncol at 0, so every column is refused; with 3
  // columns, 1 to 3 pass and 0 or 4 throws.
  for (int c : {ix, iy})
    if (c < 1 || c > ncol)
      throw std::invalid_argument("gnuplotPlotA2: column " + std::to_string(c) + " outside 1.." +
                                  std::to_string(ncol));
  plot(da2Col(a, ix), da2Col(a, iy), title);
}

void GnuPlot::discontinuous(Ptr<TArray1<double>> x, Ptr<TArray1<double>> y, const char* title) {
  ErrorCallStack ctx("GnuPlot::discontinuous(a1,a2,title=%s)", title ? title : "");
  // gnuplot_plot_xy_d takes no stride, so the elements must be neighbours in memory. A null array
  // counts as step 1, gets past both checks and makes the count 0.
  if (step(x) != 1)
    ErrorMsg("GnuPlot", true, "DArray1 (param 1) as a 'view' on higher dim. DArray not allowd (stride!=1)");
  if (step(y) != 1)
    ErrorMsg("GnuPlot", true, "DArray1 (param 2) as a 'view' on higher dim. DArray not allowd (stride!=1)");
  gnuplot_plot_xy_d(ctrl, first(x), first(y), std::min(length(x), length(y)), title);
}

void GnuPlot::slope(double a, double b, const char* title) { gnuplot_plot_slope(ctrl, a, b, title); }

void GnuPlot::equation(const char* eq, const char* title) {
  gnuplot_plot_equation(ctrl, eq, title);
}

void GnuPlot::xlabel(const char* label) { gnuplot_set_xlabel(ctrl, label); }
void GnuPlot::ylabel(const char* label) { gnuplot_set_ylabel(ctrl, label); }
void GnuPlot::style(const char* s) { gnuplot_setstyle(ctrl, s); }
void GnuPlot::axes(const char* a) { gnuplot_setaxes(ctrl, a); }
void GnuPlot::immediate(int on) { gnuplot_immediate(ctrl, on); }
void GnuPlot::replot() { gnuplot_replot(ctrl); }
void GnuPlot::reset() { gnuplot_resetplot(ctrl); }
void GnuPlot::cmd(const char* text) { gnuplot_send(ctrl, text ? text : ""); }

void GnuPlot::fcmd(const char* format, ...) {
  if (!format)
    return;
  va_list ap, copy;
  va_start(ap, format);
  va_copy(copy, ap);
  // The first pass only measures, on a copy, because a va_list cannot be walked twice. "set xrange
  // [0:%d]" with 10 measures 17, so the buffer takes 18 with the terminator.
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buf(size_t(n > 0 ? n : 0) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, ap);
  va_end(ap);
  gnuplot_send(ctrl, buf.data());
}

int GnuPlot::wait() {
  // Only the prompt depends on the channel; the read happens either way. It takes one character,
  // so the rest of a typed line stays for the next call.
  if (dbgDebug(dbg_plot))
    dbgPrintf0("Press <return> to continue:");
  return std::getchar();
}

void gnuplotCmd(Ptr<GnuPlot> plot, const char* text, ...) {
  if (!plot)
    throw std::invalid_argument("gnuplotCmd: no plot");
  if (!text)
    throw std::invalid_argument("gnuplotCmd: no command text");
  // The text is not formatted here: a %g in it is passed on as written.
  plot->cmd(text);
}
