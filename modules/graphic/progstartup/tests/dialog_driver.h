// Drives an open start-up dialog from toolkit timeouts, as a person would:
// finds its widgets by label and presses, types and chooses.
#pragma once

#include "progstartup/progstartup.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include <functional>
#include <string>
#include <vector>

// The first widget of class T below `g` labelled `label`.
template <class T>
T* find_labelled(Fl_Group* g, std::string const& label) {
  for (int i = 0; g && i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (T* t = dynamic_cast<T*>(c))
      if (c->label() && label == c->label())
        return t;
    if (Fl_Group* sub = c->as_group())
      if (T* t = find_labelled<T>(sub, label))
        return t;
  }
  return nullptr;
}

// The open start-up dialog window, or null.
inline wWindow* startup_window() {
  ProgParamsGUI* g = prog_module().progstartup_gui.get();
  return g ? g->win.get() : nullptr;
}

// Runs the steps one per timeout while the dialog window is open; a step
// waits for the window before it runs.
class DialogDriver {
public:
  explicit DialogDriver(std::vector<std::function<void(wWindow*)>> steps)
      : steps_(std::move(steps)) {
    Fl::add_timeout(0.05, tick, this);
  }
  ~DialogDriver() { Fl::remove_timeout(tick, this); }
  DialogDriver(DialogDriver const&) = delete;
  DialogDriver& operator=(DialogDriver const&) = delete;

private:
  static void tick(void* data) {
    DialogDriver* d = static_cast<DialogDriver*>(data);
    if (d->next_ >= d->steps_.size())
      return;
    if (wWindow* w = startup_window())
      d->steps_[d->next_++](w);
    Fl::repeat_timeout(0.05, tick, data);
  }
  std::vector<std::function<void(wWindow*)>> steps_;
  size_t next_ = 0;
};

// Presses the button labelled `label` of `w`.
inline void press(wWindow* w, const char* label) {
  if (Fl_Widget* b = find_labelled<Fl_Widget>(w, label))
    b->do_callback();
}
