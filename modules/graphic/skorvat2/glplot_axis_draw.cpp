// The plot axis drawn into the current GL frame: line, arrow head, name with
// its scale suffix, tic marks, labels that give way to each other and to the
// other axis's labels, grid lines across the plot and the mirrored axis.
#include "skorvat2/glplot_axis.h"

#include "stdcxx/vxassert.h"

#include <FL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Two rectangles collide when the extent they span together is shorter than
// their summed extents, in x and in y.
bool collide(wRectT<double> const& r, wRectT<double> const& q) {
  double xs = std::max(r.x + r.w, q.x + q.w) - std::min(r.x, q.x);
  double ys = std::max(r.y + r.h, q.y + q.h) - std::min(r.y, q.y);
  return xs < r.w + q.w && ys < r.h + q.h;
}

double distance(wGlVector3 const& a, wGlVector3 const& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

void DrawGlAxis::set_ticlen_O() {
  ticlen_px = std::max(3.0, 600 * ticlen_rel);
  wGlVector3 a, b;
  transform.transform_win2obj(wGlVector3(0, 0, 0), a);
  transform.transform_win2obj(wGlVector3(ticlen_px, 0, 0), b);
  ticlen = distance(a, b);
  ticlen_label = 1.5 * ticlen;
}

void DrawGlAxis::draw_ticline(double x) const {
  if ((x < 0.001 && !ticlines_show_0) || (x > length - 0.001 && !ticlines_show_1))
    return;
  double s = ticline_sign, h = cross_length;
  glLineWidth(1.2f);
  glBegin(GL_LINES);
  if (ticlines_dotted) {
    double g = ticlen / 3;
    int n = int(std::floor(h / (1.5 * ticlen + g) + 0.5));
    if (n > 1) {
      double gap = (h - n * g) / (n - 1);
      for (int i = 0; i < n; ++i) {
        double y0 = i * (g + gap);
        glVertex2d(x, s * y0);
        glVertex2d(x, s * (y0 + g));
      }
    } else if (n == 1) {
      glVertex2d(x, 0);
      glVertex2d(x, s * g);
    }
  } else {
    glVertex2d(x, 0);
    glVertex2d(x, s * h);
  }
  glEnd();
}

void DrawGlAxis::on_gl_draw() {
  VX_ASSERT(glGetError()!=GL_INVALID_OPERATION, "DrawGlAxis::on_gl_draw");
  transform.gl_matrix_update();
  set_ticlen_O();
  // A table that breaks the axis's invariants (an empty or reversed range,
  // no count, no step) still shows the axis, only without tics.
  bool tics_ok = invariants_hold();
  if (!tics_ok)
    tics.clear();
  else if (tics_mode == 2)
    set_tics_by_user();
  else if (tics_mode == 0 || tics_mode == 1) {
    set_range_scale();
    if (tics_mode == 0)
      set_tics_by_n();
    else
      set_tics_by_dt();
  }
  glColor3dv(&color.x);
  double s = ticline_sign, h = cross_length, L = ticlen;
  if (axis_show) {
    glLineWidth(float(thickness));
    glBegin(GL_LINES);
    glVertex2d(0, 0);
    glVertex2d(length, 0);
    if (axis_mirror) {
      glVertex2d(0, s * h);
      glVertex2d(length, s * h);
    }
    glEnd();
  }
  if (arrows_show) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_TRIANGLES);
    glNormal3d(0, 0, 1);
    glVertex2d(length, 0.5 * L);
    glVertex2d(length + 2 * L, 0);
    glVertex2d(length, -0.5 * L);
    glEnd();
  }
  if (name_show && !name.empty()) {
    std::string label = name;
    if (tics_show && range_scale != 1) {
      std::snprintf(scale_suffix, sizeof scale_suffix, " [%.0e]", range_scale);
      label += scale_suffix;
    }
    text.gl_draw_obj_angle({label}, transform, wGlVector3(length + 2 * L, 0, 0), L, 0, name_angle_deg);
  }
  if (tics_show) {
    label_rects.clear();
    for (tic_type const& t : tics) {
      if (t.hide)
        continue;
      wGlVector3 w;
      transform.transform_obj2win(wGlVector3(t.pos, 0, 0), w);
      wRectT<double> R;
      text.gl_win_text_rect(t.lines, w, t.len_label, ticlen_rel, tics_angle_deg, R);
      double m = 2 * ticlen_px;
      R = wRectT<double>{R.x - m, R.y - m, R.w + 2 * m, R.h + 2 * m};
      bool hit = false;
      if (label_rects_avoid)
        for (auto const& q : *label_rects_avoid)
          hit = hit || collide(R, q);
      for (auto const& q : label_rects)
        hit = hit || collide(R, q);
      double lo = 0, hi = 0.5;
      if (!hit) {
        text.gl_draw_obj_angle(t.lines, transform, wGlVector3(t.pos, 0, 0), t.len_label, ticlen_rel,
                               tics_angle_deg);
        label_rects.push_back(R);
        lo = -0.3;
        hi = 1;
        if (ticlines_show)
          draw_ticline(t.pos);
      }
      glLineWidth(float(thickness));
      glBegin(GL_LINES);
      glVertex2d(t.pos, lo * t.len * s);
      glVertex2d(t.pos, hi * t.len * s);
      if (axis_mirror) {
        glVertex2d(t.pos, h * s);
        glVertex2d(t.pos, s * (h - hi * t.len));
      }
      glEnd();
    }
  }
  glColor3d(0, 0, 0);
  VX_ASSERT(glGetError()!=GL_INVALID_OPERATION, "DrawGlAxis::on_gl_draw");
}
