// A viewer's draw hooks, kept as a toolbox without widgets or menu so that
// the viewer's initialisation connects them once its GL window exists.
#pragma once

#include "skorvat2/glv2drawentry.h"
#include "skorvat2/gtoolbox.h"

#include <list>

class gToolBoxDrawList : public gToolBox {
public:
  gToolBoxDrawList() {}
  ~gToolBoxDrawList() override;
  void called_in_init() override;

  bool exists(Ptr<glv2DrawEntry> const& hook) const;

  std::list<Ptr<glv2DrawEntry>> hooks;  // in order of appending, each once
};

// Records the hook in the viewer's draw list. A viewer without a draw list
// in its toolbox list gets a new one queued for it (ToolBoxInsertPost): it
// joins the viewer only when the queue is inserted.
void glv2DrawEntryAppend(Ptr<GLViewer2> const& viewer, Ptr<glv2DrawEntry> const& hook);
void glv2DrawCallbackAppend(Ptr<GLViewer2> const& viewer, glv2GlSignal stage, void* data,
                            void (*func)(void*));
