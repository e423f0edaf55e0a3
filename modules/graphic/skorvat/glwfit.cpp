// Window geometry the display can hold: sizes and positions of the
// first-generation windows are brought within the screen before the toolkit
// or the GL driver makes any buffer for them.
#include "skorvat/GLWindow.h"

#include <FL/Fl.H>

#include <cstdio>

int glwFit(int v, int lo, int hi, const char* who, const char* what) {
  if (v > hi) {
    std::fprintf(stderr, "%s: %s %d is beyond what the display holds: %d taken\n", who, what, v,
                 hi);
    return hi;
  }
  if (v < lo) {
    std::fprintf(stderr, "%s: %s %d is below %d: %d taken\n", who, what, v, lo, lo);
    return lo;
  }
  return v;
}

// The X protocol carries 16-bit sizes and the GL driver makes a buffer of
// the whole drawable: a window beyond the screen wraps around or exhausts
// memory, and no part of it beyond the screen can be seen anyway.
GlwGeometry glwFitGeometry(int x, int y, int w, int h, int margin, const char* who) {
  int sw = Fl::w() - margin, sh = Fl::h() - margin;
  if (sw < 1)
    sw = 1;
  if (sh < 1)
    sh = 1;
  GlwGeometry g;
  g.w = glwFit(w, 0, sw, who, "width");
  g.h = glwFit(h, 0, sh, who, "height");
  // Positions stay within one screen of the origin, so x + w never
  // overflows and never leaves the coordinates the protocol carries.
  g.x = glwFit(x, -sw, sw, who, "x");
  g.y = glwFit(y, -sh, sh, who, "y");
  return g;
}
