// The first-generation viewer as scripts see it: the interface class
// glViewer (its drawobject can be overridden in Lua), its pointer class, and
// the glv commands.
%{
#include <stdexcept>
#include <vector>

#include "array/array.h"
#include "skorvat/glv.h"
%}

%{
// docallv 0 means no override call, whichever way drawobject is reached.
inline int glv_docallv(glViewer* v) { return v && v->docallv; }
inline int glv_docallv(Ptr<glViewer>* p) { return p && p->p && p->p->docallv; }
%}

%exception glViewer::drawobject %{
  if (glv_docallv(arg1) && swigext_callvirtual(L, "mgraphic", "glViewer", "drawobject", 0, -1))
    return 0;
  $action
%}

// A failure inside a glv command (a size no picture can have, say) is a
// Lua error the script can catch, never an exception across the binding.
MGRAPHIC_FAILURES_AS_LUA_ERRORS

class glViewer {
 public:
  glViewer();
  virtual ~glViewer();
  virtual void drawobject();
  int docallv;
};

// An empty pointer can be made (new_PtrglViewer); its commands refuse it.
%template(PtrglViewer) Ptr<glViewer>;

Ptr<glViewer> glvCreate(int x, int y, int w, int h, const char* title);
void glvSetPersistentWindowSize(Ptr<glViewer> v, const char* key);
int glvDumpPPM(Ptr<glViewer> v, const char* path);
int glvDumpEPS(Ptr<glViewer> v, const char* path);
void glvSetVolume1D(Ptr<glViewer> v, double x0, double x1);
void glvSetVolume2D(Ptr<glViewer> v, double x0, double x1, double y0, double y1);
void glvSetVolume3D(Ptr<glViewer> v, double x0, double x1, double y0, double y1, double z0, double z1);
void glvAddSubMenu(Ptr<glViewer> v, const char* name);
void glvAddSubMenuEntry(Ptr<glViewer> v, const char* menu, const char* label, int shortcut, int flags,
                        int invalidate);
int glvGetSubMenuEntryState(Ptr<glViewer> v, const char* menu, const char* entry);
void glvShow();
void glvWait();
void glvRefreshObject(Ptr<glViewer> v);
void glvDoLists(Ptr<glViewer> v, int flag);
int glvDoesLists(Ptr<glViewer> v);
void glvSetColor(Ptr<glViewer> v, int i, double r, double g, double b);
void glvSetColorTable(Ptr<glViewer> v, int n);
int glvBatch();
void glvSetBatch(int flag);
int glvGetDim(Ptr<glViewer> v);
// nil for the parameter text asks for the encoder's defaults.
%typemap(in, checkfn="SWIG_lua_isnilstring") const char* parameters
%{ $1 = lua_isnil(L, $input) ? nullptr : ($ltype)lua_tostring(L, $input); %}
void glvStartMPEGRecording(Ptr<glViewer> v, const char* base, const char* parameters);
void glvStopMPEGRecording(Ptr<glViewer> v);
void glvDumpMPEG(Ptr<glViewer> v);
void glvSetAxisLabel(Ptr<glViewer> v, int axis, const char* text);
int glvSaveState(Ptr<glViewer> v, const char* file);
int glvRestoreState(Ptr<glViewer> v, const char* file);

// A script's title and label are shown as written: no conversion of the
// text ever reaches a formatting call.
%rename(glvSetTitle) glvSetTitleText;
%rename(glvSetLabel) glvSetLabelText;
void glvSetTitleText(Ptr<glViewer> v, const char* text);
void glvSetLabelText(Ptr<glViewer> v, const char* text);

// The tic values come as a real array of the toolbox.
%rename(glvSetAxisTics) glvSetAxisTicsArray;
%inline %{
void glvSetAxisTicsArray(Ptr<glViewer> v, int axis, int n, Ptr<TArray1<double> > values) {
  int have = values ? values->nall() : 0;
  n = n < have ? n : have;
  std::vector<double> copy;
  for (int k = 1; k <= n; ++k) copy.push_back((*values)(k));
  glvSetAxisTics(v, axis, int(copy.size()), copy.data());
}
%}

// Scripts add the predefined controls (the cut plane among them) and show
// their buttons.
void glvAddPreDefMouseControl(Ptr<glViewer> v, const char* name);
void glvRedecorate(Ptr<glViewer> v);

%exception;
