// Plain and callback draw hooks and their connection to a stage.
#include "skorvat2/glv2drawentry.h"
#include "skorvat2/glv2viewer.h"
#include "wincxx/wincxxdbg.h"

// Maps a draw stage to the matching signal of a GL window and keeps a hook connected to at most
// one of them. gl_connect looks up the signal and connects the slot. An emission then reaches the
// virtual on_gldraw, where the callback variant calls its plain function.
Signal* glv2StageSignal(wGlWindow& w, int stage) {
  switch (stage) {
    case glv2_gl_camera: return &w.sig_gl_camera;
    case glv2_gl_camera_post: return &w.sig_gl_camera_post;
    case glv2_gl_unit: return &w.sig_gl_unit;
    case glv2_gl_pre_draw: return &w.sig_gl_pre_draw;
    case glv2_gl_signal: return &w.sig_gl_signal;
    case glv2_gl_nodisp: return &w.sig_gl_nodisp;
    case glv2_gl_post_draw: return &w.sig_gl_post_draw;
    case glv2_gl_post_ortho: return &w.sig_gl_post_ortho;
    case glv2_gl_legend: return &w.sig_gl_legend;
    case glv2_gl_dump: return &w.sig_gl_dump;
    default: return nullptr;
  }
}

glv2DrawEntry::glv2DrawEntry(glv2GlSignal s) : slot(this, &glv2DrawEntry::on_gldraw), stage(s) {}

void glv2DrawEntry::on_gldraw() { wDbgPrintf("OpenGL", "glv2DrawEntry::on_gldraw()\n"); }

void glv2DrawEntry::gl_connect(PtrWeak<GLViewer2> const& viewer) {
  // Disconnecting before the checks leaves a hook unconnected when the viewer is null or has no GL
  // window.
  slot.disconnect();
  if (!viewer || !viewer->w_gl)
    return;
  if (Signal* s = glv2StageSignal(*viewer->w_gl, stage))
    s->connect(slot);
}

void glv2DrawCallback::on_gldraw() {
  wDbgPrintf("OpenGL", "glv2DrawCallback::on_gldraw()\n");
  if (func)
    func(data);
}
