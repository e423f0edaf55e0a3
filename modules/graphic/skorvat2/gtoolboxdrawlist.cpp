// The draw list toolbox and the appending of hooks to a viewer.
#include "skorvat2/gtoolboxdrawlist.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/toolboxinsertpost.h"

// Gathers draw hooks in a toolbox that connects them to its viewer in called_in_init(); appending
// reuses the viewer's list or schedules a new one.
gToolBoxDrawList::~gToolBoxDrawList() { hooks.clear(); }

void gToolBoxDrawList::called_in_init() {
  for (auto const& h : hooks)
    h->gl_connect(viewer);
}

// Compares addresses, not contents.
bool gToolBoxDrawList::exists(Ptr<glv2DrawEntry> const& hook) const {
  for (auto const& h : hooks)
    if (h.get() == hook.get())
      return true;
  return false;
}

void glv2DrawEntryAppend(Ptr<GLViewer2> const& viewer, Ptr<glv2DrawEntry> const& hook) {
  if (!viewer || !hook)
    return;
  Ptr<gToolBoxDrawList> list = wGetToolBox<gToolBoxDrawList>(viewer->toolboxes);
  if (!list) {
    list = new gToolBoxDrawList;
    ToolBoxInsertPost::schedule(viewer, Ptr<gToolBox>(list));
  }
  if (!list->exists(hook))
    list->hooks.push_back(hook);
}

void glv2DrawCallbackAppend(Ptr<GLViewer2> const& viewer, glv2GlSignal stage, void* data,
                            void (*func)(void*)) {
  // A new entry per call, so exists() cannot match it: the same func and data appended twice are
  // held twice.
  glv2DrawCallback* cb = new glv2DrawCallback(stage);
  cb->data = data;
  cb->func = func;
  glv2DrawEntryAppend(viewer, Ptr<glv2DrawEntry>(cb));
}
