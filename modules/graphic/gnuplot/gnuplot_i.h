// The pipe to gnuplot: a control record with the stored data sets, the
// plot style and axes for sets added next, and the text that draws them all
// at once with their samples as inline data. gnuplot runs without a shell,
// looked up on PATH; nothing is read back from it.
#pragma once

#include <string>
#include <vector>

#include "wincxx/wpipeprocess.h"

struct gnuplot_dataset {
  int n = 0;
  std::vector<double> x, y;  // empty: no such column
  std::string source;        // a formula, or " '-'" for inline samples
  std::string title;         // empty: notitle
  std::string style;
  std::string axes;
  int discontinuous = 0;     // samples are pairs of separate segments
  bool inline_data = false;  // source is the inline marker: a data block follows
};

struct _GNUPLOT_CTRL_ {
  wPipeProcess pipe;
  int immediate = 1;
  std::string style = "points";
  std::string axes = "x1y1";
  std::vector<gnuplot_dataset> sets;
};

// Starts gnuplot (or the program named by GNUPLOT_BIN) with the blank
// separated words of options as its arguments. Null, with a message on
// standard error, when it is not found or cannot be started.
_GNUPLOT_CTRL_* gnuplot_init(const char* options);
// Drops the data sets, ends gnuplot's input and waits for it, frees ctrl.
void gnuplot_close(_GNUPLOT_CTRL_* ctrl);
// The directory that holds the executable name: "." for the working
// directory, else the first element of PATH; "" when there is none.
std::string gnuplot_get_program_path(const char* name);

// One of gnuplot's plot style words (or their usual short forms); anything
// else is noted and the style in force kept, since the word goes into the
// plot command as it stands.
void gnuplot_setstyle(_GNUPLOT_CTRL_* ctrl, const char* style);
bool gnuplot_style_known(const char* style);
// The words gnuplot_style_known takes, blank separated, for messages.
const char* gnuplot_style_words();
// Whether a text is one of the three axes gnuplot_setaxes takes.
bool gnuplot_axes_known(const char* axes);
// "x1y1", "x1y2" or "x2y1"; anything else is noted and "x1y1" stored.
void gnuplot_setaxes(_GNUPLOT_CTRL_* ctrl, const char* axes);
void gnuplot_immediate(_GNUPLOT_CTRL_* ctrl, int on);

// One formatted command line. A gnuplot that no longer reads ends the
// plot: a message, the pipe closed, later commands go nowhere.
void gnuplot_cmd(_GNUPLOT_CTRL_* ctrl, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The text sent as it stands, as one command line.
void gnuplot_send(_GNUPLOT_CTRL_* ctrl, std::string const& line);
// A text as one gnuplot string literal, quotes included: single quotes,
// inside which gnuplot substitutes nothing (no backquote runs a command),
// with ' doubled and control characters (line breaks) made blanks, so that
// no text ends its string or its line and runs the rest as commands. Quotes
// that begin the text come first as "'" each, joined to the rest with '.'.
std::string gnuplot_quote(const char* text);
// Why a formula may not go into a plot command ("" when it may). Only an
// expression of numbers in x (or t) is taken: numbers, pi, operators,
// parentheses and gnuplot's numeric functions. Anything gnuplot could turn
// into a text (a variable, indexing, an assignment, a comma between
// expressions, a string or string function) would be plotted as a file,
// "< command" among them, and is refused.
// A formula longer than a data set's source holds is refused too: cut, it
// would break the plot command that draws every stored set.
std::string gnuplot_formula_fault(const char* formula);
// The text a formula without a fault is sent as ("" for one with a fault):
// the same expression with its blanks (tabs, line breaks, a backslash that
// continues a line) as blanks, every exponent b of a ** b as real(b) and
// every factorial n! as gamma((n)+1), so that gnuplot evaluates powers and
// factorials in floating point. On integers it would multiply once per
// unit of the exponent or the operand: 1**9000000000000000000 would never
// end, and the plot's gnuplot would take no more input.
std::string gnuplot_formula_sent(const char* formula);
// The width of a data set's source, its end included: a formula has at most
// one character less.
constexpr size_t gnuplot_source_width = 512;
void gnuplot_set_xlabel(_GNUPLOT_CTRL_* ctrl, const char* label);
void gnuplot_set_ylabel(_GNUPLOT_CTRL_* ctrl, const char* label);

// Data sets: added with the current style and axes, values copied; drawn
// at once while the immediate flag is set (gnuplot_addplot never draws).
void gnuplot_addplot(_GNUPLOT_CTRL_* ctrl, const char* source, double* x, int xstride, double* y,
                     int ystride, int n, int discontinuous, const char* title);
void gnuplot_plot_x(_GNUPLOT_CTRL_* ctrl, double* x, int n, const char* title);
void gnuplot_plot_x_s(_GNUPLOT_CTRL_* ctrl, double* x, int stride, int n, const char* title);
void gnuplot_plot_xy(_GNUPLOT_CTRL_* ctrl, double* x, double* y, int n, const char* title);
void gnuplot_plot_xy_s(_GNUPLOT_CTRL_* ctrl, double* x, int xstride, double* y, int ystride, int n,
                       const char* title);
void gnuplot_plot_xy_d(_GNUPLOT_CTRL_* ctrl, double* x, double* y, int n, const char* title);
// A slope or offset that is no finite number is noted and nothing stored.
void gnuplot_plot_slope(_GNUPLOT_CTRL_* ctrl, double a, double b, const char* title);
void gnuplot_plot_equation(_GNUPLOT_CTRL_* ctrl, const char* equation, const char* title);

// One plot command listing every stored set, then their samples.
void gnuplot_replot(_GNUPLOT_CTRL_* ctrl);
void gnuplot_resetplot(_GNUPLOT_CTRL_* ctrl);

// Starts gnuplot, plots one set, waits for a line on standard input, ends.
void gnuplot_plot_once_s(char* title, char* style, char* xlabel, char* ylabel, double* x,
                         int xstride, double* y, int ystride, int n);
void gnuplot_plot_once(char* title, char* style, char* xlabel, char* ylabel, double* x, double* y,
                       int n);
