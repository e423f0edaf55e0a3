// The function plot drawn into the current GL frame: data mapped into the
// plot rectangle, segments clipped against the axis ranges, opaque fills,
// lines, markers, names with pointer lines, the title, the two axes and last
// the transparent fills.
#include "skorvat2/glplot.h"

#include "stdcxx/error.h"
#include "wincxx/wglprint.h"
#include "wincxx/wincxxdbg.h"

#include <cmath>

glEnableTemp::glEnableTemp(GLenum c) : cap(c), was_enabled(glIsEnabled(c) == GL_TRUE) {
  if (!was_enabled)
    glEnable(cap);
}

glEnableTemp::~glEnableTemp() {
  if (!was_enabled)
    glDisable(cap);
}

DrawGlPlot::func_val_type DrawGlPlot::trans(func_val_type const& v) const {
  func_val_type r = v;
  if (axis_x.log10) {
    if (v.x <= 0) {
      // The drawing maps only points inside a positive range: a report,
      // never the end of the program.
      ErrorCallStack ctx("DrawGlPlot::trans(v)");
      ErrorMsg("glplot", false, "invalid log10 scale value v.x<=0; v=(%f,%f)", v.x, v.y);
      return r;
    }
    r.x = std::log10(v.x);
  }
  if (axis_y.log10) {
    if (v.y <= 0) {
      // The drawing maps only points inside a positive range: a report,
      // never the end of the program.
      ErrorCallStack ctx("DrawGlPlot::trans(v)");
      ErrorMsg("glplot", false, "invalid log10 scale value v.y<=0; v=(%f,%f)", v.x, v.y);
      return r;
    }
    r.y = std::log10(v.y);
  }
  return r;
}

// A zero extent maps onto 0 instead of dividing by it; the drawing maps
// nothing while an axis has no extent (axis_xy_mappable).
void DrawGlPlot::axis_xy_val01(func_val_type const& v, func_val_type& out) const {
  func_val_type t = trans(v);
  func_val_type lo = trans(func_val_type{axis_x.range_min, axis_y.range_min});
  func_val_type hi = trans(func_val_type{axis_x.range_max, axis_y.range_max});
  double dx = hi.x - lo.x, dy = hi.y - lo.y;
  out.x = dx != 0 ? axis_x.length / dx * (t.x - lo.x) : 0;
  out.y = dy != 0 ? axis_y.length / dy * (t.y - lo.y) : 0;
}

bool DrawGlPlot::axis_xy_mappable() const {
  auto ok = [](DrawGlAxis const& a) {
    bool r = std::isfinite(a.range_min) && std::isfinite(a.range_max) && a.range_min < a.range_max;
    return r && (!a.log10 || a.range_min > 0);
  };
  return ok(axis_x) && ok(axis_y);
}

bool DrawGlPlot::axis_xy_in_range(func_val_type const& v) const {
  return axis_x.range_min <= v.x && v.x <= axis_x.range_max && axis_y.range_min <= v.y &&
         v.y <= axis_y.range_max;
}

// The point on the last of the four lines (x = xmin, x = xmax, y = ymin,
// y = ymax) that the segment reaches; it need not lie on the rectangle.
void DrawGlPlot::axis_xy_cut(func_val_type const& a, func_val_type const& b, func_val_type& k) const {
  double dx = b.x - a.x, dy = b.y - a.y;
  double ts[4] = {(axis_x.range_min - a.x) / dx, (axis_x.range_max - a.x) / dx,
                  (axis_y.range_min - a.y) / dy, (axis_y.range_max - a.y) / dy};
  for (double t : ts)
    if (t >= 0 && t <= 1)
      k = func_val_type{a.x + t * dx, a.y + t * dy};
}

bool DrawGlPlot::axis_xy_cut(func_val_type const& a, func_val_type const& b, func_val_type& s,
                             func_val_type& e) const {
  if (axis_xy_in_range(a)) {
    s = a;
    if (axis_xy_in_range(b))
      e = b;
    else
      axis_xy_cut(a, b, e);
    return true;
  }
  if (axis_xy_in_range(b)) {
    axis_xy_cut(a, b, s);
    e = b;
    return true;
  }
  return false;
}

void DrawGlPlot::draw_marker(func_val_type const& m, func_type const& f) const {
  glColor3dv(&f.point_color.x);
  glLineWidth(float(f.point_thickness));
  wGlVector3 a, b;
  transform.transform_win2obj(wGlVector3(0, 0, 0), a);
  transform.transform_win2obj(wGlVector3(f.point_thickness, 0, 0), b);
  double r = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  glBegin(GL_POLYGON);
  for (int i = 0; i <= 16; ++i) {
    double u = i * 2 * M_PI * 0.0625;
    glVertex2d(m.x + r * std::cos(u), m.y + r * std::sin(u));
  }
  glEnd();
}

void DrawGlPlot::draw_name(func_type const& f, func_val_type const& A, double xlen, double ylen) {
  wGlVector3 T(f.name_x * xlen, (1 - f.name_y) * ylen, 0);
  wGlText text;
  if (f.nameline) {
    double dx = A.x - T.x, dy = A.y - T.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double w = len > 0 ? std::acos(dx / len) * 57.29577951308232 : 0;
    double angle = dy < 0 ? 180 - w : w + 180;
    text.gl_draw_obj_angle({f.name}, transform, T, 0.01, 0, angle);
    glLineWidth(1.2f);
    glBegin(GL_LINES);
    glVertex2d(T.x, T.y);
    glVertex2d(A.x, A.y);
    glEnd();
  } else {
    text.gl_draw_obj({f.name}, transform, T, 0.01, 0, 0);
  }
}

void DrawGlPlot::on_gl_draw() {
  wDbgPrintf("OpenGL", "DrawGlPlot::on_gl_draw(): scale_(x,y)=(%f,%f)\n", scale_x, scale_y);
  double xlen = scale_x, ylen = scale_y;
  if (fit_size) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[3] > 0)
      xlen = scale_x * vp[2] / vp[3];
  }
  axis_x.length = xlen;
  axis_x.cross_length = ylen;
  axis_y.length = ylen;
  axis_y.cross_length = xlen;
  if (center || fit_size)
    glTranslated(-0.5 * xlen, -0.5 * ylen, 0);
  transform.gl_matrix_update();
  // Through an axis without extent nothing can be placed: the frame then
  // shows the axes and the title only.
  bool mappable = axis_xy_mappable();
  if (mappable)
    draw_fill_funcs(false);
  wGlFont(font_object_name, font_object_size);
  for (Ptr<func_type> const& fp : mappable ? funcs : std::vector<Ptr<func_type> >()) {
    if (!fp)
      continue;
    func_type const& f = *fp;
    // The last point reached, marked at the end; none while no point of
    // the function lies inside the axes.
    func_val_type P{0, 0};
    bool have_P = !f.vals.empty() && axis_xy_in_range(f.vals.front());
    if (have_P)
      axis_xy_val01(f.vals.front(), P);
    func_val_type A{0, -0.1};
    for (size_t k = 1; k < f.vals.size(); ++k) {
      func_val_type s, e;
      if (!axis_xy_cut(f.vals[k - 1], f.vals[k], s, e))
        continue;
      func_val_type s1, e1;
      axis_xy_val01(s, s1);
      axis_xy_val01(e, e1);
      if (!(A.y > 0)) {
        double X = f.nameline_x * xlen;
        if (s1.x <= X && X <= e1.x && e1.x != s1.x)
          A = func_val_type{X, s1.y + (X - s1.x) * (e1.y - s1.y) / (e1.x - s1.x)};
      }
      P = e1;
      have_P = true;
      if (f.line) {
        glColor3dv(&f.line_color.x);
        glLineWidth(float(f.line_thickness));
        glBegin(GL_LINES);
        glVertex2d(s1.x, s1.y);
        glVertex2d(e1.x, e1.y);
        glEnd();
      }
      if (f.point)
        draw_marker(s1, f);
    }
    if (f.point && have_P)
      draw_marker(P, f);
    if (!(A.y > 0))
      A = P;
    if (f.name_show && have_P)
      draw_name(f, A, xlen, ylen);
  }
  glColor3d(0, 0, 0);
  glLineWidth(1);
  if (!title.empty()) {
    wGlFont(font_title_name, font_title_size);
    wGlText text;
    text.gl_draw_obj_angle({title}, transform, wGlVector3(0.5 * xlen, 1.02 * ylen, 0), 0, 0, 90);
  }
  wGlFont(font_object_name, font_object_size);
  glPushMatrix();
  axis_x.gl_draw_slot();
  glRotated(90, 0, 0, 1);
  axis_y.gl_draw_slot();
  glPopMatrix();
  if (mappable)
    draw_fill_funcs(true);
  glColor3d(0, 0, 0);
}

void DrawGlPlot::draw_fill_funcs(bool transparent) {
  for (Ptr<func_type> const& fp : funcs) {
    if (!fp || !fp->fill || fp->fill_transparent != transparent)
      continue;
    func_type const& f = *fp;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    Ptr<glEnableTemp> blend;
    if (transparent) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glAlphaFunc(GL_GREATER, 0.1f);
      blend = new glEnableTemp(GL_BLEND);
      glDepthMask(GL_FALSE);
      glColor4d(f.fill_color.x, f.fill_color.y, f.fill_color.z, f.fill_trans_color);
    } else {
      glColor3dv(&f.fill_color.x);
    }
    double base = f.fill_above ? axis_x.cross_length : 0;
    for (size_t k = 1; k < f.vals.size(); ++k) {
      func_val_type s, e;
      if (!axis_xy_cut(f.vals[k - 1], f.vals[k], s, e))
        continue;
      func_val_type s1, e1;
      axis_xy_val01(s, s1);
      axis_xy_val01(e, e1);
      glBegin(GL_POLYGON);
      glVertex2d(s1.x, base);
      glVertex2d(s1.x, s1.y);
      glVertex2d(e1.x, e1.y);
      glVertex2d(e1.x, base);
      glVertex2d(s1.x, base);
      glEnd();
    }
    if (transparent)
      glDepthMask(GL_TRUE);
  }
}
