// The text table of the first-generation GL window and its feedback marker.
#include "skorvat/glwindow.h"

#include <FL/gl.h>

#include <cstdlib>
#include <cstring>

#include "stdcxx/vxassert.h"

glWindow::glWindow(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label), fb_recording(false), fb_ntext(0), fb_text(), fb_buffer(nullptr),
      fb_capacity(1048576), fb_size(0) {}

glWindow::~glWindow() {
  reset_texts();
  std::free(fb_buffer);
}

void glWindow::reset_texts() {
  int n = fb_ntext < max_texts ? fb_ntext : max_texts;
  for (int k = 0; k < n; ++k) {
    std::free(fb_text[k]);
    fb_text[k] = nullptr;
  }
  fb_ntext = 0;
}

int glwPrintFB(glWindow* w, char* text) {
  VX_ASSERT(w, "glwPrintFB");
  if (!w->fb_recording)
    return 0;
  int entry = w->fb_ntext++;
  if (entry >= glWindow::max_texts)
    return 1;
  w->fb_text[entry] = strdup(text);
  static const GLubyte one = 0;
  glDrawPixels(1, 1, GL_COLOR_INDEX, GL_UNSIGNED_BYTE, &one);
  glPassThrough(GLfloat(entry));
  return 1;
}
