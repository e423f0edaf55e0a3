// A draw hook: code that takes part in a viewer's drawing at one stage of
// the GL window's frame. The plain hook only writes a debug line.
#pragma once

#include "wincxx/wglwindow.h"

class GLViewer2;

// The stage signal of a GL window; null for glv2_gl_null and values
// outside the stages.
Signal* glv2StageSignal(wGlWindow& w, int stage);

class glv2DrawEntry {
public:
  explicit glv2DrawEntry(glv2GlSignal stage);
  virtual void on_gldraw();
  virtual ~glv2DrawEntry() {}
  glv2DrawEntry(glv2DrawEntry const&) = delete;
  glv2DrawEntry& operator=(glv2DrawEntry const&) = delete;

  // Connects the hook to its stage of the viewer's GL window, and only
  // there: connecting again first drops every earlier connection.
  void gl_connect(PtrWeak<GLViewer2> const& viewer);

  Slot<glv2DrawEntry> slot;
  glv2GlSignal stage;
};

// A hook that calls a plain function with a user pointer.
class glv2DrawCallback : public glv2DrawEntry {
public:
  explicit glv2DrawCallback(glv2GlSignal stage) : glv2DrawEntry(stage) {}
  void on_gldraw() override;

  void* data = nullptr;
  void (*func)(void*) = nullptr;
};
