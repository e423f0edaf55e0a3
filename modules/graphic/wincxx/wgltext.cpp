// Placement and drawing of text blocks beside window and object points.
#include "wincxx/wgltext.h"

#include <FL/gl.h>

#include <algorithm>
#include <cmath>

#include "skorvat/gltext.h"
#include "wincxx/wbase.h"
#include "wincxx/wglprint.h"

// Measured in the face the text is drawn in.
double wGlTextMetrics::height() const { return glTextHeight(); }
double wGlTextMetrics::descent() const { return glTextDescent(); }
double wGlTextMetrics::width(std::string const& line) const { return glTextWidth(line.c_str()); }

// 0.0174532925 is the degree factor placements have always used.
wRectT<double> wGlRectHorizontalPos(wRectT<double> const& rect, double R, double angle) {
  while (angle > 360) angle -= 360;
  while (angle < 0) angle += 360;
  double w = rect.w, h = rect.h;
  wRectT<double> r = rect;
  // The corner first moves R out along the direction, with y counting upward; the shifts below
  // then slide the block by parts of its own size.
  r.x = rect.x + R * std::cos(0.0174532925 * angle);
  r.y = rect.y + R * std::sin(0.0174532925 * angle);
  // Each range holds its upper end; exactly 0 is in none and is not shifted.
  double sx = 0, sy = 0;
  // Up to 45 degrees the left edge faces the point and the block slides up from vertically centred
  // until its lower left corner faces it. With h = 20 and angle = 22.5, sy = -10 + 10 * 0.5 = -5.
  if (angle > 0 && angle <= 45) {
    sy = -h / 2 + (h / 2) * angle / 45;
  } else if (angle > 45 && angle <= 90) {
    sx = -(w / 2) * (angle - 45) / 45;
  } else if (angle > 90 && angle <= 135) {
    sx = -w / 2 - (w / 2) * (angle - 90) / 45;
  } else if (angle > 135 && angle <= 180) {
    // The right edge faces the point here, so the full width comes off while sy runs from 0 down
    // to -h / 2.
    sx = -w;
    sy = -(h / 2) * (angle - 135) / 45;
  } else if (angle > 180 && angle <= 225) {
    sx = -w;
    sy = -h / 2 - (h / 2) * (angle - 180) / 45;
  } else if (angle > 225 && angle <= 270) {
    sx = -w + (w / 2) * (angle - 225) / 45;
    sy = -h;
  } else if (angle > 270 && angle <= 315) {
    sx = -w / 2 + (w / 2) * (angle - 270) / 45;
    sy = -h;
  } else if (angle > 315 && angle <= 360) {
    // At 360 this ends at -h / 2, vertically centred, which joins up with the start of the first
    // range.
    sy = -h + (h / 2) * (angle - 315) / 45;
  }
  r.x += sx;
  r.y += sy;
  return r;
}

// The right side is 360 and not 0, because wGlRectHorizontalPos shifts nothing at exactly 0 and
// the block would not be centred. The table is indexed unchecked, so lorient must already lie in 0
// to 3.
double wGlTextSideAngle(int lorient) {
  static const double side[4] = {90, 360, 270, 180};
  return side[lorient];
}

void wGlText::gl_win_text_rect(lines_type const& lines, wGlVector3 const& W_point, double w_R,
                               double descent_factor, double angle,
                               wRectT<double>& rect) const {
  wGlTextMetrics fallback;
  wGlTextMetrics const& m = metrics ? *metrics : fallback;
  double H = m.height(), d = m.descent();
  // With H = 16, d = 4 and two lines, the wider one 50, T is 32 and the rectangle becomes 46 by
  // 24.
  double T = lines.size() * H, Wm = 0;
  for (auto const& l : lines) Wm = std::max(Wm, m.width(l));
  double x0 = W_point.x, x1 = W_point.x + Wm - d;
  double y0 = W_point.y, y1 = W_point.y + T - 2 * d;
  // Without lines the far ends fall before the point; min and fabs still give a rectangle of
  // positive size, d by 2 * d.
  rect.x = std::min(x0, x1);
  rect.w = std::fabs(x1 - x0);
  rect.y = std::min(y0, y1);
  rect.h = std::fabs(y1 - y0);
  rect = wGlRectHorizontalPos(rect, d + descent_factor * d + w_R, angle);
}

void wGlText::gl_draw_win_angle(lines_type const& lines, wGlTransform const& transform,
                                wGlVector3 const& W_point, double w_R, double descent_factor,
                                double angle) {
  wRectT<double> rect;
  gl_win_text_rect(lines, W_point, w_R, descent_factor, angle, rect);
  wGlTextMetrics fallback;
  double H = (metrics ? *metrics : fallback).height();
  double T = lines.size() * H;
  W_anchor = W_point;
  for (size_t k = 0; k < lines.size(); ++k) {
    // rect.y is the baseline of the last line, and the first line sits highest. Two lines with H =
    // 16 start at rect.y + 16 and rect.y.
    W_raster.set(rect.x, rect.y + T - H - k * H, W_point.z);
    // glRasterPos sends its point through GL's current matrices, so the window position goes back
    // to object coordinates first. The text lands right only if transform matches those matrices.
    transform.transform_win2obj(W_raster, O_raster);
    glRasterPos3d(O_raster.x, O_raster.y, O_raster.z);
    wGlPrintf("%s", lines[k].c_str());
  }
}

void wGlText::gl_draw_win(lines_type const& lines, wGlTransform const& transform,
                          wGlVector3 const& W_point, double w_R, double descent_factor,
                          int lorient) {
  if (lorient < 0 || lorient > 3) {
    ErrorCallStack frame("wGlText::gl_draw_win(tlns,F0,W_point,w_R,descent_factor,lorient)");
    ErrorMsg("wincxx", true, "invalid range of param 6 (0<=lorient and lorient<=3)");
    return;
  }
  gl_draw_win_angle(lines, transform, W_point, w_R, descent_factor, wGlTextSideAngle(lorient));
}

// R is measured along the object x axis and turned into pixels at the point.
double wGlText::pixel_distance(wGlTransform const& transform, wGlVector3 const& point,
                               double R) {
  transform.transform_obj2win(point, W_anchor);
  transform.transform_obj2win(point + wGlVector3(R, 0, 0), W_second);
  W_diff = W_anchor - W_second;
  return W_diff.norm();
}

void wGlText::gl_draw_obj(lines_type const& lines, wGlTransform const& transform,
                          wGlVector3 const& point, double R, double descent_factor, int lorient) {
  // pixel_distance also leaves the point's window position in W_anchor, so it must run before the
  // copy on the next line.
  double w_R = pixel_distance(transform, point, R);
  wGlVector3 W = W_anchor;
  gl_draw_win(lines, transform, W, w_R, descent_factor, lorient);
}

void wGlText::gl_draw_obj_angle(lines_type const& lines, wGlTransform const& transform,
                                wGlVector3 const& point, double R, double descent_factor,
                                double angle) {
  double w_R = pixel_distance(transform, point, R);
  wGlVector3 W = W_anchor;
  gl_draw_win_angle(lines, transform, W, w_R, descent_factor, angle);
}
