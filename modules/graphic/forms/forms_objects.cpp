// The forms functions on objects, forms and groups, the event loop, the
// global settings and the drawing helpers.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <climits>
#include <list>
#include <stdexcept>
#include <string>

#include "forms/forms.h"
#include "wincxx/wcurrentwindow.h"
#include "wincxx/wtoolkittables.h"

void fl_bad_argument(int argnum) {
  throw std::invalid_argument("argument " + std::to_string(argnum) + " incorrect/missing");
}

void fl_check_table(bool known, const char* command, int argnum, const char* what) {
  if (!known)
    throw std::invalid_argument(std::string(command) + ": argument " + std::to_string(argnum) +
                                " is no " + what);
}

void fl_check_type(long t, bool window, const char* command, int argnum) {
  fl_check_table(wWidgetTypeKnown(t, window), command, argnum,
                 window ? "window type (240 to 255)"
                        : "widget type (0 to 239; the toolkit marks windows from 240)");
}

namespace {

// The drawing helpers draw into the window being drawn; before any window
// has a drawing context the toolkit would follow a null one.
void drawing_context(const char* command) {
  if (!fl_gc || !Fl_Window::current())
    throw std::invalid_argument(std::string(command) + ": no form is being drawn");
}

const char* const box_what = "box type the toolkit has";
const char* const font_what = "font the toolkit has (0 to 15, or one named by fl_set_font_name)";

// The group or form being built; ending one when none is open is refused.
Fl_Group* open_group() {
  Fl_Group* g = Fl_Group::current();
  if (!g)
    throw std::invalid_argument("no form or group is open");
  return g;
}

// Windows made while a group was being built, and that group: slots the
// toolkit clears when either is deleted.
struct Resume {
  Fl_Widget* window;
  Fl_Widget* group;
};
// Never destroyed: the toolkit keeps the slots' addresses until it has
// deleted the last widget, which may come after the program's own end.
std::list<Resume>& resumes() {
  static auto* r = new std::list<Resume>;
  return *r;
}

void forget(std::list<Resume>::iterator i) {
  Fl::release_widget_pointer(i->window);
  Fl::release_widget_pointer(i->group);
  resumes().erase(i);
}

// The group that the window g hands the building back to (null when none
// or gone); the record is dropped, as are those of windows gone.
Fl_Group* take_resume(Fl_Group* g) {
  Fl_Group* to = nullptr;
  for (auto i = resumes().begin(); i != resumes().end();) {
    auto const here = i++;
    if (here->window == g && here->group) to = here->group->as_group();
    if (here->window == g || !here->window) forget(here);
  }
  return to;
}

// g is about to be freed: the windows that would hand the building back to
// it hand it on to the group that g itself would have handed it back to
// (a sub-window freed while one made inside it is still being built).
void hand_on_resume(Fl_Group* g) {
  Fl_Widget* to = nullptr;
  for (Resume const& r : resumes())
    if (r.window == g) to = r.group;
  if (!to) return;
  for (Resume& r : resumes())
    if (r.group == g) {
      Fl::release_widget_pointer(r.group);
      r.group = to;
      Fl::watch_widget_pointer(r.group);
    }
}

// After g has been ended (or is about to be freed): the group open before
// it, when g was a top-level window made inside one, is built again.
void resume_after_end(Fl_Group* g) {
  Fl_Group* const to = take_resume(g);
  if (to && !Fl_Group::current()) Fl_Group::current(to);
}

// Ends the group being built. The toolkit turns its objects' y upside down
// within the window around it; a group in no window (begun with no form
// open, or taken out of its form) has none, so it is ended unturned.
void end_open_group() {
  Fl_Group* g = open_group();
  if (g->as_window() || g->window()) {
    g->forms_end();
  } else {
    char const flip = fl_flip;
    fl_flip = 0;
    g->forms_end();
    fl_flip = flip;
  }
  resume_after_end(g);
}

}  // namespace

void Fl_XFormsText::draw() {
  draw_box();
  align(align() | FL_ALIGN_INSIDE);
  draw_label();
}

void fl_init() {}
void fl_finish() {}
Fl_Widget* fl_do_shown_forms() {
  for (;;) {
    if (Fl_Widget* o = Fl::readqueue())
      return o;
    if (!Fl::first_window())
      return nullptr;
    Fl::wait();
  }
}
Fl_Widget* fl_do_only_forms() { return fl_do_shown_forms(); }
Fl_Widget* fl_check_only_forms() { return fl_check_forms(); }
int fl_double_click() { return Fl::event_clicks(); }
int fl_mouse_button() { return Fl::event_button(); }
void fl_draw() { Fl::flush(); }
void fl_set_idle_callback(void (*cb)()) { Fl::set_idle(cb); }
void fl_add_timeout(long msec, void (*cb)(void*), void* data) {
  Fl::add_timeout(msec * 0.001, cb, data);
}
void fl_remove_timeout(int) {}
void fl_add_io_callback(int fd, short when, void (*cb)(int, void*), void* data) {
  Fl::add_fd(fd, when, cb, data);
}
void fl_remove_io_callback(int fd, short, void (*)(int, void*)) { Fl::remove_fd(fd); }
void fl_freeze_object(Fl_Widget*) {}
void fl_unfreeze_object(Fl_Widget*) {}
void fl_freeze_form(Fl_Window*) {}
void fl_unfreeze_form(Fl_Window*) {}
void fl_freeze_all_forms() {}
void fl_unfreeze_all_forms() {}
void fl_set_border_width(int) {}
int fl_get_border_width() { return 3; }
void fl_set_object_dblbuffer(Fl_Widget*, int) {}
void fl_set_form_dblbuffer(Fl_Window*, int) {}
void fl_adjust_form_size(Fl_Window*) {}
void fl_show_form_window(Fl_Window*) {}
void fl_activate_all_forms() {}
void fl_deactivate_all_forms() { fl_modal_next = 1; }
void fl_flip_yorigin() { fl_flip = 1; }
void fl_set_goodies_font(uchar style, uchar size) {
  fl_check_table(wFontKnown(style), "fl_set_goodies_font", 1, font_what);
  fl_message_font_ = style;
  fl_message_size_ = size;
}
void fl_set_font_name(int n, const char* name) {
  fl_check_table(wFontNumberAllowed(n), "fl_set_font_name", 1, "font number (0 to 255)");
  wFontName(n, name);
}
void fl_mapcolor(int col, uchar r, uchar g, uchar b) {
  fl_check_table(wColorIndexKnown(col), "fl_mapcolor", 1, "colour map index (0 to 255)");
  Fl::set_color(Fl_Color(col), r, g, b);
}

void fl_set_object_boxtype(Fl_Widget* o, int b) {
  fl_check_table(wBoxtypeKnown(b), "fl_set_object_boxtype", 2, box_what);
  o->box(Fl_Boxtype(b));
}
void fl_set_object_lsize(Fl_Widget* o, int s) { o->labelsize(s); }
// The style is a font in its low byte and a label type above it.
void fl_set_object_lstyle(Fl_Widget* o, int a) {
  fl_check_table(a >= 0 && wFontKnown(a & 255) && wLabeltypeKnown(a >> 8), "fl_set_object_lstyle",
                 2, "label style the toolkit has (a font, plus 256 times a label type 0 to 4)");
  o->labelfont(a & 255);
  o->labeltype(Fl_Labeltype(a >> 8));
}
void fl_set_object_lcol(Fl_Widget* o, unsigned col) { o->labelcolor(col); }
void fl_set_object_lalign(Fl_Widget* o, int a) { o->align(Fl_Align(a)); }
void fl_set_object_color(Fl_Widget* o, unsigned col1, unsigned col2) {
  o->color(col1);
  o->selection_color(col2);
}
void fl_set_object_label(Fl_Widget* o, const char* l) {
  if (Fl_Window* f = o->as_window())
    f->copy_label(l);
  else
    o->copy_label(l);
  o->redraw();
}
void fl_set_object_position(Fl_Widget* o, int x, int y) { o->resize(x, y, o->w(), o->h()); }
void fl_set_object_size(Fl_Widget* o, int w, int h) { o->resize(o->x(), o->y(), w, h); }
void fl_set_object_geometry(Fl_Widget* o, int x, int y, int w, int h) { o->resize(x, y, w, h); }
void fl_get_object_geometry(Fl_Widget* o, int* x, int* y, int* w, int* h) {
  *x = o->x();
  *y = o->y();
  *w = o->w();
  *h = o->h();
}
void fl_get_object_position(Fl_Widget* o, int* x, int* y) {
  *x = o->x();
  *y = o->y();
}
void fl_set_object_callback(Fl_Widget* o, void (*cb)(Fl_Widget*, long), long arg) {
  o->callback(cb, arg);
}
void fl_call_object_callback(Fl_Widget* o) { o->do_callback(o, o->user_data()); }
void fl_trigger_object(Fl_Widget* o) { o->do_callback(o, o->user_data()); }
void fl_set_object_return(Fl_Widget* o, int v) { o->when(Fl_When(v | FL_WHEN_RELEASE)); }
void fl_redraw_object(Fl_Widget* o) { o->redraw(); }
void fl_show_object(Fl_Widget* o) {
  fl_check_showable(o, "fl_show_object");
  o->show();
}
void fl_hide_object(Fl_Widget* o) { o->hide(); }
void fl_activate_object(Fl_Widget* o) { o->activate(); }
void fl_deactivate_object(Fl_Widget* o) { o->deactivate(); }
void fl_end_open_in(Fl_Widget* o) {
  if (o)
    wForgetCurrentWindow(o);
  Fl_Group* g = o ? o->as_group() : nullptr;
  if (!g)
    return;
  hand_on_resume(g);
  for (Fl_Group* c = Fl_Group::current(); c; c = c->parent())
    if (c == g) {
      Fl_Group::current(g->parent());
      resume_after_end(g);
      return;
    }
}
void fl_resume_after(Fl_Window* w, Fl_Group* open) {
  resumes().push_back({w, open});
  Fl::watch_widget_pointer(resumes().back().window);
  Fl::watch_widget_pointer(resumes().back().group);
}
void fl_check_showable(Fl_Widget* o, const char* command) {
  if (!o->as_window() || !o->parent())
    return;
  Fl_Widget* top = o;
  while (top->parent()) top = top->parent();
  if (!top->as_window())
    throw std::invalid_argument(std::string(command) + ": the window lies in a group that belongs to no window");
}
void fl_free_object(Fl_Widget* o) {
  fl_end_open_in(o);
  delete o;
}
void fl_delete_object(Fl_Widget* o) {
  if (o->parent())
    o->parent()->remove(*o);
}
namespace {
// An object put into itself or into a group inside it would make the
// widget tree a ring, which drawing and deleting follow for ever.
void refuse_ring(Fl_Group* into, Fl_Widget* o, const char* command) {
  for (Fl_Widget* p = into; p; p = p->parent())
    if (p == o)
      throw std::invalid_argument(std::string(command) +
                                  ": an object cannot go into itself or into an object inside it");
}
}  // namespace
void fl_add_object(Fl_Window* f, Fl_Widget* o) {
  refuse_ring(f, o, "fl_add_object");
  f->add(o);
}
void fl_insert_object(Fl_Widget* o, Fl_Widget* before) {
  Fl_Group* g = before->parent();
  if (!g)
    fl_bad_argument(2);
  refuse_ring(g, o, "fl_insert_object");
  g->insert(*o, g->find(before));
}
Fl_Window* FL_ObjWin(Fl_Widget* o) { return o->window(); }
int fl_object_is_visible(Fl_Widget* o) { return o->visible() ? 1 : 0; }
void fl_set_focus_object(Fl_Window*, Fl_Widget* o) { Fl::focus(o); }
void fl_reset_focus_object(Fl_Widget* o) { Fl::focus(o); }
Fl_Widget* fl_add_new(Fl_Widget* o) { return o; }
Fl_Widget* fl_add_new(uchar t, Fl_Widget* o) {
  fl_check_type(t, o->as_window() != nullptr, "fl_add_new", 1);
  o->type(t);
  return o;
}

// A form is a top-level window, begun with no group open: made inside the
// group being built it would become a child window of it, which a group in
// no window cannot even show. The new form is the one being built.
Fl_Window* fl_bgn_form(int b, int w, int h) {
  fl_check_table(wBoxtypeKnown(b), "fl_bgn_form", 1, box_what);
  Fl_Group::current(nullptr);
  Fl_Window* f = new Fl_Window(w, h, nullptr);
  f->box(Fl_Boxtype(b));
  return f;
}
void fl_addto_form(Fl_Window* f) { f->begin(); }
void fl_free_form(Fl_Window* f) {
  fl_end_open_in(f);
  delete f;
}
void fl_redraw_form(Fl_Window* f) { f->redraw(); }
Fl_Group* fl_bgn_group() { return new Fl_Group(0, 0, 0, 0, nullptr); }
void fl_end_group() { end_open_group(); }
void fl_addto_group(Fl_Group* g) { g->begin(); }
void fl_scale_form(Fl_Window* f, double sx, double sy) {
  double const w = f->w() * sx, h = f->h() * sy;
  const char* const what = "scale that keeps the size a number of pixels";
  fl_check_table(w > INT_MIN && w < INT_MAX, "fl_scale_form", 2, what);
  fl_check_table(h > INT_MIN && h < INT_MAX, "fl_scale_form", 3, what);
  f->resizable(f);
  f->resize(f->x(), f->y(), int(w), int(h));
}
void fl_set_form_position(Fl_Window* f, int x, int y) { f->resize(x, y, f->w(), f->h()); }
void fl_set_form_size(Fl_Window* f, int w, int h) { f->resize(f->x(), f->y(), w, h); }
void fl_set_form_geometry(Fl_Window* f, int x, int y, int w, int h) { f->resize(x, y, w, h); }
void fl_set_form_hotspot(Fl_Window* f, int x, int y) { f->hotspot(x, y, 0); }
void fl_set_form_hotobject(Fl_Window* f, Fl_Widget* o) { f->hotspot(o, 0); }
void fl_raise_form(Fl_Window* f) {
  fl_check_showable(f, "fl_raise_form");
  f->show();
}
void fl_pop_form(Fl_Window* f) {
  fl_check_showable(f, "fl_pop_form");
  f->show();
}
void fl_hide_form(Fl_Window* f) { f->hide(); }
void fl_activate_form(Fl_Window* f) { f->activate(); }
void fl_deactivate_form(Fl_Window* f) { f->deactivate(); }
void fl_set_form_title(Fl_Window* f, const char* s) { f->copy_label(s); }
void fl_title_form(Fl_Window* f, const char* s) { f->copy_label(s); }
void fl_set_form_callback(Fl_Window* f, void (*cb)(Fl_Widget*)) { f->callback(cb); }
int fl_form_is_visible(Fl_Window* f) { return f->visible() ? 1 : 0; }
void fl_set_cursor(Fl_Window* f, Fl_Cursor cur) { f->cursor(cur, FL_BLACK, FL_WHITE); }
void fl_set_group_label(Fl_Group* g, const char* s) { g->copy_label(s); }
Fl_Group* fl_bgn_tabs(int x, int y, int w, int h, const char* l) {
  return fl_labelled<Fl_Group>(new Fl_Tabs(x, y, w, h), l);
}
void fl_end_tabs() { end_open_group(); }
void fl_tabs_set_visible(Fl_Group* tabs, Fl_Group* child) {
  fl_kind<Fl_Tabs>(tabs)->value(child);
}
Fl_Group* fl_tabs_visible(Fl_Group* tabs) {
  Fl_Widget* shown = fl_kind<Fl_Tabs>(tabs)->value();
  return shown ? shown->as_group() : nullptr;
}
Fl_Group* fl_tabs_visibleW(Fl_Widget* tabs) {
  Fl_Widget* shown = fl_kind<Fl_Tabs>(tabs)->value();
  return shown ? shown->as_group() : nullptr;
}
Fl_Group* fl_bgn_pack(int x, int y, int w, int h, const char* l) {
  return fl_labelled<Fl_Group>(new Fl_Pack(x, y, w, h), l);
}
void fl_end_pack() { end_open_group(); }
void fl_set_pack_spacing(Fl_Group* p, int s) { fl_kind<Fl_Pack>(p)->spacing(s); }
void fl_set_pack_type(Fl_Group* p, int d) {
  fl_check_type(d, p->as_window() != nullptr, "fl_set_pack_type", 2);
  p->type(uchar(d));
}

void fl_drw_box(int b, int x, int y, int w, int h, unsigned col) {
  fl_check_table(wBoxtypeKnown(b), "fl_drw_box", 1, box_what);
  drawing_context("fl_drw_box");
  fl_draw_box(Fl_Boxtype(b), x, y, w, h, col);
}
void fl_drw_frame(int b, int x, int y, int w, int h, unsigned col) {
  fl_check_table(wBoxtypeKnown(b), "fl_drw_frame", 1, box_what);
  drawing_context("fl_drw_frame");
  fl_draw_box(Fl_Boxtype(b), x, y, w, h, col);
}
namespace {
void draw_text(const char* command, int align, int x, int y, int w, int h, unsigned col, int size,
               int style, const char* s) {
  fl_check_table(wFontKnown(style), command, 8, font_what);
  drawing_context(command);
  fl_font(style, size);
  fl_color(col);
  fl_draw(s, x, y, w, h, Fl_Align(align), nullptr, 1);
}
}  // namespace

void fl_drw_text(int align, int x, int y, int w, int h, unsigned col, int size, int style,
                 const char* s) {
  draw_text("fl_drw_text", align, x, y, w, h, col, size, style, s);
}
void fl_drw_text_beside(int align, int x, int y, int w, int h, unsigned col, int size, int style,
                        const char* s) {
  draw_text("fl_drw_text_beside", align, x, y, w, h, col, size, style, s);
}
