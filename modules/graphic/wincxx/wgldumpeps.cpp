// The vector dump: the window's frame drawn again in feedback mode and
// written as Encapsulated PostScript, depth-sorted.
#include "skorvat/gleps.h"
#include "wincxx/wgldump.h"

void wGlDumpEPS::do_dump() {
  Ptr<wGlFB> b = get_fb();
  // A page without its primitives would pass for the picture.
  if (!b->render()) {
    fail("I/O Error: not enough memory for the feedback buffer");
    return;
  }
  gleps_default_fontscale = w_gl->gl_font_size_object();
  Fl_Gl_Window* wid = w_gl->widget;
  PutN(wid->w(), wid->h(), wid->label() ? wid->label() : "", b->texts, b->ntext, file, 1,
       b->used, b->buffer, 0);
}
