// The cutting-plane navigator: reset, axis alignment, the tilts, spins,
// moves and shifts of the plane, and the handlers that follow the plane's
// settings. Every write of a plane key holds blocks on the navigator's own
// handlers for the keys it writes, so that it never reacts to itself.
#include "skorvat2/glplane_gui.h"
#include "skorvat2/glplane_numbers.h"

#include "stdcxx/error.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxxdbg.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a cached plane (P, Pn_unit, sn) and the axis end points mn_M and mn_N in step with the
// data and gui tables. Input handlers change the plane and write it out; settings handlers read an
// outside change of one key, carry the dependent values along and write those back. After reset(),
// first stays set until a drawing hook clears it, and until then tilts, spins, moves and the
// settings handlers return at once. Each turn of the plane also puts the opposite turn into
// nav_matrix, which keeps the plane view face-on.
const double pi = 3.141592653589793;

// Storing under the key runs the handlers connected to it, so a block has to be held across this
// call.
void write_vector(LuaObjRef const& table, const char* key, wGlVector3 const& v) {
  LuaObj t = *table;
  LuaObj k(t, key);
  k = Ptr<LuaType>(new LuaGlVector3(v));
}

void write_number(LuaObjRef const& table, const char* key, double d) {
  LuaObj t = *table;
  LuaObj k(t, key);
  k = Ptr<LuaType>(new LuaNumber(d));
}

// X turned about the line through P by R.
wGlVector3 turn_about(wGlMatrix4 const& R, wGlVector3 const& P, wGlVector3 const& X) {
  return P + R.mult(X - P);
}

wGlMatrix4 rotation(double a, wGlVector3 const& u) {
  wGlMatrix4 R;
  R.rot(a, u);
  return R;
}

}  // namespace

wGlPlaneNavi::wGlPlaneNavi(LuaObj const& plane)
    : data(LuaObj(plane, "data")),
      gui(LuaObj(plane, "gui")),
      have_axis(false),
      first(true),
      draw_axis_mn(false),
      sl_point_on_plane_P(this, &wGlPlaneNavi::on_point_on_plane_P),
      sl_plane_normal(this, &wGlPlaneNavi::on_plane_normal),
      sl_plane_on_scale(this, &wGlPlaneNavi::on_plane_on_scale),
      eps0_mn(0.002),
      sn(0),
      rot_x(0),
      rot_y(0),
      rot(0),
      nav_m(0),
      nav_n(0),
      rw(100),
      axis_len(0),
      Pn_unit(0, 0, 1),
      sl_gl_pre(this, &wGlPlaneNavi::on_gl_pre),
      sl_gl_post(this, &wGlPlaneNavi::on_gl_post),
      sl_gl_clip_plane(this, &wGlPlaneNavi::on_gl_clip_plane),
      sl_gl_post_silent(this, &wGlPlaneNavi::on_gl_post_silent),
      sl_scale(this, &wGlPlaneNavi::on_scale),
      sl_rot(this, &wGlPlaneNavi::on_rot),
      sl_nav(this, &wGlPlaneNavi::on_nav),
      sl_mov(this, &wGlPlaneNavi::on_mov),
      sl_nav_mn(this, &wGlPlaneNavi::on_nav_mn),
      sl_draw_axis_mn_on(this, &wGlPlaneNavi::on_draw_axis_mn_on),
      sl_draw_axis_mn_off(this, &wGlPlaneNavi::on_draw_axis_mn_off) {
  nav_matrix.diag(1);
  reset();
  eps0_mn = 0.002;
}

wGlPlaneNavi::~wGlPlaneNavi() {}

void wGlPlaneNavi::reset() {
  wDbgPrintf("glplane", "wGlPlaneNavi::reset()\n");
  // The defaults go in before the reads, so a key that does not read leaves a usable value.
  rw = 100;
  rot = nav_m = nav_n = 0;
  first = true;
  draw_axis_mn = false;
  sn = 0;
  plane_scale(sn);
  radius_win(rw);
  wGlVector3 bmin, bmax;
  bool box = plane_get(bmin, data, "Bmin") && plane_get(bmax, data, "Bmax");
  axis_len = 0;
  if (box) {
    wGlVector3 e = bmax - bmin;
    // The axes take 0.8 of the shortest box side: a box of 2 by 3 by 4 gives 1.6.
    axis_len = 0.8 * std::min(e.x, std::min(e.y, e.z));
  }
  // Without a positive length the drawing hooks return early and never clear first, so the
  // navigator stays idle.
  have_axis = axis_len > 0;
  plane_point(P);
  plane_normal(Pn_unit);
  // Axes already stored are kept only if both read; otherwise unit axes along x and y stand in,
  // and set_axis_mn() replaces them when the normal lies along a coordinate axis.
  bool axes = plane_get(mn_N, gui, "mn_N") && plane_get(mn_M, gui, "mn_M");
  if (!axes) {
    mn_N = P + wGlVector3(1, 0, 0);
    mn_M = P + wGlVector3(0, 1, 0);
    if (box && have_axis)
      set_axis_mn();
  }
  (*data)["P"].force_changed_signal()->connect(sl_point_on_plane_P);
  (*data)["sn"].force_changed_signal()->connect(sl_plane_on_scale);
  (*data)["Pn"].force_changed_signal()->connect(sl_plane_normal);
}

// Looks the cached normal up among the six coordinate directions and places N and M at axis_len
// from P. A normal of (0, 0, -1) matches the fourth row, which puts N along -x and M along -y. An
// oblique normal matches no row: the axes stay as they are and the result is false.
bool wGlPlaneNavi::set_axis_mn() {
  ErrorCallStack context("wGlPlaneNavi::set_axis_mn()");
  if (axis_len <= 0)
    ErrorMsg("wGlPlaneNavi", "no valid axis size (rwo)", true);
  double L = axis_len;
  // Normal, then the directions of N and M.
  static const double rows[6][9] = {
      {0, 0, 1, 1, 0, 0, 0, 1, 0},    {0, 1, 0, 1, 0, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 1, 0, 1, 0},    {0, 0, -1, -1, 0, 0, 0, -1, 0},
      {0, -1, 0, -1, 0, 0, 0, 0, -1}, {-1, 0, 0, 0, 0, -1, 0, -1, 0}};
  for (auto const& r : rows) {
    if (std::fabs(Pn_unit.x - r[0]) > 1e-6 || std::fabs(Pn_unit.y - r[1]) > 1e-6 ||
        std::fabs(Pn_unit.z - r[2]) > 1e-6)
      continue;
    mn_N = P + wGlVector3(r[3], r[4], r[5]) * L;
    mn_M = P + wGlVector3(r[6], r[7], r[8]) * L;
    write_mn();
    return true;
  }
  return false;
}

// Takes M before N and uses only their directions: the end points land at distance 1 from P, not
// at axis_len. If either has no direction, neither axis changes.
void wGlPlaneNavi::set_axis_mn(wGlVector3 const& m, wGlVector3 const& n) {
  wGlVector3 um, un;
  if (!plane_unit(m, um) || !plane_unit(n, un))
    return;
  mn_M = P + um;
  mn_N = P + un;
  write_mn();
}

// Left and right spin the plane about its normal, up and down tilt it about M. disconnect_arrows()
// has to undo exactly these four pairs.
void wGlPlaneNavi::connect_arrows(Ptr<wKeyboardHandle> k) {
  k->sig_right.connect(sl_rot);
  k->sig_left.connect(sl_rot);
  k->sig_down.connect(sl_nav);
  k->sig_up.connect(sl_nav);
}

void wGlPlaneNavi::disconnect_arrows(Ptr<wKeyboardHandle> k) {
  k->sig_right.disconnect(sl_rot);
  k->sig_left.disconnect(sl_rot);
  k->sig_down.disconnect(sl_nav);
  k->sig_up.disconnect(sl_nav);
}

void wGlPlaneNavi::connect_arrows_mn(Ptr<wKeyboardHandle> k) {
  k->sig_right.connect(sl_nav);
  k->sig_left.connect(sl_nav);
  k->sig_down.connect(sl_nav);
  k->sig_up.connect(sl_nav);
}

void wGlPlaneNavi::disconnect_arrows_mn(Ptr<wKeyboardHandle> k) {
  k->sig_right.disconnect(sl_nav);
  k->sig_left.disconnect(sl_nav);
  k->sig_down.disconnect(sl_nav);
  k->sig_up.disconnect(sl_nav);
}

void wGlPlaneNavi::connect_data(SigSlotBase0& slot) {
  (*data)["P"].force_changed_signal()->connect(slot);
  (*data)["sn"].force_changed_signal()->connect(slot);
  (*data)["Pn"].force_changed_signal()->connect(slot);
}

bool wGlPlaneNavi::plane_point(wGlVector3& p) const { return plane_get(p, data, "P"); }

// A normal without a direction does not read: the cached one stays.
bool wGlPlaneNavi::plane_normal(wGlVector3& n) const {
  wGlVector3 v;
  return plane_get(v, data, "Pn") && plane_unit(v, n);
}

bool wGlPlaneNavi::plane_scale(double& s) const { return plane_get(s, data, "sn"); }

bool wGlPlaneNavi::radius_win(double& r) const { return plane_get(r, gui, "rw"); }

void wGlPlaneNavi::write_mn() {
  write_vector(gui, "mn_N", mn_N);
  write_vector(gui, "mn_M", mn_M);
}

// Pn and then sn from the cache, with the named handlers blocked.
void wGlPlaneNavi::write_plane(bool block_normal, bool block_scale) {
  // A block lasts as long as its token, so both are declared out here to cover the two writes
  // below; an empty token leaves its handler active.
  Ptr<int> b1, b2;
  if (block_normal)
    b1 = sl_plane_normal.block();
  if (block_scale)
    b2 = sl_plane_on_scale.block();
  write_vector(data, "Pn", Pn_unit);
  write_number(data, "sn", sn);
}

void wGlPlaneNavi::rotate_axes(wGlMatrix4 const& R) {
  mn_M = turn_about(R, P, mn_M);
  mn_N = turn_about(R, P, mn_N);
}

// Gives the factor that puts Pn_unit * sn on the plane through P. Dividing by the squared length
// keeps this true if repeated turns let the normal drift from length 1: for normal (0, 0, 2) and P
// = (0, 0, 3), sn is 6 / 4 = 1.5.
void wGlPlaneNavi::offset_from_point() { sn = wGlDot(Pn_unit, P) / wGlDot(Pn_unit, Pn_unit); }

// Turns the plane by a radians about the line from P to the end of M or N. P stays fixed, so sn
// has to be computed again from the new normal before both are written.
void wGlPlaneNavi::tilt(double a, bool about_m) {
  if (first)
    return;
  wGlVector3 u;
  // Axes that collapsed onto P give no axis to turn about.
  if (!plane_unit((about_m ? mn_M : mn_N) - P, u) || !std::isfinite(a))
    return;
  wGlMatrix4 R = rotation(a, u);
  Pn_unit = R.mult(Pn_unit);
  offset_from_point();
  write_plane(true, true);
  // The axis turned about does not move, so only the other one is turned.
  if (about_m)
    mn_N = turn_about(R, P, mn_N);
  else
    mn_M = turn_about(R, P, mn_M);
  // The inverse turn is multiplied on the right, so it acts on model points first and cancels the
  // plane's own turn in the view.
  nav_matrix = nav_matrix * rotation(-a, u);
  write_mn();
}

void wGlPlaneNavi::do_nav_m(double a) { tilt(a, true); }
void wGlPlaneNavi::do_nav_n(double a) { tilt(a, false); }

// Once a frame has been drawn, the flip is a half turn about M, which also reverses N. Before
// that, tilt() would do nothing, so the stored keys are negated directly: normal (0, 0, 1) with
// offset 3 becomes (0, 0, -1) with -3, the same plane.
void wGlPlaneNavi::do_mirror_normal() {
  ErrorCallStack context("wGlPlaneNavi::do_mirror_normal()");
  if (!first) {
    do_nav_m(pi);
    return;
  }
  wGlVector3 v;
  double s = 0;
  if (!plane_get(v, data, "Pn") || !plane_get(s, data, "sn")) {
    ErrorMsg("wGlPlaneNavi", "data error during do_mirror_normal()", true);
    return;
  }
  Ptr<int> b1 = sl_point_on_plane_P.block(), b2 = sl_plane_normal.block(),
           b3 = sl_plane_on_scale.block();
  write_vector(data, "Pn", v * -1.0);
  write_number(data, "sn", -s);
  write_mn();
}

void wGlPlaneNavi::on_point_on_plane_P() {
  if (first)
    return;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_point_on_plane_P()\n");
  // The old point is needed below to shift both axes by the same step as P.
  wGlVector3 old = P;
  plane_point(P);
  offset_from_point();
  {
    Ptr<int> b1 = sl_plane_normal.block(), b2 = sl_plane_on_scale.block();
    write_number(data, "sn", sn);
  }
  wGlVector3 t = P - old;
  mn_M = mn_M + t;
  mn_N = mn_N + t;
  write_mn();
}

// Turns the cached normal and both axes about P onto the stored direction, then overwrites sn to
// match P. Outside code that sets both keys therefore has to write Pn before sn, or its offset is
// replaced here.
void wGlPlaneNavi::on_plane_normal() {
  if (first)
    return;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_plane_normal()\n");
  wGlVector3 v, unit;
  if (!plane_get(v, data, "Pn") || !plane_unit(v, unit))
    return;
  wGlVector3 a = wGlCross(v, Pn_unit);
  if (a.norm() > 1e-30) {
    // Rounding can put the cosine a hair outside [-1, 1].
    double c = std::max(-1.0, std::min(1.0, wGlDot(v, Pn_unit) / v.norm()));
    // The axis v x Pn_unit turns v towards the cached normal; the minus sign reverses that, taking
    // the cached normal to v.
    double d = -std::acos(c);
    wDbgPrintf("glplane", " drot=%f\n", d);
    wGlMatrix4 R = rotation(d, a);
    Pn_unit = R.mult(Pn_unit);
    rotate_axes(R);
    nav_matrix = nav_matrix * rotation(-d, a);
  }
  offset_from_point();
  {
    Ptr<int> b = sl_plane_on_scale.block();
    write_number(data, "sn", sn);
  }
  write_mn();
}

// Shifts P and both axes along the normal by the change in offset: going from 2 to 5 moves them by
// 3. The cached sn has to be read before it is replaced.
void wGlPlaneNavi::on_plane_on_scale() {
  if (first)
    return;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_plane_on_scale()\n");
  double s = 0;
  wGlVector3 v, unit;
  if (!plane_scale(s) || !plane_get(v, data, "Pn") || !plane_unit(v, unit))
    return;
  wGlVector3 t = unit * (s - sn);
  sn = s;
  P = P + t;
  mn_M = mn_M + t;
  mn_N = mn_N + t;
  {
    Ptr<int> b = sl_point_on_plane_P.block();
    write_vector(data, "P", P);
  }
  write_mn();
}

void wGlPlaneNavi::on_scale(double, double dy) {
  ErrorCallStack context("wGlPlaneNavi::on_scale(,d)");
  double s_o = 0, s_g = 0, s = 0;
  if (!plane_get(s_o, gui, "scale_sense_obj") || !plane_get(s_g, gui, "scale_sense_glwin") ||
      !plane_scale(s)) {
    ErrorMsg("wGlPlaneNavi", "data error during on_scale()", true);
    return;
  }
  // A view without a scale gives no distance to shift by.
  if (s_g == 0)
    return;
  // With dy = 0.1, scale_sense_obj = 10 and scale_sense_glwin = 2, the offset drops by 0.5.
  s -= dy * s_o / s_g;
  if (!std::isfinite(s))
    return;
  // Not blocked: on_plane_on_scale carries P, M and N along.
  write_number(data, "sn", s);
  write_mn();
}

// Moves P in window coordinates and maps it back to the model, using the matrices on_gl_post()
// captured at the first frame. M and N are rebuilt rw to the right of and above the new point.
void wGlPlaneNavi::on_mov(double dx, double dy) {
  if (first || !nav_transform.gl_matrix_update_called)
    return;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_mov()\n");
  ErrorCallStack context("wGlPlaneNavi::on_mov(dx,dy)");
  double rwx = 0, rwy = 0;
  if (!plane_get(rwx, gui, "rwx") || !plane_get(rwy, gui, "rwy")) {
    ErrorMsg("wGlPlaneNavi", "data error during on_mov()", true);
    return;
  }
  // The captured matrices predate later turns, so nav_matrix is applied for these conversions and
  // taken off again before any further return.
  nav_transform.gl_user_mult(nav_matrix);
  wGlVector3 Pw, p, m, n;
  nav_transform.transform_obj2win(P, Pw);
  // Fractions of the view become window units: dx = 0.1 with rwx = 400 gives 40. dy is negated
  // because window y grows upwards.
  double ex = dx * rwx, ey = -dy * rwy;
  nav_transform.transform_win2obj(Pw + wGlVector3(ex, ey, 0), p);
  nav_transform.transform_win2obj(Pw + wGlVector3(ex + rw, ey, 0), m);
  nav_transform.transform_win2obj(Pw + wGlVector3(ex, ey + rw, 0), n);
  nav_transform.gl_user_reset();
  // Nothing is stored until all three points are known to be finite, so a failed conversion leaves
  // the old plane whole.
  if (!plane_finite(p) || !plane_finite(m) || !plane_finite(n))
    return;
  P = p;
  mn_M = m;
  mn_N = n;
  {
    // sn is not written: the point keeps its window depth, and with the plane face-on it slides
    // within the plane.
    Ptr<int> b1 = sl_plane_normal.block(), b2 = sl_point_on_plane_P.block();
    write_vector(data, "P", P);
  }
  write_mn();
}

void wGlPlaneNavi::on_rot(double dx, double) {
  if (first)
    return;
  rot -= dx;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_rot(): d=%f  rot=%f\n", dx, rot);
  // A spin about the normal through P changes neither Pn nor sn, so only the axes are turned and
  // written.
  rotate_axes(rotation(dx, Pn_unit));
  nav_matrix = nav_matrix * rotation(-dx, Pn_unit);
  write_mn();
}

void wGlPlaneNavi::on_nav(double, double dy) {
  nav_m += dy;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_nav(): nav=%f\n", nav_m);
  do_nav_m(dy);
}

void wGlPlaneNavi::on_nav_mn(double dx, double dy) {
  nav_m += dy;
  nav_n += dx;
  wDbgPrintf("glplane", "wGlPlaneNavi::on_nav_mn(): nav_m=%f nav_n=%f\n", nav_m, nav_n);
  // A zero delta is skipped to spare a needless rewrite of the plane. When both are set, the tilt
  // about N uses the axis as already turned by the tilt about M, so the order matters.
  if (dy != 0)
    do_nav_m(dy);
  if (dx != 0)
    do_nav_n(dx);
}
