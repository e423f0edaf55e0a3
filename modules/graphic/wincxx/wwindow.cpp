// Windows: bound title and geometry, close and shut, modal showing, the
// idle hook.
#include "wincxx/wwindow.h"
#include "wincxx/wcurrentwindow.h"
#include "wincxx/wdialog.h"
#include "wincxx/wmodalwait.h"

#include <algorithm>

#include <FL/Fl.H>
#include <cstdio>
#include <typeinfo>

static bool on_fl_idle_added = false;

wWindowGUI::~wWindowGUI() {}

// A user object is meant to be a derived class that owns something; a bare
// one attached to a window is worth a warning. Its dynamic type is only
// known before its destructor runs, so the window checks before releasing.
static void warn_plain_gui(Ptr<wWindowGUI> const& g) {
  if (!g || g.refcount() != 1)
    return;
  wWindowGUI const& object = *g;
  if (typeid(object) == typeid(wWindowGUI))
    std::printf("~wWindowGUI() warning: no derived user class attached\n");
}

static void wWindow_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wWindow_callback()", true);
    return;
  }
  wWindow* w = static_cast<wWindow*>(data);
  bool go = true;
  w->sig_close(go);
  if (go)
    w->sl_do_shut();
}

wWindow::wWindow(int w, int h, const char* label)
    : Fl_Double_Window(w, h, label),
      shown(false),
      ended(false),
      sl_label(this, &wWindow::on_label),
      sl_do_shut(this, &wWindow::do_shut),
      wbuf(this) {
  init(label);
}

wWindow::wWindow(int x, int y, int w, int h, const char* label)
    : Fl_Double_Window(x, y, w, h, label),
      shown(false),
      ended(false),
      sl_label(this, &wWindow::on_label),
      sl_do_shut(this, &wWindow::do_shut),
      wbuf(this) {
  init(label);
}

void wWindow::init(const char* label) {
  callback(wWindow_callback, this);
  macro_level_push(label ? label : "(Window)");
}

wWindow::~wWindow() {
  wForgetCurrentWindow(this);
  // No shut wiring may reach a window that is being destroyed.
  sl_do_shut.disconnect();
  // A window destroyed before it was ended must not leave its macro level
  // pushed (every later key would carry it) nor the toolkit's current group
  // pointing at it.
  if (!ended) {
    if (Fl_Group::current() == this)
      Fl_Double_Window::end();
    macro_level_pop();
    ended = true;
  }
  warn_plain_gui(wgui_fluid);
  warn_plain_gui(wgui_user);
}

void wWindow::end() {
  if (ended)
    return;
  Fl_Double_Window::end();
  macro_level_pop();
  ended = true;
}

// The first widget below `g` whose label is `text`; null when none.
static Fl_Widget* find_labelled(Fl_Group* g, std::string const& text) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && text == c->label())
      return c;
    if (Fl_Group* sub = c->as_group())
      if (Fl_Widget* f = find_labelled(sub, text))
        return f;
  }
  return nullptr;
}

// Applies an answer to a modal window: a press of the named button, or the
// close request the window's close box would make. The window is not
// waited for afterwards: an answer that leaves it open returns anyway.
static void answer_window(wWindow* w, wDialogAnswer const& a) {
  if (a.kind == wDialogAnswer::button) {
    if (Fl_Widget* b = find_labelled(w, a.text)) {
      b->do_callback();
      return;
    }
    ErrorMsg("wincxx", false, "no button '%s' in window '%s'", a.text.c_str(),
             w->label() ? w->label() : "");
  }
  w->do_callback();
}

void wWindow::show() {
  shown = true;
  end();
  fit_if_beyond_screen();
  Fl_Double_Window::show();
  // The toolkit shows a window again to give it the focus (where no window
  // manager takes care of that), and a raise does the same: a window that
  // already waits for its answer must not start a second wait inside the
  // first, which its buttons could never end.
  if (!Fl_Double_Window::modal() || waiting)
    return;
  wDialogRequest r{wDialogRequest::modal_window, label() ? label() : "", "", "", this, "", {}};
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind != wDialogAnswer::pass) {
    answer_window(this, a);
    return;
  }
  waiting = true;
  wWaitBegin(this);
  while (shown)
    Fl::wait();
  wWaitEnd(this);
  waiting = false;
}

void wWindow::modal(bool on) {
  if (on)
    set_modal();
  else
    set_non_modal();
}

void wWindow::make_foreground() {
  hide();
  show();
}

void wWindow::do_shut() {
  wincxx_assert_text(!wgui_fluid || wgui_fluid.refcount() == 1,
                     "!wgui_fluid || wgui_fluid.refs()==1");
  wincxx_assert_text(!wgui_user || wgui_user.refcount() == 1,
                     "!wgui_user || wgui_user .refs()==1");
  hide();
  shown = false;
  sig_shut();
  sig_delete();
  write_sizeobj();
}

void wWindow::draw_overlay() {
  make_current();
  sig_draw_overlay();
}

void wWindow::set_labelobj(LuaObj const& o) {
  w_label = new LuaObjRef(o);
  on_label();
  sl_label.disconnect();
  if (Signal* s = o.force_changed_signal())
    s->connect(sl_label);
}

void wWindow::on_label() {
  if (!w_label)
    return;
  std::string t;
  if (LuaObjGet(t, **w_label)) {
    label_text = t;
    label(label_text.c_str());
  }
}

void wWindow::set_sizeobj(LuaObj const& o) {
  w_size = new LuaObjRef(o);
  if (!o.has_iter())
    return;
  int v[4] = {0, 0, 0, 0};
  static const char* const keys[4] = {"x", "y", "w", "h"};
  bool all = true;
  for (int i = 0; i < 4 && all; ++i)
    all = LuaObjGet(v[i], LuaObj(o, keys[i]));
  if (!resizable()) {
    v[2] = w();
    v[3] = h();
  }
  if (!all)
    return;
  if (resizable())
    size_range(100, 100, Fl::w(), Fl::h());
  fit_to_screen(v);
  resize(v[0], v[1], v[2], v[3]);
}

// A stored geometry comes from another screen or from an editor: the window
// is kept within the work area of the screen it names (larger windows are
// refused by the window system or fail in the drawing), and a size that is
// not positive keeps the current one.
void wWindow::fit_to_screen(int* v) const {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, v[0], v[1]);
  if (v[2] <= 0)
    v[2] = w();
  if (v[3] <= 0)
    v[3] = h();
  v[2] = std::min(v[2], sw);
  v[3] = std::min(v[3], sh);
  v[0] = std::max(sx, std::min(v[0], sx + sw - v[2]));
  v[1] = std::max(sy, std::min(v[1], sy + sh - v[3]));
}

// A window larger than the screen (a design file's or a script's size) would
// get a back buffer the display server cannot make, and its drawing fails.
void wWindow::fit_if_beyond_screen() {
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh, x(), y());
  if (w() <= sw && h() <= sh)
    return;
  int v[4] = {x(), y(), w(), h()};
  fit_to_screen(v);
  resize(v[0], v[1], v[2], v[3]);
}

void wWriteShownSizes() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (wWindow* ww = dynamic_cast<wWindow*>(w))
      if (ww->shown)
        ww->write_sizeobj();
}

void wWindow::write_sizeobj() {
  if (!w_size)
    return;
  (**w_size)["x"] = Ptr<LuaType>(new LuaNumber(x()));
  (**w_size)["y"] = Ptr<LuaType>(new LuaNumber(y()));
  (**w_size)["w"] = Ptr<LuaType>(new LuaNumber(w()));
  (**w_size)["h"] = Ptr<LuaType>(new LuaNumber(h()));
}

static void on_fl_idle(void*) { sig_idle(); }

void wConnectIdle(bool on) {
  if (on) {
    if (!on_fl_idle_added) {
      Fl::add_idle(on_fl_idle, nullptr);
      on_fl_idle_added = true;
    }
  } else {
    Fl::remove_idle(on_fl_idle, nullptr);
    on_fl_idle_added = false;
  }
}
