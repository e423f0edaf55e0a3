// The sizes the plane navigator takes from a view: the length of its
// reference system's axes and the view's size in pixels over the zoom, and
// the zoom that scales the mouse's sense.
#include "skorvat2/viewbase_box.h"

#include <algorithm>
#include <cmath>

namespace {

void write_number(LuaObj const& table, const char* key, double d) {
  LuaObj(table, key) = Ptr<LuaType>(new LuaNumber(d));
}

// A zoom of 0 (or a broken one) would store inf or nan, which the settings
// file cannot read back: such a view writes nothing.
bool usable_zoom(wGlWindow const* window) {
  return window && window->zoom_factor > 0 && std::isfinite(window->zoom_factor);
}

}  // namespace

void set_size_of_refsystem(wGlWindow* window, LuaObj const& table) {
  if (!usable_zoom(window) || !window->widget)
    return;
  double zoom = window->zoom_factor;
  int m = std::min(window->vh(), window->vw());
  // Whole pixels first, then the zoom.
  double rw = double(int(m * 0.8 * 0.5)) / zoom;
  double rwx = double(window->widget->w()) / zoom;
  double rwy = double(window->widget->h()) / zoom;
  if (!std::isfinite(rw) || !std::isfinite(rwx) || !std::isfinite(rwy))
    return;
  write_number(table, "rw", rw);
  write_number(table, "rwx", rwx);
  write_number(table, "rwy", rwy);
}

void set_scale_sense(wGlWindow* window, LuaObj const& table) {
  if (usable_zoom(window))
    write_number(table, "scale_sense_glwin", window->zoom_factor);
}
