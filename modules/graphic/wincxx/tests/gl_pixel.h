// One pixel of a GL widget's back buffer, read after a frame: what the
// picture tests compare against.
#pragma once

#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include <array>

// The pixel at (x, y), counted from the bottom left.
inline std::array<int, 3> gl_back_pixel(Fl_Gl_Window* w, int x, int y) {
  w->make_current();
  unsigned char p[3];
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}
