// Construction, scene replacement, widget ownership and destruction of the
// GL view object, and its FLTK widget.
#include "wincxx/wglwindow.h"
#include "wincxx/wcurrentwindow.h"
#include "wincxx/wfonts.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/gl.h>

namespace {

bool gl_context_stereo() {
  GLboolean on = GL_FALSE;
  glGetBooleanv(GL_STEREO, &on);
  return on == GL_TRUE;
}

}  // namespace

bool (*wGlWindow::gl_stereo_probe)() = gl_context_stereo;

// Every constructor starts here: members take their initial values, slots
// are bound to their methods.
#define WGL_MEMBER_INIT                                                                          \
  handled(false), aspxy(1.0), aspz(1.0), gl_line_smooth(false), sense_factor(1.0),              \
      zoom_factor(1.0), trans_x(0.0), trans_y(0.0), rot_x(0.0), rot_y(0.0), rot_z(0.0),         \
      rot_mode(4), sl_rot_mode_changed(this, &wGlWindow::on_rot_mode_changed),                   \
      title_font_size(0), object_font_size(0),                                                   \
      sl_font_changed(this, &wGlWindow::on_font_changed), clear_color{1.0, 1.0, 1.0},           \
      clear_color_alpha(1.0), sl_clear_color_changed(this, &wGlWindow::on_clear_color_changed), \
      gl_hide_title(false), gl_legsplit(1.0), legend_ref_width(-1), legend_freeze(false),       \
      sl_legend_changed(this, &wGlWindow::on_legend_changed), record(0), dump_requested(false), \
      sl_record_changed(this, &wGlWindow::on_record_changed), invalidate_redraw_call(-1),        \
      sl_projection_multiview(this, &wGlWindow::on_projection_multiview),                        \
      sl_idle_redraw(this, &wGlWindow::on_idle_redraw), projection_mode(0), pers_factor(2.0),    \
      display_list(true), stereo(false), have_stereo(true), list_valid(false), reduced(false),   \
      redrawn_while_active(false), invalidated_while_active(false), redraw_mode(0),              \
      interaction_active(false),                                                                 \
      sl_redraw_mode_changed(this, &wGlWindow::on_redraw_mode_changed),                          \
      sl_readobj(this, &wGlWindow::readobj)

#define WGL_SLOT_INIT                                                                            \
  widget(nullptr), sl_hide(this, &wGlWindow::on_hide),                                           \
      sl_invalidate(this, &wGlWindow::on_invalidate),                                            \
      sl_invalidate_redraw(this, &wGlWindow::on_invalidate_redraw),                              \
      sl_redraw(this, &wGlWindow::on_redraw),                                                    \
      sl_redraw_overlay(this, &wGlWindow::on_redraw_overlay),                                    \
      sl_redraw_mode(this, &wGlWindow::on_redraw_mode), sl_flush(this, &wGlWindow::on_flush),    \
      sl_dump_request(this, &wGlWindow::on_dump_request), sl_title(this, &wGlWindow::on_title),  \
      next(nullptr), nrow(1), ncol(1), view_index(1), vselected(true)

wGlWindow::wGlWindow() : WGL_MEMBER_INIT, WGL_SLOT_INIT { v_init0(); }

wGlWindow::wGlWindow(int x, int y, int w, int h) : WGL_MEMBER_INIT, WGL_SLOT_INIT {
  create_widget(x, y, w, h);
  v_init0();
}

wGlWindow::wGlWindow(LuaObj const& s)
    : WGL_MEMBER_INIT, settings(new LuaObjRef(s)), WGL_SLOT_INIT {
  v_init0();
  readobj();
  connectobj();
}

wGlWindow::wGlWindow(LuaObj const& s, int x, int y, int w, int h)
    : WGL_MEMBER_INIT, settings(new LuaObjRef(s)), WGL_SLOT_INIT {
  create_widget(x, y, w, h);
  v_init0();
  readobj();
  connectobj();
}

#undef WGL_MEMBER_INIT
#undef WGL_SLOT_INIT

// The head owns the widget's fate and the views behind it; a view behind the
// head owns neither.
wGlWindow::~wGlWindow() {
  handles = Ptr<wHandleList>();
  if (view_index <= 1) {
    delete_gl();
    for (wGlWindow* v = next; v;) {
      wGlWindow* after = v->next;
      delete v;
      v = after;
    }
    next = nullptr;
  }
}

// The widget joins the FLTK group that is current now (FLTK's rule).
void wGlWindow::create_widget(int x, int y, int w, int h) {
  widget = new HGlWindow(this, x, y, w, h);
}

void wGlWindow::v_init0() {
  next = nullptr;
  view_index = 1;
  nrow = ncol = 1;
  vselected = true;
  legend_ref_width = -1;
  legend_freeze = false;
  record = 0;
  gl_hide_title = false;
  dump_requested = false;
  invalidate_redraw_call = -1;
  pers_factor = 2.0;
  projection_mode = 0;
  update_scene(false);
  rot_W.diag(1);
  modelview.diag(1);
  clear_color[0] = clear_color[1] = clear_color[2] = 1.0;
  clear_color_alpha = 1.0;
  wFontDefault(title_font_name, title_font_size);
  wFontDefault(object_font_name, object_font_size);
}

void wGlWindow::update_scene(bool perspective) {
  int kind = perspective ? 1 : 0;
  if (scene && scene->kind == kind)
    return;
  scene = Ptr<wGlScene>();
  wGlScene* s;
  if (settings)
    s = perspective ? static_cast<wGlScene*>(new wGlCamera(1, *settings))
                    : new wGlOrthogonal(0, *settings);
  else
    s = perspective ? static_cast<wGlScene*>(new wGlCamera(1)) : new wGlOrthogonal(0);
  scene = Ptr<wGlScene>(s);
}

HGlWindow* wGlWindow::hgl() const {
  HGlWindow* h = dynamic_cast<HGlWindow*>(widget);
  wincxx_assert_text(h, "p");
  return h;
}

// A widget inside a group belongs to the group; a parentless one belongs to
// nobody else and is deleted here. Either way it lets go of this window, so
// that a later draw or event of a widget still alive never reaches a view
// that is gone.
void wGlWindow::delete_gl() {
  if (!widget)
    return;
  HGlWindow* h = dynamic_cast<HGlWindow*>(widget);
  if (h) {
    h->delete_dl();
    h->owner = nullptr;
  }
  if (!widget->parent())
    Fl::delete_widget(widget);
}

void wGlWindow::add_to_current_group() {
  if (!widget)
    return;
  int x = widget->x(), y = widget->y(), w = widget->w(), h = widget->h();
  delete_gl();
  widget = new HGlWindow(this, x, y, w, h);
  for (wGlWindow* v = next; v; v = v->next) v->widget = widget;
}

wGlWindow* wGlWindow::vget(int n) const {
  for (wGlWindow const* v = this; v; v = v->next)
    if (v->view_index == n)
      return const_cast<wGlWindow*>(v);
  return nullptr;
}

int wGlWindow::vw() const { return widget ? widget->w() / ncol : 0; }
int wGlWindow::vh() const { return widget ? widget->h() / nrow : 0; }

// Every view's handles see every event; the head reports whether any used it.
void wGlWindow::handle(int event) {
  handled = false;
  for (wGlWindow* v = this; v; v = v->next) {
    if (!v->handles)
      continue;
    v->handles->do_handle(widget, event);
    if (v->handles->handled)
      handled = true;
  }
}

// Stereo is asked of the visual only where the display offers it: a visual
// the display cannot give would keep the widget from showing at all.
HGlWindow::HGlWindow(wGlWindow* o, int x, int y, int w, int h)
    : Fl_Gl_Window(x, y, w, h), owner(o), view_lists(nullptr) {
  int m = FL_RGB | FL_DOUBLE | FL_DEPTH;
  if (can_do(m | FL_STEREO))
    m |= FL_STEREO;
  mode(m);
}

HGlWindow::~HGlWindow() {
  wForgetCurrentWindow(this);
  delete_grabs();
  delete_dl();
}

// Without a context the lists' names died with it: nothing to ask GL.
void HGlWindow::delete_dl() {
  if (!view_lists)
    return;
  if (context())
    make_current();
  else
    view_lists->forget_names();
  delete view_lists;
  view_lists = nullptr;
}

int HGlWindow::handle(int event) {
  int r = Fl_Gl_Window::handle(event);
  if (!owner)
    return r;
  owner->handle(event);
  return (event == FL_PUSH || owner->handled) ? 1 : r;
}

// FLTK's overlay entry draws nothing: the overlay stage of the views is part
// of every frame.
void HGlWindow::draw_overlay() {}
