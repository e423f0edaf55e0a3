// What display tests ask the X server directly (kept apart from the tests,
// whose headers clash with the X macros).
#pragma once

#include <FL/Fl_Window.H>

// The size range a shown window announced to the window manager:
// {min w, min h, max w, max h}; all -1 when the window announced none.
struct WmSizeRange {
  int min_w = -1, min_h = -1, max_w = -1, max_h = -1;
};
WmSizeRange wm_size_range(Fl_Window& w);
