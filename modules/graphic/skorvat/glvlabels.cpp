// Frame labels of the viewer that keep apart: measured in window pixels,
// tic labels thinned, axis names moved clear of them.
#include "skorvat/glvlabels.h"

#include <FL/gl.h>

#include "skorvat/glprintf.h"
#include "skorvat/gltext.h"

namespace {

// Pixels kept free between two labels, so that "+0.2" and "+0.4" never
// read as one number.
const double gap = 3;
// How many text heights an axis name may move to either side.
const int name_moves = 6;

void transform(const double m[16], const double in[4], double out[4]) {
  for (int r = 0; r < 4; ++r)
    out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

}  // namespace

bool glvLabels::box(double x, double y, double z, const char* text, Box& b) const {
  double mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  double p[4] = {x, y, z, 1}, e[4], c[4];
  transform(mv, p, e);
  transform(pr, e, c);
  if (c[3] <= 0)
    return false;
  double wx = vp[0] + (c[0] / c[3] + 1) * vp[2] / 2;
  double wy = vp[1] + (c[1] / c[3] + 1) * vp[3] / 2;
  double base = wy - glTextDescent();
  b = {wx, base, wx + glTextWidth(text), base + glTextHeight()};
  return true;
}

bool glvLabels::clear(Box const& b) const {
  for (Box const& o : taken)
    if (b.x0 < o.x1 + gap && o.x0 < b.x1 + gap && b.y0 < o.y1 + gap && o.y0 < b.y1 + gap)
      return false;
  return true;
}

void glvLabels::print(double x, double y, double z, double dx, double dy, const char* text,
                      Box const& b) {
  glRasterPos3d(x, y, z);
  // Moves the raster position in window pixels; nothing is drawn.
  if (dx != 0 || dy != 0)
    glBitmap(0, 0, 0, 0, float(dx), float(dy), nullptr);
  glPrintf(const_cast<char*>("%s"), text);
  taken.push_back(b);
}

bool glvLabels::tic(double x, double y, double z, const char* text, double align) {
  Box b;
  if (!box(x, y, z, text, b))
    return false;
  double dx = -align * (b.x1 - b.x0);
  b.x0 += dx;
  b.x1 += dx;
  if (!clear(b))
    return false;
  print(x, y, z, dx, 0, text, b);
  return true;
}

bool glvLabels::name(double x, double y, double z, const char* text) {
  Box b;
  if (!box(x, y, z, text, b))
    return false;
  double h = b.y1 - b.y0 + gap;
  for (int k = 0; k <= name_moves; ++k)
    for (int side : {-1, 1}) {
      double dy = side * k * h;
      Box moved = {b.x0, b.y0 + dy, b.x1, b.y1 + dy};
      if (clear(moved)) {
        print(x, y, z, 0, dy, text, moved);
        return true;
      }
      if (k == 0)
        break;
    }
  return false;
}
