// Pixels of a frame found through the model: the pixel under a model point
// by the matrices that a drawing stage kept, and the flat colours of the
// view objects (the plane's translucent grey over white, the background).
#pragma once

#include "wincxx/tests/gl_pixel.h"
#include "wincxx/wgltransform.h"

#include <array>
#include <cmath>
#include <cstdlib>

inline std::array<int, 3> pixel_under(Fl_Gl_Window* w, wGlTransform const& seen, wGlVector3 const& p) {
  wGlVector3 q;
  seen.transform_obj2win(p, q);
  return gl_back_pixel(w, int(std::floor(q.x)), int(std::floor(q.y)));
}

// Whether one of the 3 x 3 pixels round a model point's pixel holds the colour.
inline bool pixel_near(Fl_Gl_Window* w, wGlTransform const& seen, wGlVector3 const& p,
                       std::array<int, 3> const& colour) {
  wGlVector3 q;
  seen.transform_obj2win(p, q);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (gl_back_pixel(w, int(std::floor(q.x)) + dx, int(std::floor(q.y)) + dy) == colour)
        return true;
  return false;
}

inline bool grey(std::array<int, 3> const& p) {
  for (int c : p)
    if (std::abs(c - 210) > 3)
      return false;
  return true;
}

inline bool white(std::array<int, 3> const& p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
