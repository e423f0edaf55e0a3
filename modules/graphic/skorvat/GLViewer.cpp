// The viewer object: construction, the list of viewers, decoration, object
// slots, volume, colours, texts, the GL area and the paused state.
#include "skorvat/GLViewer.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tooltip.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ldf/ldfmain.h"
#include "luacxx/swigext_lua.h"
#include "skorvat/glhls.h"
#include "stdsys/dprintf.h"
#include "stdsys/wholefile.h"
#include "wincxx/wcurrentwindow.h"
#include "wincxx/wopengroup.h"

// Builds a viewer window around one GL area, with a menu bar, mouse-control buttons and a
// sensitivity slider as its decoration. The decoration is disposable: it is rebuilt from the menu
// array and the mouse controls, which outlive the widgets. The constructor appends each viewer to
// a list that starts at `_anchor` and runs through `next`, and the destructor takes it out.
// Volume, colour and title setters only store values, while the object calls, which also show the
// window, and `toggle_vis` request a redraw. The paused state belongs to the whole process, so a
// toggle walks the list to update each button.
GLViewer* GLViewer::_anchor = nullptr;
double GLViewer::dump_pause = 2.0;

// Hands the call to the script's method. The stack holds the arguments already; the viewer is
// pushed above them and the arguments are copied after it, so a b becomes a b self a b and the
// call takes top + 1 values. Resetting the top leaves the stack as it was found. Without a Lua
// state or with `docallv` unset nothing happens.
void glViewer::drawobject() {
  lua_State* L = ldf_lua_state();
  if (!L || !docallv)
    return;
  int top = lua_gettop(L);
  _swigext_pushuserdata(L, new Ptr<glViewer>(this, PtrUncounted), PtrOfT("glViewer").c_str(), 1);
  for (int k = 1; k <= top; ++k) lua_pushvalue(L, k);
  swigext_callvirtual(L, "mgraphic", "glViewer", "drawobject", 0, top + 1);
  lua_settop(L, top);
}

// A text cut to its buffer loses whole characters only: a UTF-8 sequence
// the cut would split is left out, so the window and its dumps never show
// the stray byte of half a character.
void glvCopyText(char* dst, size_t size, const char* src) {
  // A buffer of no bytes cannot even take the terminator, and size - 1 below would wrap around.
  if (!size)
    return;
  src = src ? src : "";
  size_t n = std::strlen(src);
  if (n >= size) {
    n = size - 1;
    size_t lead = n;
    // Starts at the first byte dropped and steps back over continuation bytes to the lead byte, at
    // most 3 since a sequence has at most 4 bytes. With size 4 and "ab" followed by a two-byte
    // character and more, n is 3, the lead is at 2, and 2 + 2 > 3 cuts the text to "ab".
    while (lead > 0 && n - lead < 3 && (static_cast<unsigned char>(src[lead]) & 0xC0) == 0x80)
      --lead;
    unsigned char c = static_cast<unsigned char>(src[lead]);
    size_t want = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (c >= 0xC0 && lead + want > n)
      n = lead;
  }
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

Fl_Color fl_rgb_color3d(double r, double g, double b) {
  // A value of 1.0 is full intensity, not the wrapped-around 0.
  // Values beyond 0 to 1 (and a value that is no number, as 0) are kept
  // to the channel before they become an integer.
  auto channel = [](double v) {
    // 0.5 gives 128, and 1.0 gives 256, which is held at 255. The test is written !(c > 0) because
    // comparisons with a NaN are false, so a NaN ends as 0 too.
    double c = 256 * v;
    return uchar(!(c > 0) ? 0 : c > 255 ? 255 : int(c));
  };
  uchar cr = channel(r), cg = channel(g), cb = channel(b);
  // Packed as RGB, black would be the number 0, which the toolkit reads as palette index 0, the
  // foreground colour.
  if (!cr && !cg && !cb)
    return FL_BLACK;
  return fl_rgb_color(cr, cg, cb);
}

HGLWindow::HGLWindow(GLViewer* v, int x, int y, int w, int h, const char* label)
    : GLWindow(x, y, w, h, label), viewer(v) {}

// A show event goes to the toolkit and then to the viewer as well; a hide event ends here. Other
// events reach the viewer alone, and its answer tells the toolkit whether they were used.
int HGLWindow::handle(int event) {
  // Mapping and unmapping of the area stay the toolkit's work.
  if (event == FL_SHOW || event == FL_HIDE)
    GLWindow::handle(event);
  if (event == FL_HIDE)
    return 1;
  return viewer->glhandle(event);
}

// The viewer's windows never grow past the maximum of its size range.
static const int viewer_margin = 20;

GLViewer::GLViewer(int x, int y, int w, int h, const char* title)
    : GLViewer(glwFitGeometry(x, y, w, h, viewer_margin, "viewer"), title) {}

GLViewer::GLViewer(GlwGeometry const& g, const char* title)
    : Fl_Double_Window(g.x, g.y, g.w, g.h), decor(nullptr), menubar(nullptr), menu(nullptr),
      continue_button(nullptr), glwindow(nullptr), next(nullptr), object_data(nullptr),
      legend_data(nullptr), init_draw_data(nullptr), object_func(nullptr), legend_func(nullptr),
      init_draw_func(nullptr), list_slot(), visible(), grabbed(), extension_name(), title_text(),
      label_text(), extension_free(nullptr), extension_data(nullptr), colors(), modelview(),
      projection(), viewport(), deco_size(26), dump_name(), dump_count(1), gui_dim(3), dim_(0),
      vmin(), vmax(), light_z_(6.0), axis_label(), axis_start(), axis_end(), tic_count(),
      tic_scale(), tics(), axis_corner(), fmin_(1.0), fmax_(0.0), object_valid_(0), list_base(0),
      use_lists(1), spot_list(0), sensitivity(nullptr), frame_color(), last_x(0), last_y(0),
      active_control(nullptr), moving(0), light_color{1, 1, 1} {
  int w = g.w, h = g.h;
  // The smallest size is a quarter of the first one, 200 x 150 for 800 x 600, and the last
  // argument keeps the ratio of width to height.
  size_range(w / 4, h / 4, Fl::w() - viewer_margin, Fl::h() - viewer_margin, 1, 1, 1);
  Fl_Tooltip::delay(1.0f);
  // An indexed visual does not exist on a true-colour server: double-buffered RGB.
  Fl::visual(FL_DOUBLE | FL_RGB);
  // These change the toolkit's shared palette, so the other windows of the process take the
  // colours too.
  Fl::set_color(FL_BACKGROUND_COLOR, 128, 153, 174);
  Fl::set_color(FL_SELECTION_COLOR, 64, 76, 87);
  const char* names[4] = {"x", "y", "z", "f"};
  for (int k = 0; k < 4; ++k) {
    glvCopyText(axis_label[k], sizeof axis_label[k], names[k]);
    glvCopyText(axis_corner[k], sizeof axis_corner[k], "000");
  }
  glvCopyText(label_text, sizeof label_text, title);
  // The window keeps its own copy of the title: a script's string may be
  // collected as soon as the call returns.
  copy_label(title);
  // A toolkit group opens itself for new children when constructed. It is closed here, and the GL
  // area is put in by the explicit add below.
  end();
  reset_extension(nullptr, 3);
  color_table(15);
  int D = deco_size;
  // The left 3 * D pixels and the top D stay free for the decoration: with D = 26, an 800 x 600
  // viewer has a 722 x 574 area at 78, 26.
  glwindow = new HGLWindow(this, 3 * D, D, w - 3 * D, h - D, title);
  glwindow->end();
  add(glwindow);
  resizable(glwindow);
  glwindow->data(&GLViewer::_wdraw, this);
  glvCopyText(dump_name, sizeof dump_name, "skorvat");
  dump_count = 1;
  if (!decor)
    redecorate();
  _decorate();
  _insert(this);
}

void GLViewer::resize(int x, int y, int w, int h) {
  GlwGeometry g = glwFitGeometry(x, y, w, h, viewer_margin, "viewer");
  Fl_Double_Window::resize(g.x, g.y, g.w, g.h);
}

// The parts are taken down in this body, while the whole viewer still exists, because the GL area
// and the callbacks point back to it. Removing a child before deleting it keeps the base class
// from deleting it again.
GLViewer::~GLViewer() {
  wForgetCurrentWindow(this);
  if (extension_data && extension_free)
    extension_free(extension_data);
  extension_data = nullptr;
  _remove(this);
  if (glwindow) {
    remove(glwindow);
    delete glwindow;
    glwindow = nullptr;
  }
  _delete_gui();
}

void GLViewer::_insert(GLViewer* v) {
  v->next = nullptr;
  GLViewer** p = &_anchor;
  while (*p) p = &(*p)->next;
  *p = v;
}

void GLViewer::_remove(GLViewer* v) {
  for (GLViewer** p = &_anchor; *p; p = &(*p)->next)
    if (*p == v) {
      *p = v->next;
      return;
    }
}

void GLViewer::_delete_gui() {
  // The widgets go first: the menu bar uses the menu array in place and the buttons point to the
  // mouse controls, both freed below.
  if (decor) {
    remove(decor);
    delete decor;
  }
  decor = nullptr;
  menubar = nullptr;
  continue_button = nullptr;
  sensitivity = nullptr;
  for (glvMouseControl* c : mouse_controls) delete c;
  mouse_controls.clear();
  active_control = nullptr;
  if (menu) {
    // Each top-level item owns its submenu array through its user data; the item without a label
    // ends the array.
    for (Fl_Menu_Item* m = menu; m->label(); ++m) delete[] static_cast<Fl_Menu_Item*>(m->user_data());
    delete[] menu;
  }
  menu = nullptr;
}

void GLViewer::redecorate() {
  if (decor) {
    remove(decor);
    delete decor;
    decor = nullptr;
    menubar = nullptr;
    continue_button = nullptr;
    sensitivity = nullptr;
  }
  int D = deco_size;
  // The decoration is built inside the viewer; the group a script builds
  // meanwhile is the open one again afterwards.
  wOpenGroupKeep keep;
  begin();
  decor = new Fl_Group(0, 0, w(), h(), "_decor");
  // The group spans the viewer and is stretched with it; with no resizable child its contents keep
  // their size.
  decor->resizable(nullptr);
  // Only a top-level viewer gets the button; embedded in another window, `continue_button` stays
  // null and `_show_interactive` does nothing.
  if (!parent()) {
    continue_button = new Fl_Button(0, 0, 3 * D, D, "@>>");
    continue_button->type(FL_TOGGLE_BUTTON);
    continue_button->shortcut(' ');
    continue_button->when(FL_WHEN_CHANGED);
    continue_button->callback(_cb_continue, this);
    continue_button->value(GLWindow::interactive() ? 0 : 1);
  }
  int nmenus = 0;
  for (Fl_Menu_Item* m = menu; m && m->label(); ++m) ++nmenus;
  menubar = new Fl_Menu_Bar(3 * D, 0, 2 * D * (nmenus + 1), D, "_menu");
  menubar->labeltype(FL_NO_LABEL);
  menubar->user_data(this);
  menubar->menu(menu);
  int ncontrols = int(mouse_controls.size());
  Fl_Pack* pack = new Fl_Pack(0, D, 3 * D, D * (ncontrols + 9));
  pack->type(Fl_Pack::VERTICAL);
  // The pack stacks its children in the order they are made and sets their positions itself, so
  // the 0, 0 is of no account and empty boxes serve as gaps.
  new Fl_Box(0, 0, 3 * D, D / 2);
  for (glvMouseControl* c : mouse_controls) {
    Fl_Round_Button* b = new Fl_Round_Button(0, 0, 3 * D, D, c->label());
    // Radio buttons of one parent exclude each other, so at most one control shows as active.
    b->type(FL_RADIO_BUTTON);
    b->shortcut(c->shortcut);
    b->tooltip(c->tooltip());
    b->callback(_cb_mouse_activate, c);
    b->value(c == active_control);
  }
  new Fl_Box(0, 0, 3 * D, D / 2);
  new Fl_Box(0, 0, 3 * D, int(D / 1.5), "-sens+");
  sensitivity = new Fl_Slider(0, 0, 3 * D, D / 2);
  sensitivity->type(FL_HOR_SLIDER);
  sensitivity->range(0, 1);
  // Each rebuild puts the slider back to the middle, whatever the user had set.
  sensitivity->value(0.5);
  sensitivity->tooltip("Change mouse sensitivity.");
  sensitivity->callback(_cb_focus, this);
  new Fl_Box(0, 0, 3 * D, D / 2);
  new Fl_Box(0, 0, 3 * D, D / 2);
  pack->end();
  decor->end();
  end();
  _show_interactive();
  redraw();
  if (glwindow)
    glwindow->take_focus();
}

void GLViewer::_decorate() {
  if (!decor)
    redecorate();
  decor->show();
}

void GLViewer::_undecorate() {
  if (decor)
    decor->hide();
}

void GLViewer::object(glvObjectFunc func, void* data) {
  object_func = func;
  object_data = data;
  object();
}

// The two kinds of callback do not pass the viewer alike (a counted pointer
// goes by reference), so a plain-pointer one is called from here.
static void call_object_v(Ptr<glViewer> v, void* data) {
  GLViewer* g = static_cast<GLViewer*>(v.get());
  g->object_func_v(g, data);
}

void GLViewer::object(glvObjectFuncV func, void* data) {
  object_func_v = func;
  // The adapter finds the function in `object_func_v`, so that is stored first. A null function
  // stores a null `object_func`, leaving no adapter that would call through null.
  object(func ? call_object_v : glvObjectFunc(nullptr), data);
}

void GLViewer::object() {
  object_valid_ = 0;
  if (!shown())
    show();
  if (glwindow && !glwindow->shown())
    glwindow->show();
  redraw();
  glredraw();
}

// Swaps list numbers instead of copying a drawing: with 5 in slot 0 and 8 in slot 3, grab(3) keeps
// 5 in slot 3 and leaves 8 in slot 0. As slot 0 then has another list, the object is marked
// invalid. `k` has to be within 0 to 10.
void GLViewer::grab(int k) {
  int t = list_slot[0];
  list_slot[0] = list_slot[k];
  list_slot[k] = t;
  grabbed[k] = 1;
  object_valid_ = 0;
}

void GLViewer::reset(int k) {
  grabbed[k] = 0;
  visible[k] = 0;
}

void GLViewer::toggle_vis(int k) {
  visible[k] = !visible[k];
  glredraw();
}

void GLViewer::volume(double x0, double x1) {
  double half = (x1 - x0) / 2;
  // y and z are centred on 0 with the length of x: 2 to 6 gives -2 to 2. The dimension is set
  // afterwards, as the six-value form sets it to 3.
  volume(x0, x1, -half, half, -half, half);
  dim_ = 1;
}

void GLViewer::volume(double x0, double x1, double y0, double y1) {
  // The height is the shorter side, so a 4 x 3 base gets z from 0 to 3.
  double dz = std::min(x1 - x0, y1 - y0);
  volume(x0, x1, y0, y1, 0, dz);
  dim_ = 2;
}

void GLViewer::volume(double x0, double x1, double y0, double y1, double z0, double z1) {
  dim_ = 3;
  vmin[0] = x0;
  vmax[0] = x1;
  vmin[1] = y0;
  vmax[1] = y1;
  vmin[2] = z0;
  vmax[2] = z1;
}

void GLViewer::color(int i, double r, double g, double b) {
  if (i < 0 || i > 255)
    return;
  colors[i][0] = r;
  colors[i][1] = g;
  colors[i][2] = b;
}

// Entry 0 is black; the others repeat with period n, which must be at least 1. Neighbours differ
// by 0.333 in hue, and each further group of three is shifted a little: for n = 15, entry 5 has k
// = 4, q = 1, r = 1 and hue 0.333 + 0.333 / 6, about 0.39.
void GLViewer::color_table(int n) {
  color(0, 0, 0, 0);
  for (int e = 1; e < 256; ++e) {
    int k = (e - 1) % n;
    int q = k / 3, r = k % 3;
    float hls[3] = {float(0.333 * r + 0.333 * q / (n / 3 + 1)), 0.45f, 0.75f};
    float rgb[3];
    glhlsConvertToRGB(hls, rgb);
    color(e, rgb[0], rgb[1], rgb[2]);
  }
}

void GLViewer::title(const char* text) { glvCopyText(title_text, sizeof title_text, text); }

void GLViewer::xlabel(const char* text) {
  glvCopyText(label_text, sizeof label_text, text);
  // The toolkit keeps this pointer, not a copy; the buffer is a member, so it lasts as long as the
  // viewer.
  label(label_text);
  if (glwindow)
    glwindow->label(label_text);
}

void GLViewer::glredraw() {
  if (glwindow)
    glwindow->redraw();
}

int GLViewer::gldamaged() { return glwindow ? glwindow->damage() : 0; }

bool GLViewer::write_whole(const char* path, std::function<bool(FILE*)> const& body) {
  // Cleared first, so that a null path or a later success does not report the reason of an earlier
  // failure.
  write_reason.clear();
  if (!path)
    return false;
  WholeFileFailure failure;
  if (wholefile_write(path, body, &failure))
    return true;
  write_reason = failure.reason;
  return false;
}

std::string GLViewer::write_failure() const {
  return write_reason.empty() ? std::string() : ": " + write_reason;
}

bool GLViewer::dump_ppm(const char* path) {
  // Refused before the file is made: no empty or black file is left.
  write_reason.clear();
  if (glwindow->refuses_picture("dump_ppm"))
    return false;
  // Taking the picture may run the toolkit's event loop for up to about five seconds until the
  // window is drawn, so other callbacks can run before this returns.
  return write_whole(path, [&](FILE* f) { return glwindow->dump_ppm(f); });
}

void GLViewer::dump_mpg_start(const char* base, const char* parameters) {
  glwindow->dump_mpg_start(base, parameters);
}

void GLViewer::dump_mpg() { glwindow->dump_mpg(); }
void GLViewer::dump_mpg_stop() { glwindow->dump_mpg_stop(); }

// A pressed button means the calculation runs, a released one that it is paused.
void GLViewer::_show_interactive() {
  if (parent() || !continue_button)
    return;
  if (GLWindow::interactive()) {
    continue_button->value(0);
    continue_button->tooltip("Continue calculation or exit.");
  } else {
    continue_button->value(1);
    continue_button->tooltip("Pause calculation.");
  }
}

// The first viewer in the list decides: with none, or with that one embedded, the state stays.
// Clearing the state is what lets the waiting loop in `GLWindow::interact` end.
void GLViewer::toggle_interactive() {
  if (!_anchor || _anchor->parent())
    return;
  GLWindow::toggle_interactive();
  for (GLViewer* v = _anchor; v; v = v->next) v->_show_interactive();
}

void GLViewer::_cb_continue(Fl_Widget*, void*) { toggle_interactive(); }

void GLViewer::_cb_file_exit(Fl_Widget*, void*) {
  dbgDebug(1);
  dbgPrintf0("%s(%d): exit called\n", __FILE__, __LINE__);
  std::exit(1);
}

// Gives the keyboard back to the GL area after the slider was used, so that keys reach the viewer
// again.
void GLViewer::_cb_focus(Fl_Widget*, void* viewer) {
  GLViewer* v = static_cast<GLViewer*>(viewer);
  if (v->glwindow)
    v->glwindow->take_focus();
}
