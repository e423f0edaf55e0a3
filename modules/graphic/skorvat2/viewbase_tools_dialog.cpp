// The common making of the standard toolbox's design-file dialogs.
#include "skorvat2/viewbase_tools_dialog.h"

#include "skorvat2/glv2windowkeep.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"

// Reads a dialog's design and ties its window to the viewer's settings and shutdown; a failed read
// leaves window null, which complete() later reports, so callers look up their widgets and call it
// before using any.
tbDesign::tbDesign(GLViewer2& viewer, const char* res, const char* pos_key,
                   PtrGuarded<wWindow>& field)
    : resource(res) {
  const char* path = fileResFile(res);
  if (!path)
    return;
  {
    glv2OpenGroupKeep keep;
    Fl_Group::current(nullptr);
    design = wFluidCreate(path);
  }
  if (!design || !(window = design->window().get()))
    return;
  field = window;
  glv2KeepUntilShut(*window);
  glv2BindGeometry(*window, viewer.po, pos_key);
  viewer.shut_sync.sig_shut_all.connect(window->sl_do_shut);
}

bool tbDesign::complete(std::vector<Fl_Widget*> const& widgets) {
  bool all = window != nullptr;
  for (Fl_Widget* w : widgets)
    all = all && w;
  if (all)
    return true;
  ErrorMsg("glviewer2", false, "missing or incomplete resource file: %s", resource);
  if (window)
    window->do_shut();
  // The shut window is due for deletion, so the pointer is dropped and cannot be used afterwards.
  window = nullptr;
  return false;
}
