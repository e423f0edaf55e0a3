// The gnuplot pipe: program search, start-up, command lines and the plot
// text of the stored data sets.
#include "gnuplot/gnuplot_i.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stdsys/dprintf.h"

namespace {

// gnuplot reads its input line by line: a line break inside a text would
// end the command there and run the rest as a command of its own (with "!"
// a shell command). Line breaks and the other control characters become
// blanks in every text that goes into a command.
std::string one_line(const char* text) {
  std::string s = text ? text : "";
  for (char& c : s)
    if ((unsigned char)c < 0x20 || c == 0x7f)
      c = ' ';
  return s;
}

// Field widths of the record: longer texts are cut to the width less one,
// or less where that would split a UTF-8 character (gnuplot would show
// the half as a stray byte).
std::string field(const char* text, size_t width) {
  std::string s = one_line(text);
  if (s.size() < width)
    return s;
  size_t n = width - 1;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

std::string format_line(const char* format, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0)
    return "";
  std::string s(size_t(n) + 1, '\0');
  std::vsnprintf(&s[0], s.size(), format, ap);
  s.resize(size_t(n));
  return s;
}

// How long gnuplot may take none of its input before it is taken for one
// that no longer answers (a formula it cannot finish) and is ended: far
// beyond the time it takes to read and draw a large plot.
const double answer_seconds = 10;

void redraw_when_immediate(_GNUPLOT_CTRL_* ctrl) {
  if (ctrl && ctrl->immediate)
    gnuplot_replot(ctrl);
}

}  // namespace

std::string gnuplot_get_program_path(const char* name) {
  const char* env = std::getenv("PATH");
  if (!env) {
    std::fprintf(stderr, "PATH variable not set\n");
    return "";
  }
  std::string word = name ? name : "";
  if (word.empty())
    return "";
  if (!wFindExecutable("./" + word).empty())
    return ".";
  // A plain name goes by the shared PATH search; a name with directories
  // is tried under each element of PATH.
  if (word.find('/') == std::string::npos) {
    std::string found = wFindExecutable(word);
    return found.empty() ? "" : found.substr(0, found.size() - word.size() - 1);
  }
  std::string path = env;
  size_t p = 0;
  for (;;) {
    size_t e = path.find(':', p);
    std::string dir = path.substr(p, e == std::string::npos ? std::string::npos : e - p);
    if (dir.empty())
      dir = ".";
    if (!wFindExecutable(dir + "/" + word).empty())
      return dir;
    if (e == std::string::npos)
      return "";
    p = e + 1;
  }
}

_GNUPLOT_CTRL_* gnuplot_init(const char* options) {
  const char* bin = std::getenv("GNUPLOT_BIN");
  std::string name = bin ? bin : "gnuplot";
  if (!std::getenv("DISPLAY"))
    std::fprintf(stderr, "cannot find DISPLAY variable: is it set?\n");
  std::string dir = gnuplot_get_program_path(name.c_str());
  if (dir.empty()) {
    std::fprintf(stderr, "cannot find %s in your PATH\n", name.c_str());
    return nullptr;
  }
  std::vector<std::string> argv{name};
  if (options)
    for (std::string const& w : wSplitWords(options)) argv.push_back(w);
  _GNUPLOT_CTRL_* ctrl = new _GNUPLOT_CTRL_;
  if (!ctrl->pipe.start(dir + "/" + name, argv)) {
    std::fprintf(stderr, "error starting gnuplot\n");
    delete ctrl;
    return nullptr;
  }
  ctrl->pipe.bound(answer_seconds);
  return ctrl;
}

void gnuplot_close(_GNUPLOT_CTRL_* ctrl) {
  if (!ctrl)
    return;
  ctrl->sets.clear();
  if (ctrl->pipe.running() && ctrl->pipe.finish() < 0)
    std::fprintf(stderr, "problem closing communication to gnuplot\n");
  delete ctrl;
}

const char* gnuplot_style_words() {
  return "lines points linespoints impulses dots steps fsteps histeps errorbars "
         "xerrorbars yerrorbars xyerrorbars errorlines xerrorlines yerrorlines xyerrorlines "
         "boxes boxerrorbars boxxyerrorbars financebars candlesticks vectors filledcurves "
         "histograms fillsteps l p lp i d";
}

bool gnuplot_style_known(const char* style) {
  if (!style || !*style || std::strchr(style, ' '))
    return false;
  std::string words = std::string(" ") + gnuplot_style_words() + " ";
  return words.find(std::string(" ") + style + " ") != std::string::npos;
}

void gnuplot_setstyle(_GNUPLOT_CTRL_* ctrl, const char* style) {
  if (!ctrl)
    return;
  if (gnuplot_style_known(style)) {
    ctrl->style = style;
    return;
  }
  std::fprintf(stderr, "warning: unknown requested style: %s\n", ctrl->style.c_str());
}

bool gnuplot_axes_known(const char* axes) {
  std::string a = axes ? axes : "";
  return a == "x1y1" || a == "x1y2" || a == "x2y1";
}

void gnuplot_setaxes(_GNUPLOT_CTRL_* ctrl, const char* axes) {
  if (!ctrl)
    return;
  if (gnuplot_axes_known(axes)) {
    ctrl->axes = axes;
    return;
  }
  std::fprintf(stderr, "warning: unknown requested axes: x1y1\n");
  ctrl->axes = "x1y1";
}

void gnuplot_immediate(_GNUPLOT_CTRL_* ctrl, int on) {
  if (ctrl)
    ctrl->immediate = on;
}

void gnuplot_send(_GNUPLOT_CTRL_* ctrl, std::string const& line) {
  if (!ctrl || !ctrl->pipe.running())
    return;
  std::string text = line + "\n";
  if (!ctrl->pipe.write(text.data(), text.size())) {
    if (ctrl->pipe.stalled())
      std::fprintf(stderr,
                   "gnuplot took none of its input for %g s (it does not answer): it is ended, and the plot "
                   "shows nothing more\n",
                   answer_seconds);
    else
      std::fprintf(stderr, "gnuplot no longer reads its commands: the plot is ended\n");
    ctrl->pipe.finish();
  }
}

void gnuplot_cmd(_GNUPLOT_CTRL_* ctrl, const char* format, ...) {
  if (!ctrl || !format)
    return;
  va_list ap;
  va_start(ap, format);
  std::string line = format_line(format, ap);
  va_end(ap);
  gnuplot_send(ctrl, line);
}

std::string gnuplot_quote(const char* text) {
  std::string const s = one_line(text);
  // gnuplot reads '' right after an opening quote as an empty string of its
  // own, so quotes that begin the text join the rest as "'" each.
  std::string out;
  size_t i = 0;
  for (; i < s.size() && s[i] == '\''; ++i) out += "\"'\".";
  if (i > 0 && i == s.size())
    return out.substr(0, out.size() - 1);
  out += '\'';
  for (; i < s.size(); ++i) {
    if (s[i] == '\'')
      out += '\'';
    out += s[i];
  }
  return out + "'";
}

void gnuplot_set_xlabel(_GNUPLOT_CTRL_* ctrl, const char* label) {
  gnuplot_send(ctrl, "set xlabel " + gnuplot_quote(label));
}

void gnuplot_set_ylabel(_GNUPLOT_CTRL_* ctrl, const char* label) {
  gnuplot_send(ctrl, "set ylabel " + gnuplot_quote(label));
}

void gnuplot_addplot(_GNUPLOT_CTRL_* ctrl, const char* source, double* x, int xstride, double* y,
                     int ystride, int n, int discontinuous, const char* title) {
  if (!ctrl)
    return;
  gnuplot_dataset d;
  d.n = n;
  for (int i = 0; x && i < n; ++i) d.x.push_back(x[long(i) * xstride]);
  for (int i = 0; y && i < n; ++i) d.y.push_back(y[long(i) * ystride]);
  d.inline_data = !source;
  d.source = field(source ? source : " '-'", gnuplot_source_width);
  d.title = field(title, 80);
  d.style = ctrl->style;
  d.axes = ctrl->axes;
  d.discontinuous = discontinuous;
  ctrl->sets.push_back(d);
}

void gnuplot_plot_x(_GNUPLOT_CTRL_* ctrl, double* x, int n, const char* title) {
  gnuplot_plot_x_s(ctrl, x, 1, n, title);
}

void gnuplot_plot_x_s(_GNUPLOT_CTRL_* ctrl, double* x, int stride, int n, const char* title) {
  gnuplot_addplot(ctrl, nullptr, x, stride, nullptr, 0, n, 0, title);
  redraw_when_immediate(ctrl);
}

void gnuplot_plot_xy(_GNUPLOT_CTRL_* ctrl, double* x, double* y, int n, const char* title) {
  gnuplot_plot_xy_s(ctrl, x, 1, y, 1, n, title);
}

void gnuplot_plot_xy_s(_GNUPLOT_CTRL_* ctrl, double* x, int xstride, double* y, int ystride, int n,
                       const char* title) {
  gnuplot_addplot(ctrl, nullptr, x, xstride, y, ystride, n, 0, title);
  redraw_when_immediate(ctrl);
}

void gnuplot_plot_xy_d(_GNUPLOT_CTRL_* ctrl, double* x, double* y, int n, const char* title) {
  gnuplot_addplot(ctrl, nullptr, x, 1, y, 1, n, 1, title);
  redraw_when_immediate(ctrl);
}

void gnuplot_plot_slope(_GNUPLOT_CTRL_* ctrl, double a, double b, const char* title) {
  if (!std::isfinite(a) || !std::isfinite(b)) {
    std::fprintf(stderr, "warning: formula not plotted: the slope and offset must be finite numbers\n");
    return;
  }
  char formula[64];
  std::snprintf(formula, sizeof formula, "%g * x + %g", a, b);
  gnuplot_addplot(ctrl, formula, nullptr, 0, nullptr, 0, 0, 0, title);
  redraw_when_immediate(ctrl);
}

void gnuplot_plot_equation(_GNUPLOT_CTRL_* ctrl, const char* equation, const char* title) {
  std::string fault = gnuplot_formula_fault(equation);
  if (!fault.empty()) {
    std::fprintf(stderr, "warning: formula not plotted: %s\n", fault.c_str());
    return;
  }
  gnuplot_addplot(ctrl, equation ? equation : "", nullptr, 0, nullptr, 0, 0, 0, title);
  // The formula fits its source; what it is sent as may be longer. A
  // leading ! begins no command: the line continues the plot command.
  if (ctrl)
    ctrl->sets.back().source = gnuplot_formula_sent(equation);
  redraw_when_immediate(ctrl);
}

void gnuplot_replot(_GNUPLOT_CTRL_* ctrl) {
  if (!ctrl || ctrl->sets.empty())
    return;
  gnuplot_send(ctrl, "plot \\");
  for (size_t k = 0; k < ctrl->sets.size(); ++k) {
    gnuplot_dataset const& d = ctrl->sets[k];
    std::string line = d.source + " ax " + d.axes;
    line += d.title.empty() ? " notitle" : " t " + gnuplot_quote(d.title.c_str());
    line += " w " + d.style;
    if (k + 1 < ctrl->sets.size())
      line += ",\\";
    gnuplot_send(ctrl, line);
  }
  // Every inline source gets its block, an empty one included: a missing
  // "e" would make gnuplot read the commands that follow as data.
  for (gnuplot_dataset const& d : ctrl->sets) {
    if (!d.inline_data && d.x.empty())
      continue;
    for (int i = 0; i < d.n && size_t(i) < d.x.size(); ++i) {
      if (d.y.empty())
        gnuplot_cmd(ctrl, "%g", d.x[size_t(i)]);
      else
        gnuplot_cmd(ctrl, "%g %g", d.x[size_t(i)], d.y[size_t(i)]);
      if (d.discontinuous && i % 2 == 1)
        gnuplot_send(ctrl, "");
    }
    gnuplot_send(ctrl, "e");
  }
  gnuplot_send(ctrl, "\n");
}

void gnuplot_resetplot(_GNUPLOT_CTRL_* ctrl) {
  if (ctrl)
    ctrl->sets.clear();
}

void gnuplot_plot_once_s(char* title, char* style, char* xlabel, char* ylabel, double* x,
                         int xstride, double* y, int ystride, int n) {
  if (!x || n <= 0)
    return;
  _GNUPLOT_CTRL_* ctrl = gnuplot_init(nullptr);
  if (!ctrl)
    return;
  gnuplot_setstyle(ctrl, style ? style : "lines");
  gnuplot_set_xlabel(ctrl, xlabel ? xlabel : "X");
  gnuplot_set_ylabel(ctrl, ylabel ? ylabel : "Y");
  gnuplot_plot_xy_s(ctrl, x, xstride, y, y ? ystride : 0, n, title);
  if (dbgDebug(1))
    dbgPrintf0("press ENTER to continue\n");
  int c;
  do c = std::getchar();
  while (c != '\n' && c != EOF);
  gnuplot_close(ctrl);
}

void gnuplot_plot_once(char* title, char* style, char* xlabel, char* ylabel, double* x, double* y,
                       int n) {
  gnuplot_plot_once_s(title, style, xlabel, ylabel, x, 1, y, 1, n);
}
