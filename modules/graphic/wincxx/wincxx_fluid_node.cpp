// Design-file nodes: texts, the node list and its linking, window and widget
// creation, and the post-create step that builds the real push button.
#include "wincxx/wincxx_fluid_internal.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>
#include <cctype>
#include <cstring>

namespace wfluid {

// Head and tail of the one node list, kept by Fl_Type::add. `current` is the node from which the
// make() methods search for a parent.
Fl_Type* Fl_Type::first = nullptr;
Fl_Type* Fl_Type::last = nullptr;
Fl_Type* Fl_Type::current = nullptr;
int Fl_Widget_Type::default_size = FL_NORMAL_SIZE;

bool NodeText::store(const char* text, bool notrim) {
  // Copied before anything changes, so `text` may point into this slot's own string. Null counts
  // as empty.
  std::string t = text ? text : "";
  if (!notrim) {
    size_t b = 0, e = t.size();
    // The cast keeps bytes above 127 from reaching isspace as negative values, which is undefined.
    while (b < e && std::isspace((unsigned char)t[b]))
      ++b;
    while (e > b && std::isspace((unsigned char)t[e - 1]))
      --e;
    // For "  ok " b is 2 and e is 4, which leaves "ok". A text of blanks only gives an empty
    // string and so stores null.
    t = t.substr(b, e - b);
  }
  bool set = !t.empty();
  if (set == set_ && t == text_)
    return false;
  text_.swap(t);
  set_ = set;
  return true;
}

const char* Fl_Type::title() {
  return name() ? name() : type_name();
}

void Fl_Type::open() {
  std::printf("Open of '%s' is not yet implemented\n", type_name());
}

// Labels are kept untrimmed. The widget receives a pointer to the node's string, not a copy, so it
// must be told again whenever the string changes; an unchanged text leaves the old pointer valid.
void Fl_Type::label(const char* l) {
  if (label_.store(l, true))
    setlabel(label_.c_str());
}

// The node must not be linked elsewhere: its old neighbours are not updated. Set the widget first,
// because add_child uses it.
void Fl_Type::add(Fl_Type* p) {
  if (p && parent == p)
    return;
  parent = p;
  Fl_Type* before = nullptr;
  if (p) {
    before = p->next;
    // Deeper levels are p's descendants. With levels 0 1 2 1 0 and p the second node, the walk
    // passes the 2 and stops at the next 1; the new node goes between them with level 2.
    while (before && before->level > p->level)
      before = before->next;
    level = p->level + 1;
  } else {
    level = 0;
  }
  next = before;
  // A null `before` means the end of the list, so the old tail becomes the predecessor.
  prev = before ? before->prev : last;
  (prev ? prev->next : first) = this;
  (before ? before->prev : last) = this;
  // Repeats the new link in the widget tree. Null means append, which matches the place after p's
  // last descendant.
  if (p)
    p->add_child(this, nullptr);
  open_ = 1;
  visible = !parent || (parent->visible && parent->open_);
}

// ---- widget nodes ----

void Fl_Widget_Type::setlabel(const char* l) {
  if (o)
    o->label(l);
}

void Fl_Widget_Type::tooltip(const char* t) {
  tooltip_.store(t, false);
  // The widget keeps only the pointer, so it is passed on after every store.
  if (o)
    o->tooltip(tooltip_.c_str());
}

void Fl_Widget_Type::wbuf_save_strings() {
  wincxx_assert_text(false, "wbuf_save_strings of a toolbox kind");
}

int Fl_Widget_Type::textstuff(int, int&, int&, Fl_Color&) {
  return 0;
}

bool Fl_Widget_Type::is_resizable() const {
  // For a window any resizable widget inside it counts; another widget must be its group's
  // resizable itself. Needs a non-null o.
  if (is_window())
    return static_cast<Fl_Group*>(o)->resizable() != nullptr;
  Fl_Group* g = o->parent();
  return g && g->resizable() == o;
}

void Fl_Widget_Type::resizable(int on) {
  if (!o)
    return;
  Fl_Group* g = is_window() ? static_cast<Fl_Group*>(o) : o->parent();
  if (on) {
    // Also keeps a child that already is the window's resizable from being replaced by the window
    // itself.
    if (is_resizable())
      return;
    if (is_window())
      g->resizable(g);
    else if (g)
      g->resizable(o);
  } else if (is_window()) {
    // Clears the setting whichever widget held it, while the branch below touches it only if it is
    // this widget.
    g->resizable(nullptr);
  } else if (g && g->resizable() == o) {
    g->resizable(nullptr);
  }
}

Fl_Type* Fl_Widget_Type::make() {
  Fl_Type* p = wincxx_parent_of(current);
  if (!p)
    return nullptr;  // a widget needs a window or group above it
  Fl_Widget_Type* t = _make();
  t->prototype = this;
  // Placeholder position and size, until the real ones are set.
  t->o = t->widget(0, 0, 1, 1);
  t->o->label(nullptr);
  // The node list decides where a widget goes, never the toolkit's current
  // group, which tabs and scroll areas leave set to themselves.
  Fl_Group::current(nullptr);
  // Such a node is returned unlinked; the caller must pass it to wincxx_post_create.
  if (t->post_create())
    return t;
  t->add(p);
  return t;
}

// ---- windows ----

Fl_Type* Fl_Window_Type::make() {
  Fl_Type* p = current;
  // Climbs out of any window or group, so a window made inside another still goes under the
  // function.
  while (p && !p->is_code_block())
    p = p->parent;
  if (!p)
    return nullptr;  // a window belongs to a function
  Fl_Window_Type* t = new Fl_Window_Type;
  const std::string& path = static_current_file_fl;
  // "ui/main.fl" gives "main.fl". Without a slash rfind returns npos, and adding 1 wraps to 0,
  // which keeps the whole name.
  std::string title = path.empty() ? "dummy" : path.substr(path.rfind('/') + 1);
  wWindow* w = new wWindow(100, 100, nullptr);
  // Copied because `title` is gone when this method returns.
  w->copy_label(title.c_str());
  // Stops the window from being the toolkit's current group, which would adopt widgets constructed
  // later.
  w->end();
  t->o = w;
  t->prototype = this;
  t->add(p);
  return t;
}

void insert_child_widget(Fl_Group* g, Fl_Type* child, Fl_Type* before) {
  if (!g || !child->is_widget())
    return;
  Fl_Widget* cw = static_cast<Fl_Widget_Type*>(child)->o;
  Fl_Widget* bw = before && before->is_widget() ? static_cast<Fl_Widget_Type*>(before)->o : nullptr;
  // A `before` that is null or has no widget means the end of the group.
  if (bw)
    g->insert(*cw, bw);
  else
    g->add(cw);
}

void Fl_Window_Type::add_child(Fl_Type* child, Fl_Type* before) {
  insert_child_widget(static_cast<Fl_Group*>(o), child, before);
}

void Fl_Window_Type::remove_child(Fl_Type* child) {
  // Takes the widget out of the group without deleting it.
  if (child->is_widget())
    static_cast<Fl_Group*>(o)->remove(static_cast<Fl_Widget_Type*>(child)->o);
}

void Fl_Window_Type::move_child(Fl_Type* child, Fl_Type* before) {
  remove_child(child);
  add_child(child, before);
}

void Fl_Window_Type::wbuf_save_strings() {
  wWindow* w = dynamic_cast<wWindow*>(o);
  wincxx_assert_text(w, "wbuf_save_strings: wWindow");
  w->wbuf.wb_save_strings();
}

// ---- placing nodes ----

Fl_Type* wincxx_parent_of(Fl_Type* n) {
  for (; n; n = n->parent) {
    // Starts at n itself. From a button in a group this gives the group, from a window the window,
    // from a function null.
    if (!n->is_widget() || n->is_menu_item())
      continue;
    if (n->is_group())
      return n;
    return n->parent && n->parent->is_widget() ? n->parent : n;
  }
  return nullptr;
}

// Run once, after the properties are read and before the node is used as a linked one.
void wincxx_post_create(Fl_Type* n) {
  if (!n->post_create() || !n->is_button())
    return;
  Fl_Widget_Type* t = static_cast<Fl_Widget_Type*>(n);
  Fl_Widget* from = t->o;
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Widget* to;
  // The type has to be known by now, since it decides the class.
  if (from->type() == FL_RADIO_BUTTON)
    to = new wRadioButton(0, 0, 1, 1, nullptr);
  else
    to = new wButton(0, 0, 1, 1, nullptr);
  Fl_Group::current(saved);
  // Reads the old widget through node->o, so it must come before the delete and the reassignment.
  wincxx_copy_properties(to, t);
  to->resize(from->x(), from->y(), from->w(), from->h());
  to->when(from->when());
  delete from;
  // Must precede add(), which puts t->o into the parent's group.
  t->o = to;
  t->add(wincxx_parent_of(Fl_Type::current));
}

// Position, size and when() are left to the caller.
void wincxx_copy_properties(Fl_Widget* to, Fl_Widget_Type* node) {
  Fl_Widget* from = node->o;
  // Taken from the node, whose strings outlive the old widget.
  to->label(node->label());
  to->tooltip(node->tooltip());
  to->type(from->type());
  to->box(from->box());
  to->color(from->color());
  to->selection_color(from->selection_color());
  to->labeltype(from->labeltype());
  to->labelfont(from->labelfont());
  to->labelsize(from->labelsize());
  to->labelcolor(from->labelcolor());
  to->align(from->align());
  Fl_Button* fb = dynamic_cast<Fl_Button*>(from);
  Fl_Button* tb = dynamic_cast<Fl_Button*>(to);
  if (node->is_button() && fb && tb) {
    tb->down_box(fb->down_box());
    tb->shortcut(fb->shortcut());
    tb->value(fb->value());
  }
  Fl_Valuator* fv = dynamic_cast<Fl_Valuator*>(from);
  Fl_Valuator* tv = dynamic_cast<Fl_Valuator*>(to);
  if (node->is_valuator() && fv && tv) {
    tv->minimum(fv->minimum());
    tv->maximum(fv->maximum());
    tv->step(fv->step());
    tv->value(fv->value());
    Fl_Slider* fs = dynamic_cast<Fl_Slider*>(from);
    Fl_Slider* ts = dynamic_cast<Fl_Slider*>(to);
    if (node->is_valuator() > 1 && fs && ts)
      ts->slider_size(fs->slider_size());
  }
  if (!from->visible())
    to->hide();
  if (!from->active())
    to->deactivate();
  Fl_Group* fg = from->parent();
  bool was_resizable = node->is_window() ? static_cast<Fl_Group*>(from)->resizable() != nullptr
                                         : fg && fg->resizable() == from;
  // Applies only when `to` already sits in a group; in wincxx_post_create it does not yet.
  if (was_resizable && to->parent())
    to->parent()->resizable(to);
}

}  // namespace wfluid

namespace wfluid {

// ---- functions ----

Fl_Type* Fl_Function_Type::make() {
  Fl_Function_Type* t = new Fl_Function_Type;
  // A starting name, replaced by a later name() call.
  t->name("make_window()");
  t->prototype = this;
  t->add(nullptr);  // every function is a top-level node
  return t;
}

}  // namespace wfluid
