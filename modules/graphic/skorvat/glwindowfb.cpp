// The feedback buffer of the first-generation GL window and its getters.
#include <FL/gl.h>

#include <cstdlib>

#include "skorvat/glfeedback.h"
#include "skorvat/glwindow.h"

void glwInitFB(Ptr<glWindow> w) {
  w->fb_nstrings = 0;
  w->fb_buffer = nullptr;
  w->fb_capacity = 1048576;
  w->fb_active = 0;
}

void glwRenderFB(Ptr<glWindow> w) {
  glWindow* win = w.p;
  win->fb_make_current();
  win->fb_size = 0;
  // An overflow makes the helper draw the whole scene again into a larger buffer. The texts of the
  // cut-off pass have to go, or the repeat would number its entries after them.
  int used = glFeedbackRender(
      &win->fb_buffer, &win->fb_capacity,
      [win] {
        win->fb_active = 1;
        win->fb_draw();
        win->fb_active = 0;
      },
      [win] { win->reset_texts(); }, feedback_note_old_mega_values);
  win->fb_size = used > 0 ? used : 0;
}

// fb_capacity is left alone, so the next pass starts at the size the last one grew to. A second
// reset does no harm, since free accepts null.
void glwResetFB(Ptr<glWindow> w) {
  w->reset_texts();
  w->fb_size = 0;
  std::free(w->fb_buffer);
  w->fb_buffer = nullptr;
}

float* glwGetFB(Ptr<glWindow> w) { return w->fb_buffer; }
int glwGetFBSize(Ptr<glWindow> w) { return w->fb_size; }

char* glwGetFBString(Ptr<glWindow> w, int i) {
  // The limit is the table size, not fb_nstrings: callers stay below fb_nstrings themselves.
  return i >= 0 && i < glWindow::max_texts ? w->fb_strings[i] : nullptr;
}

double glwGetFBStringSize(Ptr<glWindow> w, int i) {
  return i >= 0 && i < glWindow::max_texts ? w->fb_string_size[i] : 0;
}

const char* glwGetLabel(Ptr<glWindow> w) { return w->window_label(); }
void glwGetWindowSize(Ptr<glWindow> w, int* width, int* height) { w->window_size(width, height); }
