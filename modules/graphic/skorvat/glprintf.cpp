// Text drawn in a first-generation GL window, or recorded by it while it
// makes a feedback buffer.
#include "skorvat/glprintf.h"

#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <cstdarg>
#include <cstdio>

#include "skorvat/gltext.h"
#include "skorvat/glwindow.h"

namespace {

int gl_font_id = 1;
int gl_font_size = 14;

}  // namespace

void glFont(int id, int size) {
  gl_font_id = id;
  gl_font_size = size;
}

int glGetFontId() { return gl_font_id; }
int glGetFontSize() { return gl_font_size; }

// Only the window being drawn can take the text; any other current window
// gets it drawn. The current window is known by its address only: a window
// a script let go of may have been the last one made current.
void glPrint(char* text) {
  glWindow* w = glwOfToolkit(Fl_Window::current());
  if (w && glwPrintFB(w, text))
    return;
  glDrawText(text);
}

void glPrintf(char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  glPrint(buf);
}
