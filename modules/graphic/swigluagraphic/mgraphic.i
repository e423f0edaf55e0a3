// The graphic toolbox's binding module; the bound parts come in files of
// their own, included here.
%module mgraphic

%include "swigext_flat.i"
// The shared argument checks at the module's edge: a nil string is
// "CMD: argument N is nil"; an integer is a number inside the int range,
// its fraction cut toward zero as the graphic commands take it.
%include "swigext_args.i"
%apply int FRACTION_DROPPED { int };

// A failure inside a command (an empty window handle, a size no picture
// can have) is a Lua error whose value is its message, never an exception
// across the binding; each bound file brackets its declarations with these.
// The commands run inside an error scope: a fatal report of the graphic
// code they reach (a strided view where a plain array is needed, an
// offline viewer after an online one) is the script's Lua error with the
// report's text, as in mbase, not the end of the program.
%{
#include "luacxx/swigext_raise.h"
%}
%define MGRAPHIC_FAILURES_AS_LUA_ERRORS
%exception {
  try {
    ErrorRaiseScope mgraphic_raise_scope;
    $action
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  } catch (std::exception const& e) {
    SWIG_exception(SWIG_RuntimeError, e.what());
  }
}
%enddef
SWIGEXT_SELF_CHECK(glViewer)
SWIGEXT_SELF_CHECK(glWindow)
SWIGEXT_SELF_CHECK(GnuPlot)

%include "mgraphic_glm.i"
%include "mgraphic_glinteract.i"
%include "mgraphic_progstartup.i"
%include "mgraphic_glviewer2.i"
%include "mgraphic_view2.i"
%include "mgraphic_gldraw2.i"
%include "mgraphic_glwindow.i"
%include "mgraphic_glviewer.i"
%include "mgraphic_gnuplot.i"

// Every class's operations are also plain commands of the module
// (new_GnuPlot, GnuPlot_plot, PtrglViewer___deref__, ...).
SWIGEXT_FLAT_NAMES(mgraphic)
