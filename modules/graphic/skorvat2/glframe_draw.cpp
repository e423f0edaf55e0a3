// The bounding frame: reading its keys, the tic rule, and drawing the box,
// axis lines, tics, numbers and names in the frame's unit length.
#include "skorvat2/glframe_draw.h"
#include "skorvat2/glplane_numbers.h"

#include "stdcxx/error.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wglprint.h"
#include "wincxx/wglreadval.h"
#include "wincxx/wgltransform.h"
#include "wincxx/wincxxdbg.h"
#include "skorvat/gltext.h"

#include <FL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

DrawFrame::DrawFrame(LuaObj const& table)
    : color{0, 0, 0},
      x_name("x"),
      y_name("y"),
      z_name("z"),
      x_row("000"),
      y_row("000"),
      hide_tics(false),
      hide_labels(false),
      settings(table),
      valid(false),
      reported(false),
      sl_readobj(this, &DrawFrame::readobj),
      sl_draw_gl_object(this, &DrawFrame::on_draw_gl_object) {
  readobj();
  connectobj();
}

// The write-back of a switch that is no boolean must not read again.
void DrawFrame::readobj() {
  Ptr<int> b = sl_readobj.block();
  valid = key_get(bmin, settings, "Bmin") && key_get(bmax, settings, "Bmax");
  reported = reported && !valid;
  LuaObj t = *settings;
  readvalobj(hide_tics, LuaObj(t, "hide_tics"), false);
  readvalobj(hide_labels, LuaObj(t, "hide_labels"), false);
}

void DrawFrame::connectobj() {
  LuaObj t = *settings;
  for (const char* key : {"Bmin", "Bmax", "hide_tics", "hide_labels"})
    LuaObj(t, key).force_changed_signal()->connect(sl_readobj);
}

namespace {

// The search for a step ends long before this for every range it can
// serve; the bound only guards against ranges it cannot.
const int max_step_changes = 4200;

void degenerate(int* n, double* values, double* power) {
  *n = 1;
  values[0] = 0;
  *power = 1e-30;
}

}  // namespace

// A range that is empty, reversed, not finite, or only a few units in the
// last place wide has no step: it gets the single tic at 0.
void DrawFrame::autotics(double a, double b, int* n, double* values, double* power) {
  double span = b - a;
  double mag = std::fabs(a) + std::fabs(b);
  if ((a == 0 && b == 0) || !std::isfinite(span) || !std::isfinite(mag) || !(span / mag >= 1e-20) ||
      span <= 16 * std::ldexp(1.0, std::ilogb(mag) - 52)) {
    degenerate(n, values, power);
    return;
  }
  double s = std::pow(10.0, std::ceil(std::log10(span / 10)));
  double lo = 0, hi = 0, k = 0;
  for (int i = 0;; ++i) {
    if (i == max_step_changes || !(s > 0) || !std::isfinite(s)) {
      degenerate(n, values, power);
      return;
    }
    lo = std::ceil(a / s) * s;
    hi = std::floor(b / s) * s;
    k = std::trunc((hi - lo) / s);
    if (k <= 1)
      s /= 2;
    else if (k > 7)
      s *= 2;
    else
      break;
  }
  // Each tic a whole multiple of the step, never a running sum: the tic
  // at zero is exactly zero and every label reads as the step makes it.
  const double first = std::ceil(a / s);
  int count = 0;
  for (double t = lo; t <= hi + 0.1 * s && count < int(k) + 1; t = (first + count) * s)
    values[count++] = t;
  *n = count;
  *power = std::pow(10.0, std::ceil(std::log10(s)));
}

namespace {

struct Restore {
  double const* color;
  bool lighting;
  Restore(double const* c) : color(c), lighting(glIsEnabled(GL_LIGHTING)) {
    if (lighting)
      glDisable(GL_LIGHTING);
  }
  ~Restore() {
    glColor3dv(color);
    glColor3d(0, 0, 0);
    if (lighting)
      glEnable(GL_LIGHTING);
  }
  Restore(Restore const&) = delete;
  Restore& operator=(Restore const&) = delete;
};

// A tic's number as its label shows it: zero reads "0", any other value
// carries its sign.
std::string tic_text(double v) {
  if (v == 0)
    return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+1.2g", v);
  return buf;
}

// The text measured in window pixels, baseline at a given place of the window.
void set_box(DrawFrame::TicLabel& l, double wx, double wy) {
  l.x0 = wx;
  l.x1 = wx + glTextWidth(l.text.c_str());
  l.y0 = wy - glTextDescent();
  l.y1 = l.y0 + glTextHeight();
}

bool overlap(DrawFrame::TicLabel const& a, DrawFrame::TicLabel const& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The label of the tic at `at`, placed at `anchor` and measured in window
// pixels as the text will be drawn there (baseline on the anchor).
DrawFrame::TicLabel measure(wGlTransform const& t, wGlVector3 const& anchor, double value) {
  DrawFrame::TicLabel l;
  l.text = tic_text(value);
  l.anchor = anchor;
  wGlVector3 w;
  t.transform_obj2win(anchor, w);
  set_box(l, w.x, w.y);
  return l;
}

// A label moved away (`vx`, `vy`: left -1 0, down 0 -1) until its box
// keeps a gap from the point `from`: a large font grows the box into the
// tic, the axis and the mesh otherwise. The anchor follows at the same depth.
void push_clear(wGlTransform const& t, DrawFrame::TicLabel& l, wGlVector3 const& from, double vx, double vy) {
  const double gap = 2;
  wGlVector3 q, a;
  t.transform_obj2win(from, q);
  t.transform_obj2win(l.anchor, a);
  double shift = 0;
  if (vy < 0)
    shift = l.y1 + gap - q.y;
  else if (vx < 0)
    shift = l.x1 + gap - q.x;
  if (shift <= 0)
    return;
  a.x += vx * shift;
  a.y += vy * shift;
  t.transform_win2obj(a, l.anchor);
  set_box(l, a.x, a.y);
}

// Whether the labels taken every `stride` from `from` stay clear of each
// other and of those already placed.
bool clear_every(std::vector<DrawFrame::TicLabel> const& labels, int from, int stride,
                 std::vector<DrawFrame::TicLabel> const& placed) {
  for (int i = from; i < int(labels.size()); i += stride) {
    for (auto const& p : placed)
      if (overlap(labels[i], p))
        return false;
    for (int j = from; j < i; j += stride)
      if (overlap(labels[i], labels[j]))
        return false;
  }
  return true;
}

}  // namespace

// An axis too short for all its numbers shows every second, third, ...
// one, the same stride all along and the label at zero kept where there is
// one; labels already placed (other axes) are not run into.
void DrawFrame::place_labels(std::vector<TicLabel> const& labels) {
  int n = int(labels.size());
  int zero = 0;
  for (int i = 0; i < n; ++i)
    if (labels[i].text == "0")
      zero = i;
  for (int stride = 1; stride <= n; ++stride) {
    int from = zero % stride;
    if (!clear_every(labels, from, stride, drawn_labels))
      continue;
    for (int i = from; i < n; i += stride) drawn_labels.push_back(labels[i]);
    return;
  }
}

void DrawFrame::draw_labels(std::vector<TicLabel> const& labels) {
  size_t before = drawn_labels.size();
  place_labels(labels);
  for (size_t i = before; i < drawn_labels.size(); ++i) {
    TicLabel const& l = drawn_labels[i];
    glRasterPos3d(l.anchor.x, l.anchor.y, l.anchor.z);
    wGlPrintf("%s", l.text.c_str());
  }
}

namespace {

std::string name_text(const char* name, double power, bool suffix) {
  char buf[64];
  if (suffix && power != 1)
    std::snprintf(buf, sizeof buf, "%s[%.1e]", name, power);
  else
    std::snprintf(buf, sizeof buf, "%s", name);
  return buf;
}

}  // namespace

// An axis name beyond its own numbers (`own`, moved away from them as
// push_clear moves a number from its tic), left out where it would still
// touch a label, its own or another axis's.
void DrawFrame::name_at(wGlTransform const& t, wGlVector3 const& at, std::string const& text, double vx,
                        double vy, std::pair<size_t, size_t> own) {
  TicLabel l;
  l.text = text;
  l.anchor = at;
  wGlVector3 w;
  t.transform_obj2win(at, w);
  set_box(l, w.x, w.y);
  for (size_t i = own.first; i < own.second && i < drawn_labels.size(); ++i) {
    TicLabel const& p = drawn_labels[i];
    if (!overlap(l, p))
      continue;
    wGlVector3 edge;
    t.transform_win2obj(wGlVector3(vx < 0 ? p.x0 : w.x, vy < 0 ? p.y0 : w.y, w.z), edge);
    push_clear(t, l, edge, vx, vy);
  }
  TicLabel near = l;
  near.x0 -= 2, near.y0 -= 2, near.x1 += 2, near.y1 += 2;
  for (auto const* drawn : {&drawn_labels, &drawn_names})
    for (auto const& p : *drawn)
      if (overlap(near, p))
        return;
  drawn_names.push_back(l);
  glRasterPos3d(l.anchor.x, l.anchor.y, l.anchor.z);
  wGlPrintf("%s", l.text.c_str());
}

// The object-space length of one hundredth of the viewport height, along
// the window's x axis at depth 0.
double DrawFrame::unit_length() const {
  wGlTransform t;
  t.gl_matrix_update();
  wGlVector3 a, b;
  t.transform_win2obj(wGlVector3(0, 0, 0), a);
  t.transform_win2obj(wGlVector3(0.01 * t.viewport[3], 0, 0), b);
  return (b - a).norm();
}

void DrawFrame::draw_box() const {
  double x0 = bmin.x, y0 = bmin.y, z0 = bmin.z, x1 = bmax.x, y1 = bmax.y, z1 = bmax.z;
  for (double z : {z0, z1}) {
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y0, z);
    glVertex3d(x1, y0, z);
    glVertex3d(x1, y1, z);
    glVertex3d(x0, y1, z);
    glEnd();
  }
  glBegin(GL_LINES);
  double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (auto const& c : corners) {
    glVertex3d(c[0], c[1], z0);
    glVertex3d(c[0], c[1], z1);
  }
  glEnd();
}

void DrawFrame::draw_axis_lines(double d, double ya, double za, double xb, double zb) const {
  glBegin(GL_LINES);
  glVertex3d(bmin.x - d, ya, za);
  glVertex3d(bmax.x + d, ya, za);
  glVertex3d(xb, bmin.y - d, zb);
  glVertex3d(xb, bmax.y + d, zb);
  glVertex3d(bmin.x, bmin.y, bmin.z - d);
  glVertex3d(bmin.x, bmin.y, bmax.z + d);
  glEnd();
}

void DrawFrame::on_draw_gl_object() {
  wDbgPrintf("OpenGL", "DrawFrame::on_draw_gl_object()\n");
  if (!valid) {
    if (!reported) {
      reported = true;
      ErrorMsg("DrawFrame", "no valid data from readobj()", true);
    }
    return;
  }
  drawn_labels.clear();
  drawn_names.clear();
  wGlTransform t;
  t.gl_matrix_update();
  int nx, ny, nz;
  std::pair<size_t, size_t> x_own, y_own, z_own;
  double tx[16], ty[16], tz[16], px, py, pz;
  autotics(bmin.x, bmax.x, &nx, tx, &px);
  autotics(bmin.y, bmax.y, &ny, ty, &py);
  autotics(bmin.z, bmax.z, &nz, tz, &pz);
  glColor3dv(color);
  double d = unit_length();
  Restore restore(color);
  glColor3dv(color);
  double x0 = bmin.x, y0 = bmin.y, z0 = bmin.z, x1 = bmax.x, y1 = bmax.y, z1 = bmax.z;
  double ya = std::strcmp(x_row, "010") == 0 ? y1 : y0, za = z0;
  double xb = std::strcmp(y_row, "100") == 0 ? x1 : x0, zb = z0;
  draw_box();
  draw_axis_lines(d, ya, za, xb, zb);
  if (nx > 0 && !hide_tics) {
    glBegin(GL_LINES);
    for (int i = 0; i < nx; ++i) {
      glVertex3d(tx[i], ya, za);
      glVertex3d(tx[i], ya - d, za - d);
    }
    glEnd();
    std::vector<TicLabel> labels;
    x_own.first = drawn_labels.size();
    for (int i = 0; i < nx; ++i) {
      labels.push_back(measure(t, wGlVector3(tx[i], ya - 4.5 * d, za - 4.5 * d), tx[i] / px));
      push_clear(t, labels.back(), wGlVector3(tx[i], ya - d, za - d), 0, -1);
    }
    draw_labels(labels);
    x_own.second = drawn_labels.size();
  }
  if (ny > 0 && !hide_tics) {
    glBegin(GL_LINES);
    for (int i = 0; i < ny; ++i) {
      glVertex3d(xb, ty[i], zb);
      glVertex3d(xb - d, ty[i], zb - d);
    }
    glEnd();
    std::vector<TicLabel> labels;
    y_own.first = drawn_labels.size();
    for (int i = 0; i < ny; ++i) {
      labels.push_back(measure(t, wGlVector3(xb - 8 * d, ty[i], zb - 4 * d), ty[i] / py));
      push_clear(t, labels.back(), wGlVector3(xb - d, ty[i], zb - d), -1, 0);
    }
    draw_labels(labels);
    y_own.second = drawn_labels.size();
  }
  if (nz > 0 && !hide_tics) {
    glBegin(GL_LINES);
    for (int i = 0; i < nz; ++i) {
      glVertex3d(x0, y0, tz[i]);
      glVertex3d(x0 - d, y0 - d, tz[i]);
    }
    glEnd();
    std::vector<TicLabel> labels;
    z_own.first = drawn_labels.size();
    for (int i = 0; i < nz; ++i) {
      labels.push_back(measure(t, wGlVector3(x0 - 3 * d, y0 - 3 * d, tz[i] - 0.5 * d), tz[i]));
      push_clear(t, labels.back(), wGlVector3(x0 - d, y0 - d, tz[i]), -1, 0);
    }
    draw_labels(labels);
    z_own.second = drawn_labels.size();
  }
  // The names after the numbers, so that they keep clear of them. The z
  // name never carries a power, and z numbers are never divided.
  if (x_name[0] && !hide_labels)
    name_at(t, wGlVector3(x1 - 2 * d, ya - 8 * d, za - 6 * d), name_text(x_name, px, !hide_tics), 0, -1, x_own);
  if (y_name[0] && !hide_labels)
    name_at(t, wGlVector3(xb - 4.5 * d, y1 + 4.5 * d, zb), name_text(y_name, py, !hide_tics), -1, 0, y_own);
  if (z_name[0] && !hide_labels)
    name_at(t, wGlVector3(x0, y0, z1 + d), name_text(z_name, 1, false), -1, 0, z_own);
}
