// The feedback buffer of the first-generation GL window and its getters.
#include <FL/gl.h>

#include <cstdlib>

#include "skorvat/glfeedback.h"
#include "skorvat/glwindow.h"

void glwRenderFB(Ptr<glWindow> w) {
  glWindow* win = w.p;
  win->make_current();
  win->reset_texts();
  win->fb_recording = true;
  int used = glFeedbackRender(
      &win->fb_buffer, &win->fb_capacity, [win] { win->draw_frame(); },
      [win] { win->reset_texts(); });
  win->fb_recording = false;
  win->fb_size = used > 0 ? used : 0;
}

void glwResetFB(Ptr<glWindow> w) {
  w->reset_texts();
  w->fb_size = 0;
  std::free(w->fb_buffer);
  w->fb_buffer = nullptr;
}

float* glwGetFB(Ptr<glWindow> w) { return w->fb_buffer; }
int glwGetFBSize(Ptr<glWindow> w) { return w->fb_size; }
const char* glwGetLabel(Ptr<glWindow> w) { return w->label() ? w->label() : ""; }

void glwGetWindowSize(Ptr<glWindow> w, int* width, int* height) {
  *width = w->w();
  *height = w->h();
}
