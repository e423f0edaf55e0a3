// Keeps a toolbox's widgets out of the deletion of the window showing them.
#include "skorvat2/glv2widgetskeep.h"

void glv2WidgetsKeep::add(Fl_Group& g, std::vector<Fl_Widget*> const& widgets) {
  kept = widgets;
  for (Fl_Widget* w : kept)
    g.add(w);
  sl_gone.disconnect();
  Fl_Window* top = g.as_window() ? g.as_window() : g.window();
  window = dynamic_cast<wWindow*>(top);
  if (window)
    window->sig_delete.connect(sl_gone);
}

// The window's shut emits its deletion notice before it is deleted; widgets
// already moved on to another window stay there.
void glv2WidgetsKeep::on_window_gone() {
  wWindow* gone = window;
  for (Fl_Widget* w : kept) {
    Fl_Group* p = w->parent();
    Fl_Window* top = w->window();
    if (p && (top == gone || p == gone))
      p->remove(w);
  }
}
