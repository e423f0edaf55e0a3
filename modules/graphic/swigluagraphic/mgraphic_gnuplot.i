// Plot windows as scripts see them: the class GnuPlot, whose method
// commands a Lua override registered for "GnuPlot" takes first, its pointer
// class, and the gnuplot commands on a pointer.
%{
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "gnuplot/gnuplot.h"
#include "luacxx/swigext_lua.h"

namespace {
// Whether the script's string at the index reached C whole: a NUL in it
// would end the text early, and what stood behind it would be dropped unseen.
bool gnuplot_text_whole(lua_State* L, int index, const char* text) {
  size_t length = 0;
  lua_tolstring(L, index, &length);
  return length == std::strlen(text);
}
}  // namespace
%}

%import "ptr.i"
%import "mgraphic_arrays.i"

// The words and formulas that go into gnuplot's commands as they stand
// are checked at the edge: a style or axes outside gnuplot's list, or a
// formula that could end its command or call out of gnuplot, is the
// script's mistake, named by command and argument.
%typemap(check) const char* style %{
  if (!gnuplot_text_whole(L, $argnum, $1) || !gnuplot_style_known($1)) {
    lua_pushfstring(L, "%s: argument %d is no plot style (one of %s)", "$symname", $argnum,
                    gnuplot_style_words());
    SWIG_fail;
  }
%}
%typemap(check) const char* axes %{
  if (!gnuplot_text_whole(L, $argnum, $1) || !gnuplot_axes_known($1)) {
    lua_pushfstring(L, "%s: argument %d is no axes (one of x1y1 x1y2 x2y1)", "$symname", $argnum);
    SWIG_fail;
  }
%}
%typemap(check) const char* equation %{
  {
    std::string const vx_fault = !gnuplot_text_whole(L, $argnum, $1)
                                     ? std::string("the formula may hold no control character")
                                     : gnuplot_formula_fault($1);
    if (!vx_fault.empty()) {
      lua_pushfstring(L, "%s: argument %d: %s", "$symname", $argnum, vx_fault.c_str());
      SWIG_fail;
    }
  }
%}

// A slope's numbers go into its formula as numbers: NaN and infinities
// would print as words gnuplot takes for undefined variables, and every
// later plot command, which draws all stored sets, would fail with them.
%typemap(check) double slope_a, double slope_b %{
  if (!std::isfinite($1)) {
    lua_pushfstring(L, "%s: argument %d is no finite number", "$symname", $argnum);
    SWIG_fail;
  }
%}

%define GP_METHOD(Member)
%exception GnuPlot::Member %{
  if (swigext_callvirtual(L, "mgraphic", "GnuPlot", #Member, 0, -1)) return 0;
  try {
    ErrorRaiseScope mgraphic_raise_scope;
    $action
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  } catch (std::exception const& e) {
    SWIG_exception(SWIG_RuntimeError, e.what());
  }
%}
%enddef

GP_METHOD(plot)
GP_METHOD(plot2)
GP_METHOD(discontinuous)
GP_METHOD(slope)
GP_METHOD(equation)
GP_METHOD(xlabel)
GP_METHOD(ylabel)
GP_METHOD(style)
GP_METHOD(axes)
GP_METHOD(immediate)
GP_METHOD(replot)
GP_METHOD(reset)
GP_METHOD(cmd)
GP_METHOD(wait)

MGRAPHIC_FAILURES_AS_LUA_ERRORS

class GnuPlot {
 public:
  GnuPlot(int x, int y, int w, int h, const char* title);
  virtual ~GnuPlot();
  void plot(Ptr<TArray1<double> > x, Ptr<TArray1<double> > y, const char* title);
  void plot2(Ptr<TArray2<double> > a, int ix, int iy, const char* title);
  void discontinuous(Ptr<TArray1<double> > x, Ptr<TArray1<double> > y, const char* title);
  void slope(double slope_a, double slope_b, const char* title);
  void equation(const char* equation, const char* title);
  void xlabel(const char* label);
  void ylabel(const char* label);
  void style(const char* style);
  void axes(const char* axes);
  void immediate(int on);
  void replot();
  void reset();
  void cmd(const char* text);
  int wait();
};

// An empty pointer can be made (new_PtrGnuPlot); its commands refuse it.
%template(PtrGnuPlot) Ptr<GnuPlot>;

void gnuplotCmd(Ptr<GnuPlot> plot, const char* text);

%inline %{
namespace {
GnuPlot* gnuplot_target(Ptr<GnuPlot> const& g) {
  if (!g)
    throw std::invalid_argument("no plot");
  return g.p;
}
}  // namespace

Ptr<GnuPlot> gnuplotCreate(int x, int y, int w, int h, const char* title) {
  return Ptr<GnuPlot>(new GnuPlot(x, y, w, h, title));
}
int gnuplotWaitUser(Ptr<GnuPlot> g) { return gnuplot_target(g)->wait(); }
void gnuplotSetStyle(Ptr<GnuPlot> g, const char* style) { gnuplot_target(g)->style(style); }
void gnuplotSetAxes(Ptr<GnuPlot> g, const char* axes) { gnuplot_target(g)->axes(axes); }
void gnuplotSetXLabel(Ptr<GnuPlot> g, const char* label) { gnuplot_target(g)->xlabel(label); }
void gnuplotSetYLabel(Ptr<GnuPlot> g, const char* label) { gnuplot_target(g)->ylabel(label); }
void gnuplotReset(Ptr<GnuPlot> g) { gnuplot_target(g)->reset(); }
void gnuplotRePlot(Ptr<GnuPlot> g) { gnuplot_target(g)->replot(); }
void gnuplotImmediate(Ptr<GnuPlot> g, int on) { gnuplot_target(g)->immediate(on); }
void gnuplotPlot(Ptr<GnuPlot> g, Ptr<TArray1<double> > x, Ptr<TArray1<double> > y,
                 const char* title) {
  gnuplot_target(g)->plot(x, y, title);
}
void gnuplotPlotDiscontinuous(Ptr<GnuPlot> g, Ptr<TArray1<double> > x, Ptr<TArray1<double> > y,
                              const char* title) {
  gnuplot_target(g)->discontinuous(x, y, title);
}
void gnuplotPlotA2(Ptr<GnuPlot> g, Ptr<TArray2<double> > a, int ix, int iy, const char* title) {
  gnuplot_target(g)->plot2(a, ix, iy, title);
}
void gnuplotPlotEquation(Ptr<GnuPlot> g, const char* equation, const char* title) {
  gnuplot_target(g)->equation(equation, title);
}
void gnuplotPlotSlope(Ptr<GnuPlot> g, double slope_a, double slope_b, const char* title) {
  gnuplot_target(g)->slope(slope_a, slope_b, title);
}
%}

%exception;
