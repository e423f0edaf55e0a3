// The glv functions on first-generation viewers; in batch mode they make a
// bare glViewer and leave every window alone.
#include "skorvat/glv.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Menu_.H>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "skorvat/glw.h"
#include "wincxx/wopengroup.h"

// These stay zero until the first glvCreate outside batch mode copies the FLTK constants into
// them, so menu flags built from them before that call come out as 0.
int XFL_MENU_INACTIVE, XFL_MENU_TOGGLE, XFL_MENU_VALUE, XFL_MENU_RADIO, XFL_MENU_INVISIBLE,
    XFL_SUBMENU_POINTER, XFL_SUBMENU, XFL_MENU_DIVIDER, XFL_MENU_HORIZONTAL, XFL_ALT, XFL_CTRL;

namespace {

// Read again at each call, through win() or directly, not fixed when a viewer is made.
int batch = 0;
int initialized = 0;

// The window behind a handle, null in batch mode or for a bare viewer.
GLViewer* win(Ptr<glViewer> const& v) {
  // The flag is tested first, so once batch mode is on, even a handle to a real window gives null
  // and the functions that go through here do nothing. The cast is dynamic because glvCreate also
  // hands out bare glViewer objects, which have no window methods; for those it yields null.
  return batch || !v.p ? nullptr : dynamic_cast<GLViewer*>(v.p);
}

// Null both when there is no window and when the lookup by name gives null, so the mouse control
// setters below need a single test and silently ignore either case.
glvMouseControl* control(Ptr<glViewer> const& v, const char* name) {
  GLViewer* g = win(v);
  return g ? g->mouse_control(name) : nullptr;
}

// A file the viewer writes whole (a picture, a state): 1 when written, else
// 0 with the command, the file and the system's reason on standard error.
template <class Write>
int written(Ptr<glViewer> const& v, const char* command, const char* path, Write write) {
  GLViewer* g = win(v);
  // In batch mode or for a bare viewer the result is 0 without any message; the message is kept
  // for a write that was tried and failed.
  if (!g)
    return 0;
  if (!write(g)) {
    std::fprintf(stderr, "%s: cannot write %s%s\n", command, path ? path : "",
                 g->write_failure().c_str());
    return 0;
  }
  return 1;
}

// Turns printf-style escapes back into plain text: "50%% done" becomes "50% done", and "%%%"
// becomes "%%", since each pair is consumed at once. A single percent sign is kept, and null gives
// an empty string. Looking at p[1] stays in bounds because *p is not the terminator.
std::string literal(const char* text) {
  std::string s;
  for (const char* p = text ? text : ""; *p; ++p) {
    s += *p;
    if (p[0] == '%' && p[1] == '%')
      ++p;
  }
  return s;  // the viewer's copy keeps what fits of it
}

}  // namespace

void glvSetBatch(int flag) { batch = flag; }
int glvBatch() { return batch; }

Ptr<glViewer> glvCreate(int x, int y, int w, int h, const char* title) {
  if (batch)
    return Ptr<glViewer>(new glViewer());
  // Runs once, and not in batch mode: a batch glvCreate returns above, leaving the flag clear for
  // a later windowed one.
  if (!initialized) {
    initialized = 1;
    XFL_MENU_INACTIVE = FL_MENU_INACTIVE;
    XFL_MENU_TOGGLE = FL_MENU_TOGGLE;
    XFL_MENU_VALUE = FL_MENU_VALUE;
    XFL_MENU_RADIO = FL_MENU_RADIO;
    XFL_MENU_INVISIBLE = FL_MENU_INVISIBLE;
    XFL_SUBMENU_POINTER = FL_SUBMENU_POINTER;
    XFL_SUBMENU = FL_SUBMENU;
    XFL_MENU_DIVIDER = FL_MENU_DIVIDER;
    XFL_MENU_HORIZONTAL = FL_MENU_HORIZONTAL;
    XFL_ALT = FL_ALT;
    XFL_CTRL = FL_CTRL;
  }
  // At top level, as glwCreate makes its window.
  wTopLevelMaking top_level;
  // The constructor has to run while top_level is still in scope, as that object covers the rest
  // of this function.
  GLViewer* g = new GLViewer(x, y, w, h, title);
  return Ptr<glViewer>(static_cast<glViewer*>(g));
}

void glvShow() {
  if (batch)
    return;
  glwInteract(0);
}

void glvWait() {
  if (batch)
    return;
  // The call is a toggle, so it is made only when interactive mode is off; without the test a
  // repeated glvWait would flip the mode each time.
  if (!glwInteractive())
    GLViewer::toggle_interactive();
  glwInteract(1);
}

// FLTK returns null when the user cancels. Otherwise the string is FLTK's own buffer, so copy it
// before the next chooser call.
const char* glvFileChooser(const char* message, const char* pattern, const char* fname, int relative) {
  return fl_file_chooser(message, pattern, fname, relative);
}

void glvSetPersistentWindowSize(Ptr<glViewer>, const char*) {}

void glvSetObject(Ptr<glViewer> v, glvObjectFunc f, void* data) {
  if (GLViewer* g = win(v)) g->object(f, data);
}
void glvSetLegend(Ptr<glViewer> v, glvObjectFunc f, void* data) {
  if (GLViewer* g = win(v)) g->legend(f, data);
}
void glvSetInitDrawCb(Ptr<glViewer> v, glvObjectFunc f, void* data) {
  if (GLViewer* g = win(v)) g->init_draw_cb(f, data);
}
void glvRefreshObject(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->object();
}
void glvInvalidateObject(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->invalidate_object();
}
int glvObjectValid(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->object_valid() : 0;
}
void glvDoLists(Ptr<glViewer> v, int flag) {
  if (GLViewer* g = win(v)) g->do_lists(flag);
}
int glvDoesLists(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->does_lists() : 0;
}
void glvGlRedraw(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->glredraw();
}
void glvRedecorate(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->redecorate();
}
int glvResetExtension(Ptr<glViewer> v, const char* name, int dim) {
  GLViewer* g = win(v);
  return g ? g->reset_extension(name, dim) : 0;
}
int glvIsExtension(Ptr<glViewer> v, const char* name) {
  GLViewer* g = win(v);
  // A null name is compared as the empty string. Without a window the answer is 0 whatever the
  // name.
  return g && std::strcmp(g->get_extension_name(), name ? name : "") == 0;
}
const char* glvGetExtensionName(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->get_extension_name() : nullptr;
}
void* glvGetExtensionData(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->get_extension_data() : nullptr;
}
void glvSetExtensionData(Ptr<glViewer> v, void* data, glvFreeFunc free) {
  if (GLViewer* g = win(v)) g->define_extension(data, free);
}

namespace {

// The smallest extent an axis of a volume may have: the frame divides it
// into tic steps of a twentieth and less, offsets its labels by fractions
// of it and scales by its inverse, and all of these stay normal numbers
// from here on up to the largest finite extent.
const double smallest_extent = 1e-300;

// One axis of a volume as the drawing can use it: non-finite bounds, an
// extent that overflows and an extent too small to divide into tics are
// refused (false) with a message naming the cause; reversed bounds are
// swapped and a zero extent is widened, each with a message, so that the
// frame and its tics stay numbers.
bool usable_range(const char* who, char axis, double& a, double& b) {
  // This has to come before the other steps: two equal infinities would otherwise enter the
  // widening below and compute infinity minus infinity.
  if (!std::isfinite(a) || !std::isfinite(b)) {
    std::fprintf(stderr, "%s: the %c bounds %g, %g are not finite: the volume is not changed\n",
                 who, axis, a, b);
    return false;
  }
  if (b < a) {
    // Printed before the swap, so the message shows the bounds in the order the caller gave them.
    std::fprintf(stderr, "%s: the %c bounds %g, %g are reversed: they are swapped\n", who, axis, a,
                 b);
    std::swap(a, b);
  }
  // Bounds 4, 4 become 2, 6; bounds 0, 0 become -0.5, 0.5.
  if (b == a) {
    // Half the bound's size to either side; a bound too near zero to give
    // a usable extent that way widens as zero does. A side that would pass
    // the largest number stays at the bound.
    double half = std::fabs(a) < smallest_extent ? 0.5 : std::fabs(a) * 0.5;
    double lo = a - half, hi = b + half;
    // Only one side can overflow, the one away from zero. For 1.5e308 twice, half is 0.75e308: the
    // upper side would be infinite and stays at 1.5e308, the lower becomes 0.75e308, and the
    // extent is still finite.
    if (!std::isfinite(lo))
      lo = a;
    if (!std::isfinite(hi))
      hi = b;
    std::fprintf(stderr, "%s: the %c extent is zero: widened to %g, %g\n", who, axis, lo, hi);
    a = lo;
    b = hi;
  }
  // Taken after the swap and the widening, so it is not negative. Two finite bounds can still
  // overflow here: -1e308 and 1e308 are 2e308 apart, above the largest double of about 1.8e308.
  double extent = b - a;
  if (!std::isfinite(extent)) {
    std::fprintf(stderr,
                 "%s: the %c extent of %g, %g overflows the largest number: the volume is not "
                 "changed\n",
                 who, axis, a, b);
    return false;
  }
  // Bounds 0 and 1e-310 are refused here: they differ, so they were not widened above.
  if (extent < smallest_extent) {
    std::fprintf(stderr,
                 "%s: the %c extent %g of %g, %g is below %g, the smallest the frame divides into "
                 "tics: the volume is not changed\n",
                 who, axis, extent, a, b, smallest_extent);
    return false;
  }
  return true;
}

}  // namespace

void glvSetVolume1D(Ptr<glViewer> v, double x0, double x1) {
  // The check may rewrite x0 and x1, which are this function's own copies, so the caller's
  // variables keep their values. It runs before the window is looked up, so its messages appear in
  // batch mode too.
  if (!usable_range("glvSetVolume1D", 'x', x0, x1))
    return;
  if (GLViewer* g = win(v)) g->volume(x0, x1);
}
void glvSetVolume2D(Ptr<glViewer> v, double x0, double x1, double y0, double y1) {
  const char* who = "glvSetVolume2D";
  // Every axis must pass before the volume is touched, so a refusal never leaves it half changed.
  // The test stops at the first refused axis, and later ones then get no message.
  if (!usable_range(who, 'x', x0, x1) || !usable_range(who, 'y', y0, y1))
    return;
  if (GLViewer* g = win(v)) g->volume(x0, x1, y0, y1);
}
void glvSetVolume3D(Ptr<glViewer> v, double x0, double x1, double y0, double y1, double z0, double z1) {
  const char* who = "glvSetVolume3D";
  if (!usable_range(who, 'x', x0, x1) || !usable_range(who, 'y', y0, y1) ||
      !usable_range(who, 'z', z0, z1))
    return;
  if (GLViewer* g = win(v)) g->volume(x0, x1, y0, y1, z0, z1);
}
int glvGetDim(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->dim() : 0;
}
double glvGetMin(Ptr<glViewer> v, int i) {
  GLViewer* g = win(v);
  // The index runs from 0 to 2. Any other index, or no window, gives 0, which a caller cannot tell
  // from a real bound of 0.
  return g && i >= 0 && i < 3 ? g->imin(i) : 0;
}
double glvGetMax(Ptr<glViewer> v, int i) {
  GLViewer* g = win(v);
  return g && i >= 0 && i < 3 ? g->imax(i) : 0;
}
// A function range is drawn from min(fmin, 0) to max(fmax, 0) when fmax is
// above fmin (else there is none): that axis is kept to what the frame can
// divide into tics, as a volume's are.
namespace {
bool usable_function_range(double fmin, double fmax) {
  const char* who = "glvSetFMinMax";
  // Written as a negation so that a NaN bound, for which every comparison is false, also counts as
  // no range and is accepted.
  if (!(fmax > fmin))
    return true;
  if (!std::isfinite(fmin) || !std::isfinite(fmax)) {
    std::fprintf(stderr, "%s: the function bounds %g, %g are not finite: the range is not changed\n",
                 who, fmin, fmax);
    return false;
  }
  // Zero is always part of the drawn axis: 2, 5 is measured as 0 to 5, extent 5, and -3, -1 as -3
  // to 0, extent 3.
  double extent = std::max(fmax, 0.0) - std::min(fmin, 0.0);
  if (!std::isfinite(extent)) {
    std::fprintf(stderr,
                 "%s: the function extent of %g, %g overflows the largest number: the range is not "
                 "changed\n",
                 who, fmin, fmax);
    return false;
  }
  // Since zero is included, this is reached only when both bounds lie very close to zero, such as
  // 0 and 1e-310.
  if (extent < smallest_extent) {
    std::fprintf(stderr,
                 "%s: the function extent %g of %g, %g is below %g, the smallest the frame divides "
                 "into tics: the range is not changed\n",
                 who, extent, fmin, fmax, smallest_extent);
    return false;
  }
  return true;
}
}  // namespace

void glvSetFMinMax(Ptr<glViewer> v, double fmin, double fmax) {
  // Unlike volume bounds, these are never swapped or widened: they are passed on exactly as given,
  // or both are left alone.
  if (!usable_function_range(fmin, fmax))
    return;
  if (GLViewer* g = win(v)) {
    g->fmin(fmin);
    g->fmax(fmax);
  }
}
double glvGetFMin(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->fmin() : 0;
}
double glvGetFMax(Ptr<glViewer> v) {
  GLViewer* g = win(v);
  return g ? g->fmax() : 0;
}
void glvSetColor(Ptr<glViewer> v, int i, double r, double gr, double b) {
  if (GLViewer* g = win(v)) g->color(i, r, gr, b);
}
const double* glvGetColor(Ptr<glViewer> v, int i) {
  GLViewer* g = win(v);
  // The index must be 0 to 255; otherwise, or without a window, the result is null, so test it
  // before reading components.
  return g && i >= 0 && i < 256 ? g->color(i) : nullptr;
}
void glvSetColorTable(Ptr<glViewer> v, int n) {
  if (GLViewer* g = win(v))
    if (n >= 1) g->color_table(n);
}

void glvSetTitle(Ptr<glViewer> v, const char* format, ...) {
  GLViewer* g = win(v);
  if (!g)
    return;
  // Room beyond the viewer's copy, which cuts before a split character.
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  // Cuts the text to 1023 bytes and always terminates it. The format follows printf rules, so a
  // literal percent sign is written as two.
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g->title(buf);
}

void glvSetLabel(Ptr<glViewer> v, const char* format, ...) {
  GLViewer* g = win(v);
  if (!g)
    return;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  g->xlabel(buf);
}

void glvSetTitleText(Ptr<glViewer> v, const char* text) {
  // The temporary string lives only until the end of this statement, so this relies on the viewer
  // keeping its own copy.
  if (GLViewer* g = win(v)) g->title(literal(text).c_str());
}
void glvSetLabelText(Ptr<glViewer> v, const char* text) {
  if (GLViewer* g = win(v)) g->xlabel(literal(text).c_str());
}

void glvSetAxisLabel(Ptr<glViewer> v, int axis, const char* text) {
  GLViewer* g = win(v);
  // Axes are numbered from 1 to 4 for callers and from 0 in the arrays; other numbers are ignored.
  if (g && axis >= 1 && axis <= 4)
    glvCopyText(g->axis_label[axis - 1], sizeof g->axis_label[0], text);
}

void glvSetAxisTics(Ptr<glViewer> v, int axis, int n, const double* values) {
  GLViewer* g = win(v);
  if (!g || axis < 1 || axis > 4 || !values)
    return;
  // A count of 20 keeps the first 16 values and a negative one becomes 0. To clear an axis pass n
  // as 0 with a non-null pointer, because null values return above and leave the old tics.
  n = n < 0 ? 0 : n > 16 ? 16 : n;
  for (int k = 0; k < n; ++k) g->tics[axis - 1][k] = values[k];
  g->tic_count[axis - 1] = n;
}

int glvGetPlane(Ptr<glViewer> v, double* a, double* b, double* c, double* d) {
  GLViewer* g = win(v);
  // Without a window the four outputs are not written, so check for 0 before using them.
  return g ? g->get_plane(a, b, c, d) : 0;
}

int glvDumpPPM(Ptr<glViewer> v, const char* path) {
  return written(v, "glvDumpPPM", path, [&](GLViewer* g) { return g->dump_ppm(path); });
}

int glvDumpEPS(Ptr<glViewer> v, const char* path) {
  return written(v, "glvDumpEPS", path, [&](GLViewer* g) { return g->dump_eps(path); });
}

void glvStartMPEGRecording(Ptr<glViewer> v, const char* base, const char* parameters) {
  if (GLViewer* g = win(v)) g->dump_mpg_start(base, parameters);
}
void glvDumpMPEG(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->dump_mpg();
}
void glvStopMPEGRecording(Ptr<glViewer> v) {
  if (GLViewer* g = win(v)) g->dump_mpg_stop();
}

void glvAddSubMenu(Ptr<glViewer> v, const char* name) {
  if (GLViewer* g = win(v)) g->add_submenu(name);
}
void glvAddSubMenuEntry(Ptr<glViewer> v, const char* menu, const char* label, int shortcut, int flags,
                        int invalidate) {
  // A non-zero invalidate selects the viewer's own cb_invalidate; otherwise the entry starts with
  // no callback, and glvSetSubMenuCallBack can supply one.
  if (GLViewer* g = win(v))
    g->add_submenu_entry(menu, label, shortcut, flags, invalidate ? GLViewer::cb_invalidate : nullptr,
                         nullptr);
}
void glvAddSubMenuEntryActive(Ptr<glViewer> v, const char* menu, const char* label, int shortcut,
                              int flags, Fl_Callback* cb, void* data) {
  if (GLViewer* g = win(v)) g->add_submenu_entry(menu, label, shortcut, flags, cb, data);
}
void glvSetSubMenuCallBack(Ptr<glViewer> v, const char* menu, const char* entry, Fl_Callback* cb,
                           void* data) {
  if (GLViewer* g = win(v)) g->submenu_callback(menu, entry, cb, data);
}
void glvSubMenuEntryActivate(Ptr<glViewer> v, const char* menu, const char* entry) {
  if (GLViewer* g = win(v)) g->submenu_entry_activate(menu, entry);
}
void glvSubMenuEntryDeactivate(Ptr<glViewer> v, const char* menu, const char* entry) {
  if (GLViewer* g = win(v)) g->submenu_entry_deactivate(menu, entry);
}
int glvSubMenuEntryActive(Ptr<glViewer> v, const char* menu, const char* entry) {
  GLViewer* g = win(v);
  return g ? g->submenu_entry_active(menu, entry) : 0;
}
void glvSetSubMenuEntryState(Ptr<glViewer> v, const char* menu, const char* entry, int on) {
  // With a third argument this overload sets the state; the two-argument one in
  // glvGetSubMenuEntryState reads it.
  if (GLViewer* g = win(v)) g->submenu_entry_state(menu, entry, on);
}
int glvGetSubMenuEntryState(Ptr<glViewer> v, const char* menu, const char* entry) {
  GLViewer* g = win(v);
  return g ? g->submenu_entry_state(menu, entry) : 0;
}

Ptr<glViewer> glvCBViewer(Fl_Widget* menu) {
  // The menu's user data must hold a GLViewer pointer. A void pointer has to be cast back to
  // exactly the type it was stored as, and only then to the base, since the base part may sit at
  // another address.
  GLViewer* g = menu ? static_cast<GLViewer*>(menu->user_data()) : nullptr;
  return Ptr<glViewer>(static_cast<glViewer*>(g), PtrUncounted);
}
int glvCBValue(Fl_Widget* menu) {
  const Fl_Menu_Item* m = menu ? static_cast<Fl_Menu_*>(menu)->mvalue() : nullptr;
  // Returns the flag bit itself, not 1, so compare the result with zero. It is 0 as well when no
  // item has been picked. The widget must really be an Fl_Menu_, as the cast does not check.
  return m ? (m->flags & FL_MENU_VALUE) : 0;
}
int glvCBFlags(Fl_Widget* menu) {
  const Fl_Menu_Item* m = menu ? static_cast<Fl_Menu_*>(menu)->mvalue() : nullptr;
  return m ? m->flags : 0;
}

void glvAddPreDefMouseControl(Ptr<glViewer> v, const char* name) {
  if (GLViewer* g = win(v)) g->add_predef_mouse_control(name);
}
void glvAddMouseControl(Ptr<glViewer> v, const char* name, int shortcut, glvMouseFunc f, void* data,
                        int invalidates) {
  GLViewer* g = win(v);
  if (!g)
    return;
  glvMouseControl* c = new glvMouseControl(name, shortcut, f, data);
  // Set before the control is handed to the viewer, which from then on holds the pointer; nothing
  // here deletes it.
  c->invalidate(invalidates);
  g->add_mouse_control(c);
}
void glvSetMouseControlCallback(Ptr<glViewer> v, const char* name, glvMouseFunc f, void* data) {
  if (glvMouseControl* c = control(v, name)) c->callback(f, data);
}
void glvConstrainMouseControl(Ptr<glViewer> v, const char* name, double xmin, double xmax,
                              double ymin, double ymax) {
  if (glvMouseControl* c = control(v, name)) c->constrain(xmin, xmax, ymin, ymax);
}
void glvInvalidateMouseControl(Ptr<glViewer> v, const char* name, int flag) {
  if (glvMouseControl* c = control(v, name)) c->invalidate(flag);
}
void glvResetMouseControl(Ptr<glViewer> v, const char* name) {
  if (glvMouseControl* c = control(v, name)) c->reset();
}
void glvInitMouseControl(Ptr<glViewer> v, const char* name, double x, double y) {
  if (glvMouseControl* c = control(v, name)) c->init(x, y);
}
void glvScaleMouseControl(Ptr<glViewer> v, const char* name, double factor, double base) {
  if (glvMouseControl* c = control(v, name)) c->scale(factor, base);
}
void glvSetMouseControlState(Ptr<glViewer> v, const char* name, double x, double y) {
  if (glvMouseControl* c = control(v, name)) c->set_state(x, y);
}
// Both outputs are zeroed first, so they are defined even when no control is found; neither
// pointer may be null.
void glvGetMouseControlState(Ptr<glViewer> v, const char* name, double* x, double* y) {
  *x = *y = 0;
  if (glvMouseControl* c = control(v, name)) c->get_state(x, y);
}

int glvSaveState(Ptr<glViewer> v, const char* file) {
  return written(v, "glvSaveState", file, [&](GLViewer* g) { return g->state_save(file); });
}

int glvRestoreState(Ptr<glViewer> v, const char* file) {
  GLViewer* g = win(v);
  // Unlike glvSaveState, a failure is reported only by the result, with no message from here.
  return g ? g->state_restore(file) : 0;
}
