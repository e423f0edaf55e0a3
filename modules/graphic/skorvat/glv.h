// The glv functions: the flat interface through which scripts and clients
// drive first-generation viewers, with the batch mode that makes no window.
#pragma once

#include "skorvat/GLViewer.h"
#include "stdcxx/ptr.h"

// These are writable variables, not compile-time constants, so they can be combined into flag
// arguments at run time but cannot serve as case labels or array sizes.
extern int XFL_MENU_INACTIVE, XFL_MENU_TOGGLE, XFL_MENU_VALUE, XFL_MENU_RADIO, XFL_MENU_INVISIBLE,
    XFL_SUBMENU_POINTER, XFL_SUBMENU, XFL_MENU_DIVIDER, XFL_MENU_HORIZONTAL, XFL_ALT, XFL_CTRL;

void glvSetBatch(int flag);
int glvBatch();
Ptr<glViewer> glvCreate(int x, int y, int w, int h, const char* title);
void glvShow();
void glvWait();
const char* glvFileChooser(const char* message, const char* pattern, const char* fname, int relative);
void glvSetPersistentWindowSize(Ptr<glViewer> v, const char* key);

// The viewer's draw pass calls the object function only when its data pointer is non-null as well,
// so a function that needs no data must still be given some pointer. The viewer handle passed to
// it is an uncounted one.
void glvSetObject(Ptr<glViewer> v, glvObjectFunc f, void* data);
// Unlike the object function, the legend function is called whenever it is set, even with null
// data, unless "Hide Legend" is checked. While it is shown, the object keeps only the left 80% of
// the window.
void glvSetLegend(Ptr<glViewer> v, glvObjectFunc f, void* data);
void glvSetInitDrawCb(Ptr<glViewer> v, glvObjectFunc f, void* data);
void glvRefreshObject(Ptr<glViewer> v);
void glvInvalidateObject(Ptr<glViewer> v);
// The draw pass sets the valid flag after each run of the object function, with or without display
// lists.
int glvObjectValid(Ptr<glViewer> v);
// With lists on, the object function's output is recorded and replayed until the object becomes
// invalid; with lists off, the function runs in each frame that shows the object, valid or not.
void glvDoLists(Ptr<glViewer> v, int flag);
int glvDoesLists(Ptr<glViewer> v);
void glvGlRedraw(Ptr<glViewer> v);
void glvRedecorate(Ptr<glViewer> v);
int glvResetExtension(Ptr<glViewer> v, const char* name, int dim);
int glvIsExtension(Ptr<glViewer> v, const char* name);
const char* glvGetExtensionName(Ptr<glViewer> v);
void* glvGetExtensionData(Ptr<glViewer> v);
void glvSetExtensionData(Ptr<glViewer> v, void* data, glvFreeFunc free);

void glvSetVolume1D(Ptr<glViewer> v, double x0, double x1);
void glvSetVolume2D(Ptr<glViewer> v, double x0, double x1, double y0, double y1);
void glvSetVolume3D(Ptr<glViewer> v, double x0, double x1, double y0, double y1, double z0, double z1);
int glvGetDim(Ptr<glViewer> v);
double glvGetMin(Ptr<glViewer> v, int i);
double glvGetMax(Ptr<glViewer> v, int i);
// The range counts as present only when fmax is greater than fmin. Drawing widens it to include
// zero: 2 to 5 is shown as 0 to 5, and -3 to -1 as -3 to 0.
void glvSetFMinMax(Ptr<glViewer> v, double fmin, double fmax);
double glvGetFMin(Ptr<glViewer> v);
double glvGetFMax(Ptr<glViewer> v);
void glvSetColor(Ptr<glViewer> v, int i, double r, double g, double b);
const double* glvGetColor(Ptr<glViewer> v, int i);
void glvSetColorTable(Ptr<glViewer> v, int n);
// The attribute makes the compiler check the arguments against the format, which is parameter 2
// with its values from parameter 3 on. Text that comes from outside belongs in the Text forms
// below, since a stray percent sign here would read arguments that were never passed.
void glvSetTitle(Ptr<glViewer> v, const char* format, ...) __attribute__((format(printf, 2, 3)));
void glvSetLabel(Ptr<glViewer> v, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Scripts' forms: the text shown as it is, "%%" giving "%".
void glvSetTitleText(Ptr<glViewer> v, const char* text);
void glvSetLabelText(Ptr<glViewer> v, const char* text);
// The frame keeps four labels: 0 to 2 for the space axes and 3 for the function values. An empty
// label is not drawn.
void glvSetAxisLabel(Ptr<glViewer> v, int axis, const char* text);
void glvSetAxisTics(Ptr<glViewer> v, int axis, int n, const double* values);
// The viewer's own computation returns the section axis, 0 to 2, with a unit normal, so the plane
// lies at -d: a Y section at 3 gives b = 1 and d = -3. Without a "plane" control it returns -1,
// zeroes a, b and c and leaves d unwritten, so test the result before using d.
int glvGetPlane(Ptr<glViewer> v, double* a, double* b, double* c, double* d);

// False (with nothing written) when the file cannot be written.
int glvDumpPPM(Ptr<glViewer> v, const char* path);
int glvDumpEPS(Ptr<glViewer> v, const char* path);
void glvStartMPEGRecording(Ptr<glViewer> v, const char* base, const char* parameters);
void glvDumpMPEG(Ptr<glViewer> v);
void glvStopMPEGRecording(Ptr<glViewer> v);

void glvAddSubMenu(Ptr<glViewer> v, const char* name);
void glvAddSubMenuEntry(Ptr<glViewer> v, const char* menu, const char* label, int shortcut, int flags,
                        int invalidate);
void glvAddSubMenuEntryActive(Ptr<glViewer> v, const char* menu, const char* label, int shortcut,
                              int flags, Fl_Callback* cb, void* data);
void glvSetSubMenuCallBack(Ptr<glViewer> v, const char* menu, const char* entry, Fl_Callback* cb,
                           void* data);
void glvSubMenuEntryActivate(Ptr<glViewer> v, const char* menu, const char* entry);
void glvSubMenuEntryDeactivate(Ptr<glViewer> v, const char* menu, const char* entry);
int glvSubMenuEntryActive(Ptr<glViewer> v, const char* menu, const char* entry);
void glvSetSubMenuEntryState(Ptr<glViewer> v, const char* menu, const char* entry, int on);
int glvGetSubMenuEntryState(Ptr<glViewer> v, const char* menu, const char* entry);
Ptr<glViewer> glvCBViewer(Fl_Widget* menu);
int glvCBValue(Fl_Widget* menu);
int glvCBFlags(Fl_Widget* menu);

// A name that matches no control changes nothing and reads (0, 0).
void glvAddPreDefMouseControl(Ptr<glViewer> v, const char* name);
void glvAddMouseControl(Ptr<glViewer> v, const char* name, int shortcut, glvMouseFunc f, void* data,
                        int invalidates);
void glvSetMouseControlCallback(Ptr<glViewer> v, const char* name, glvMouseFunc f, void* data);
void glvConstrainMouseControl(Ptr<glViewer> v, const char* name, double xmin, double xmax,
                              double ymin, double ymax);
void glvInvalidateMouseControl(Ptr<glViewer> v, const char* name, int flag);
void glvResetMouseControl(Ptr<glViewer> v, const char* name);
void glvInitMouseControl(Ptr<glViewer> v, const char* name, double x, double y);
void glvScaleMouseControl(Ptr<glViewer> v, const char* name, double factor, double base);
void glvSetMouseControlState(Ptr<glViewer> v, const char* name, double x, double y);
void glvGetMouseControlState(Ptr<glViewer> v, const char* name, double* x, double* y);

// Nothing in batch mode; false when the file cannot be written or read.
int glvSaveState(Ptr<glViewer> v, const char* file);
int glvRestoreState(Ptr<glViewer> v, const char* file);
