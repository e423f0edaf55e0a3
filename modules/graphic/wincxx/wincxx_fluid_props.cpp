// Design-file properties: each node class reads its own names and their
// value words and hands every other name to its base class.
#include "wincxx/wincxx_fluid_internal.h"
#include "wincxx/wtoolkittables.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <cstdlib>
#include <cstring>

namespace wfluid {

static bool is(const char* a, const char* b) {
  return !std::strcmp(a, b);
}

void Fl_Type::read_property(const char* c) {
  const char* v;
  if (is(c, "label")) {
    if ((v = read_word()))
      label(v);
  } else if (is(c, "user_data")) {
    if ((v = read_word()))
      user_data(v);
  } else if (is(c, "user_data_type")) {
    if ((v = read_word()))
      user_data_type(v);
  } else if (is(c, "callback")) {
    if ((v = read_word()))
      callback(v);
  } else if (is(c, "open")) {
    open_ = 1;
  } else if (!is(c, "selected")) {
    read_error("Unknown property \"%s\"", c);
  }
}

void Fl_Function_Type::read_property(const char* c) {
  if (is(c, "private")) {
    public_ = 0;
  } else if (is(c, "C")) {
    cdecl_ = 1;
  } else if (is(c, "return_type")) {
    if (const char* v = read_word())
      return_type.store(v, false);
  } else {
    Fl_Type::read_property(c);
  }
}

// The value word as one integer; false when there is none.
static bool read_int(int& x) {
  const char* v = read_word();
  return scan_ints(v, &x, 1) == 1;
}

static double read_real() {
  const char* v = read_word();
  return v ? std::strtod(v, nullptr) : 0.0;
}

static bool read_xywh(int& x, int& y, int& w, int& h) {
  const char* v = read_word();
  int a[4];
  if (scan_ints(v, a, 4) != 4)
    return false;
  x = a[0], y = a[1], w = a[2], h = a[3];
  return true;
}

// The box type for a box-table row name (not a heading); false otherwise.
static bool box_value(const char* v, int& box) {
  int n = 0;
  if (!v || !box_row(v, n) || n == 0)
    return false;
  box = n == 1000 ? 0 : n;
  return true;
}

// Properties about the widget's look: box, colours, label and text.
static bool read_look(Fl_Widget_Type* t, const char* c) {
  Fl_Widget* o = t->o;
  int x = 0, y = 0;
  if (is(c, "box")) {
    const char* v = read_word();
    int n = 0;
    if (!v)
      return true;
    if (box_row(v, n)) {
      if (n)
        o->box(Fl_Boxtype(n == 1000 ? 0 : n));
    } else if (scan_ints(v, &x, 1) == 1 && wBoxtypeKnown(x)) {
      o->box(Fl_Boxtype(x));
    }
  } else if (is(c, "color")) {
    const char* v = read_word();
    int pair[2] = {0, 0};
    int n = scan_ints(v, pair, 2);
    x = pair[0], y = pair[1];
    if (n == 2) {
      if (x != 47 && wColorKnown(x))
        o->color(Fl_Color(x));
      if (wColorKnown(y))
        o->selection_color(Fl_Color(y));
    } else if (n == 1 && wColorKnown(x)) {
      o->color(Fl_Color(x));
    }
  } else if (is(c, "selection_color")) {
    if (read_int(x) && wColorKnown(x))
      o->selection_color(Fl_Color(x));
  } else if (is(c, "labeltype")) {
    const char* v = read_word();
    if (v && is(v, "image"))
      t->label("");
  } else if (is(c, "labelfont")) {
    if (read_int(x) && wFontBuiltin(x))
      o->labelfont(Fl_Font(x));
  } else if (is(c, "labelsize")) {
    if (read_int(x) && x > 0 && wFontSizeKnown(x))
      o->labelsize(Fl_Fontsize(x));
  } else if (is(c, "labelcolor")) {
    if (read_int(x) && wColorKnown(x))
      o->labelcolor(Fl_Color(x));
  } else if (is(c, "align")) {
    if (read_int(x))
      o->align(Fl_Align(x));
  } else if (is(c, "when")) {
    if (read_int(x))
      o->when(Fl_When(x));
  } else {
    return false;
  }
  return true;
}

// Properties of valuators; "value" is handled by the caller.
static bool read_valuator(Fl_Widget_Type* t, const char* c) {
  Fl_Valuator* v = dynamic_cast<Fl_Valuator*>(t->o);
  bool range = is(c, "minimum") || is(c, "maximum") || is(c, "step");
  if (range && !t->is_valuator())
    return true;  // taken as its own row: nothing is read
  if (is(c, "minimum"))
    v->minimum(read_real());
  else if (is(c, "maximum"))
    v->maximum(read_real());
  else if (is(c, "step"))
    v->step(read_real());
  else if ((is(c, "slider_size") || is(c, "size")) && t->is_valuator() == 2)
    static_cast<Fl_Slider*>(t->o)->slider_size(read_real());
  else
    return false;
  return true;
}

// Properties that set text attributes; kinds without them ignore the value.
static bool read_text(Fl_Widget_Type* t, const char* c) {
  int what = is(c, "textfont") ? 1 : is(c, "textsize") ? 2 : is(c, "textcolor") ? 3 : 0;
  if (!what)
    return false;
  int x = 0, font = 0, size = 0;
  Fl_Color color = 0;
  if (read_int(x) &&
      (what == 1 ? wFontBuiltin(x) : what == 3 ? wColorKnown(x) : x > 0 && wFontSizeKnown(x))) {
    font = size = x;
    color = Fl_Color(x);
    t->textstuff(what, font, size, color);
  }
  return true;
}

// Properties of button and menu kinds.
static bool read_button(Fl_Widget_Type* t, const char* c) {
  Fl_Button* b = t->is_button() ? dynamic_cast<Fl_Button*>(t->o) : nullptr;
  Fl_Menu_* m = t->is_menu_button() ? dynamic_cast<Fl_Menu_*>(t->o) : nullptr;
  int box = 0;
  if (is(c, "down_box") && (b || m)) {
    if (box_value(read_word(), box)) {
      if (b)
        b->down_box(Fl_Boxtype(box));
      else
        m->down_box(Fl_Boxtype(box));
    }
  } else if (is(c, "shortcut") && b) {
    const char* v = read_word();
    if (v)
      b->shortcut(int(std::strtol(v, nullptr, 0)));
  } else {
    return false;
  }
  return true;
}

void Fl_Widget_Type::read_property(const char* c) {
  int x, y, w, h;
  const char* v;
  if (is(c, "private")) {
    public_ = 0;
  } else if (is(c, "xywh")) {
    if (read_xywh(x, y, w, h))
      o->resize(x, y, w, h);
  } else if (is(c, "tooltip")) {
    if ((v = read_word()))
      tooltip(v);
  } else if (is(c, "image")) {
    read_word();
  } else if (is(c, "deimage")) {
    if ((v = read_word()))
      inactive_name_.store(v, false);
  } else if (is(c, "type")) {
    // A subtype beyond the type byte would wrap around to another one.
    int n = (v = read_word()) ? item_number(subtypes(), v) : -1;
    if (n >= 0 && n <= 255)
      o->type(uchar(n));
  } else if (is(c, "value")) {
    if (is_button()) {
      if ((v = read_word()))
        static_cast<Fl_Button*>(o)->value(std::atoi(v));
    } else if (is_valuator()) {
      static_cast<Fl_Valuator*>(o)->value(read_real());
    }
  } else if (read_button(this, c) || read_look(this, c) || read_valuator(this, c) ||
             read_text(this, c)) {
  } else if (is(c, "hide")) {
    o->hide();
  } else if (is(c, "deactivate")) {
    o->deactivate();
  } else if (is(c, "resizable")) {
    resizable(1);
  } else if (is(c, "hotspot") || is(c, "divider")) {
    hotspot_ = 1;
  } else if (is(c, "class")) {
    if ((v = read_word()))
      subclass_.store(v, false);
  } else if (!std::strncmp(c, "code", 4) && (x = std::atoi(c + 4)) >= 0 && x < 4) {
    if ((v = read_word()))
      extra_code_[x].store(v, false);
  } else {
    Fl_Type::read_property(c);
  }
}

void Fl_Window_Type::read_property(const char* c) {
  int a, b, w, h;
  Fl_Window* win = static_cast<Fl_Window*>(o);
  if (is(c, "modal")) {
    modal = 1;
  } else if (is(c, "non_modal")) {
    non_modal = 1;
  } else if (is(c, "visible")) {
  } else if (is(c, "noborder")) {
    win->border(0);
  } else if (is(c, "xclass")) {
    if (const char* v = read_word()) {
      xclass_.store(v, false);
      win->xclass(xclass_.c_str());
    }
  } else if (is(c, "size_range")) {
    if (read_xywh(a, b, w, h)) {
      sr_min_w = a;
      sr_min_h = b;
      sr_max_w = w;
      sr_max_h = h;
    }
  } else {
    Fl_Widget_Type::read_property(c);
  }
}

}  // namespace wfluid
