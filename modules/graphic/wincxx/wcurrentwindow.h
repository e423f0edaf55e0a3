// The toolkit's current window across the deletion of windows.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

// Whether x is w or lies inside it. Only w's own tree is followed: x is
// compared by its address, so it may be a window freed long ago.
inline bool wHolds(Fl_Widget* w, Fl_Widget const* x) {
  if (w == x)
    return true;
  Fl_Group* g = w->as_group();
  for (int i = 0; g && i < g->children(); ++i)
    if (wHolds(g->child(i), x))
      return true;
  return false;
}

// The toolkit keeps the window it last made current after that window is
// deleted, and a later drawing or text command would reach the freed
// window. Called before `gone` is deleted: when the current window is gone
// or lies inside it, no window is current any more.
inline void wForgetCurrentWindow(Fl_Widget* gone) {
  struct Current : Fl_Window {
    static void forget(Fl_Widget* gone) {
      if (current_ && wHolds(gone, current_))
        current_ = nullptr;
    }
  };
  Current::forget(gone);
}
