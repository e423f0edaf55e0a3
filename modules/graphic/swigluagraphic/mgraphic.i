// The graphic toolbox's binding module; the bound parts come in files of
// their own, included here.
%module mgraphic

%include "mgraphic_glm.i"
%include "mgraphic_glinteract.i"
%include "mgraphic_progstartup.i"
%include "mgraphic_glviewer2.i"
%include "mgraphic_view2.i"
%include "mgraphic_gldraw2.i"
%include "mgraphic_glwindow.i"
%include "mgraphic_glviewer.i"
%include "mgraphic_gnuplot.i"
