// The script's GL window and the plot command as scripts see them. The
// state object `ini` is read-only: the window's viewer lives on it, and a
// replaced state would leave the viewer on a deleted one.
%{
#include <stdexcept>

#include "gnuplot/gnuplot.h"
#include "skorvat2/gldraw2.h"
%}

%import "ptr.i"

%exception {
  try {
    $action
  } catch (std::exception const& e) {
    SWIG_exception(SWIG_RuntimeError, e.what());
  }
}

class GLDraw2 {
 public:
  GLDraw2();
  GLDraw2(const char* name);
  virtual ~GLDraw2();
  void open();
  virtual void draw();
  void run();
  void run(const char* name);
  %immutable;
  LuaStatePersistent* ini;
  %mutable;
};

%ignore Ptr<GLDraw2>::Ptr();
%template(PtrGLDraw2) Ptr<GLDraw2>;

// Scripts are handed plots; they make none.
%nodefaultctor GnuPlot;
class GnuPlot {
 public:
  ~GnuPlot();
};

%ignore Ptr<GnuPlot>::Ptr();
%template(PtrGnuPlot) Ptr<GnuPlot>;

void gnuplotCmd(Ptr<GnuPlot> plot, const char* text);

%exception;
