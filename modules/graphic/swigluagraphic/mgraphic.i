// The graphic toolbox's binding module; the bound parts come in files of
// their own, included here.
%module mgraphic

%include "swigext_flat.i"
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
