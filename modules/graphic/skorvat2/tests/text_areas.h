// Where a dialog's texts land on its window, worked out from each widget's
// label size and alignment the way the toolkit places them, and which of
// them run into another text or another widget or are cut by their pane.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>
#include <vector>

namespace text_areas {

struct Rect {
  int x, y, w, h;
  bool meets(Rect const& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

// One widget as seen on the window: what it covers and where its text is.
struct Placed {
  Fl_Widget* widget;
  std::string name;
  Rect body;     // the widget's own area; a check or round button's is its
                 // mark and text only, the rest of its box stays empty
  Rect text;     // w == 0: no text
  bool leaf;     // groups contain others: only their texts count
  Rect clip;     // the pane that clips what the widget draws
};

inline bool drawn_inside(Fl_Widget const& w) {
  Fl_Align a = w.align();
  return (a & FL_ALIGN_INSIDE) || (a & 15) == 0 || dynamic_cast<Fl_Light_Button const*>(&w);
}

// The text of a label the widget draws within its own box.
inline Rect inside_text(Fl_Widget const& w, int lw, int lh) {
  int x0 = w.x() + 3, room = w.w() - 6;
  if (dynamic_cast<Fl_Light_Button const*>(&w)) {
    int mark = std::min(w.w(), w.h());
    x0 = w.x() + mark;
    room = w.w() - mark;
  }
  Fl_Align a = w.align();
  int x = a & FL_ALIGN_LEFT ? x0 : a & FL_ALIGN_RIGHT ? x0 + room - lw : x0 + (room - lw) / 2;
  return Rect{x, w.y() + (w.h() - lh) / 2, lw, lh};
}

// The text of a label the enclosing group draws beside the widget.
inline Rect outside_text(Fl_Widget const& w, int lw, int lh) {
  Fl_Align a = w.align();
  int x = w.x() + (w.w() - lw) / 2, y = w.y() + (w.h() - lh) / 2;
  if (a & FL_ALIGN_TOP) {
    y = w.y() - lh;
    x = a & FL_ALIGN_LEFT ? w.x() : a & FL_ALIGN_RIGHT ? w.x() + w.w() - lw : x;
  } else if (a & FL_ALIGN_BOTTOM) {
    y = w.y() + w.h();
    x = a & FL_ALIGN_LEFT ? w.x() : a & FL_ALIGN_RIGHT ? w.x() + w.w() - lw : x;
  } else if (a & FL_ALIGN_LEFT) {
    x = w.x() - lw;
  } else if (a & FL_ALIGN_RIGHT) {
    x = w.x() + w.w();
  }
  return Rect{x, y, lw, lh};
}

inline Placed place(Fl_Widget* w, Rect const& clip) {
  Placed p{w, w->label() ? w->label() : "", Rect{w->x(), w->y(), w->w(), w->h()}, Rect{0, 0, 0, 0},
           w->as_group() == nullptr, clip};
  if (w->label() && *w->label() && w->labeltype() != FL_NO_LABEL) {
    int lw = 0, lh = 0;
    w->measure_label(lw, lh);
    p.text = drawn_inside(*w) ? inside_text(*w, lw, lh) : outside_text(*w, lw, lh);
  }
  if (dynamic_cast<Fl_Light_Button*>(w))
    p.body.w = std::min(w->w(), w->h()) + p.text.w;
  return p;
}

// A scroll area clips its children, titles drawn beside them included.
inline void collect(Fl_Group* g, std::vector<Placed>& out, Rect const& clip) {
  Rect inner = clip;
  if (g && dynamic_cast<Fl_Scroll*>(g) && g->as_window() == nullptr)
    inner = Rect{g->x(), g->y(), g->w(), g->h()};
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (!c->visible())
      continue;
    out.push_back(place(c, inner));
    collect(c->as_group(), out, inner);
  }
}

inline bool within(Rect const& t, Rect const& area) {
  return t.x >= area.x && t.y >= area.y && t.x + t.w <= area.x + area.w &&
         t.y + t.h <= area.y + area.h;
}

// One line for each text that runs into another text, into another
// widget, or out of the window; empty when every text stands clear.
inline std::string clashes(Fl_Window* win) {
  std::vector<Placed> all;
  Rect window{0, 0, win->w(), win->h()};
  collect(win, all, window);
  std::string r;
  for (Placed const& a : all) {
    if (a.text.w == 0)
      continue;
    Rect t = a.text;
    if (!within(t, window))
      r += "\"" + a.name + "\" leaves the window\n";
    else if (!within(t, a.clip))
      r += "\"" + a.name + "\" is cut by its pane\n";
    for (Placed const& b : all) {
      if (&a == &b)
        continue;
      if (b.text.w > 0 && &b < &a && t.meets(b.text))
        r += "\"" + a.name + "\" overprints \"" + b.name + "\"\n";
      if (b.leaf && t.meets(b.body))
        r += "\"" + a.name + "\" runs into the widget \"" + b.name + "\"\n";
    }
  }
  return r;
}

}  // namespace text_areas
