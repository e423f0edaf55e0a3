// Blocks of text lines placed beside a point of a GL window: on one of four
// sides or in any direction, the point given in window or object
// coordinates. The block's rectangle slides around the point so that its
// nearest side faces it.
#pragma once

#include <string>
#include <vector>

#include "wincxx/wgltransform.h"
#include "wincxx/wrect.h"

// Metrics of the current GL font; the default asks the toolkit's GL text.
class wGlTextMetrics {
public:
  virtual double height() const;
  virtual double descent() const;
  virtual double width(std::string const& line) const;
  virtual ~wGlTextMetrics() {}
};

class wGlText {
public:
  typedef std::vector<std::string> lines_type;  // first element: top line

  void gl_draw_win(lines_type const& lines, wGlTransform const& transform,
                   wGlVector3 const& W_point, double w_R, double descent_factor, int lorient);
  void gl_draw_win_angle(lines_type const& lines, wGlTransform const& transform,
                         wGlVector3 const& W_point, double w_R, double descent_factor,
                         double angle);
  void gl_draw_obj(lines_type const& lines, wGlTransform const& transform,
                   wGlVector3 const& point, double R, double descent_factor, int lorient);
  void gl_draw_obj_angle(lines_type const& lines, wGlTransform const& transform,
                         wGlVector3 const& point, double R, double descent_factor, double angle);
  void gl_win_text_rect(lines_type const& lines, wGlVector3 const& W_point, double w_R,
                        double descent_factor, double angle, wRectT<double>& rect) const;

  // The font metrics used for placement; null: the current GL font's.
  wGlTextMetrics const* metrics = nullptr;

private:
  double pixel_distance(wGlTransform const& transform, wGlVector3 const& point, double R);
  wGlVector3 W_anchor, W_second, W_diff, W_raster, O_raster;
};

// The rectangle moved to its place at distance R in direction angle
// (degrees) from its corner (x, y).
wRectT<double> wGlRectHorizontalPos(wRectT<double> const& rect, double R, double angle);

// The side angle of an lorient 0 to 3 (above, right, below, left).
double wGlTextSideAngle(int lorient);
