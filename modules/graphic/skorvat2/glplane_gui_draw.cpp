// The drawing hooks of the plane navigator: the face-on turn of the plane
// view, the clip at the plane, the first-frame capture of the plane view and
// the reference system of the plane (axes M and N, the normal, the point).
// The plane-view hooks and the silent hook exclude each other.
#include "skorvat2/glplane_gui.h"
#include "skorvat2/glplane_numbers.h"

#include "stdcxx/error.h"
#include "wincxx/wglprint.h"
#include "wincxx/wgltransform.h"
#include "wincxx/wincxxdbg.h"

#include <FL/gl.h>

#include <algorithm>

namespace {

const double two_pi = 6.283185307179586;

// Switches lighting off for a hook and back on however the hook ends.
struct LightingOff {
  bool was_on;
  LightingOff() : was_on(glIsEnabled(GL_LIGHTING)) {
    if (was_on)
      glDisable(GL_LIGHTING);
  }
  ~LightingOff() {
    if (was_on)
      glEnable(GL_LIGHTING);
  }
  LightingOff(LightingOff const&) = delete;
  LightingOff& operator=(LightingOff const&) = delete;
};

void vertex(wGlVector3 const& p) { glVertex3d(p.x, p.y, p.z); }

// A label kept inside the pane: one whose text would run past an edge
// starts that much further in, at the same depth.
void label(wGlVector3 const& p, const char* text) {
  wGlTransform t;
  t.gl_matrix_update();
  wGlVector3 w;
  t.transform_obj2win(p, w);
  double const x0 = t.viewport[0], y0 = t.viewport[1];
  double const x1 = x0 + t.viewport[2], y1 = y0 + t.viewport[3];
  double const nx = std::max(x0 + 1, std::min(w.x, x1 - wGlTextWidth(text) - 1));
  double const ny = std::max(y0 + 1, std::min(w.y, y1 - wGlTextHeight() - 1));
  wGlVector3 q = p;
  if (nx != w.x || ny != w.y)
    t.transform_win2obj(wGlVector3(nx, ny, w.z), q);
  glRasterPos3d(q.x, q.y, q.z);
  wGlPrintf("%s", text);
}

void mode_error(const char* context, const char* text) {
  ErrorCallStack c("%s", context);
  ErrorMsg("wGlPlaneNavi", text, true);
}

const char* const silent_attached = "mix with silent mode not allowd (disconnect sl_gl_post_silent";

}  // namespace

void wGlPlaneNavi::on_gl_pre() {
  if (!have_axis)
    return;
  wDbgPrintf("OpenGL", "wGlPlaneNavi::on_gl_pre()\n");
  if (sl_gl_post_silent.isconnected())
    mode_error("wGlPlaneNavi::on_gl_pre()", silent_attached);
  if (first) {
    plane_normal(Pn_unit);
    wincxxgl_rotate_rx_ry(rot_x, rot_y, Pn_unit, 1e-11);
    nav_matrix.diag(1);
    wDbgPrintf("OpenGL", " rot_x=%f rot_y=%f\n", rot_x, rot_y);
  }
  glRotated(rot_x * 360 / two_pi, 1, 0, 0);
  glRotated(rot_y * 360 / two_pi, 0, 1, 0);
  glMultMatrixd(nav_matrix.el);
}

void wGlPlaneNavi::on_gl_clip_plane() {
  if (!have_axis)
    return;
  wDbgPrintf("OpenGL", "wGlPlaneNavi::on_gl_clip_plane()\n");
  glEnable(GL_CLIP_PLANE0);
  // An offset that does not read clips at the cached one.
  double s = sn;
  plane_scale(s);
  wGlVector3 const& n = Pn_unit;
  GLdouble eq[4] = {-n.x, -n.y, -n.z, wGlDot(n, n) * s};
  glClipPlane(GL_CLIP_PLANE0, eq);
}

void wGlPlaneNavi::on_gl_post() {
  if (!have_axis)
    return;
  wDbgPrintf("OpenGL", "wGlPlaneNavi::on_gl_post()\n");
  if (sl_gl_post_silent.isconnected())
    mode_error("wGlPlaneNavi::on_gl_post()", silent_attached);
  if (first) {
    // M points right and N up in the plane view, at P's depth.
    first = false;
    plane_point(P);
    radius_win(rw);
    nav_transform.gl_matrix_update();
    wGlVector3 Pw;
    nav_transform.transform_obj2win(P, Pw);
    nav_transform.transform_win2obj(Pw + wGlVector3(rw, 0, 0), mn_M);
    nav_transform.transform_win2obj(Pw + wGlVector3(0, rw, 0), mn_N);
  }
  if (sl_gl_clip_plane.isconnected())
    glDisable(GL_CLIP_PLANE0);
  LightingOff lighting;
  glColor3d(0, 0, 0);
  glBegin(GL_LINES);
  glVertex3d(0, 0, 0);
  glVertex3d(0.8, 0, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0.8, 0);
  glVertex3d(0, 0, 0);
  glVertex3d(0, 0, 0.8);
  glEnd();
  label(wGlVector3(0.9, 0, 0), "x");
  label(wGlVector3(0, 0.9, 0), "y");
  label(wGlVector3(0, 0, 0.9), "z");
  draw_ref_system(rw);
}

void wGlPlaneNavi::on_gl_post_silent() {
  if (!have_axis)
    return;
  wDbgPrintf("OpenGL", "wGlPlaneNavi::on_gl_post_silent() (first=%d)\n", first ? 1 : 0);
  if (sl_gl_pre.isconnected() || sl_gl_post.isconnected())
    mode_error("wGlPlaneNavi::on_gl_post_silent()",
               "mix with silent mode not allowd (disconnect sl_gl_pre and sl_gl_post");
  first = false;
  if (sl_gl_clip_plane.isconnected())
    glDisable(GL_CLIP_PLANE0);
  if (draw_axis_mn)
    draw_ref_system(axis_len);
}

void wGlPlaneNavi::draw_ref_system(double r) {
  if (!(r > 0)) {
    ErrorCallStack c("wGlPlaneNavi::draw_ref_system(rwx=%f)", r);
    ErrorMsg("wGlPlaneNavi", "no valid axis size (rwx)", true);
  }
  wGlVector3 bmin, bmax, o;
  if (plane_get(bmin, data, "Bmin") && plane_get(bmax, data, "Bmax"))
    o = Pn_unit * (eps0_mn * (bmax - bmin).norm());
  wGlVector3 p = P + o;
  glColor3d(0, 0, 255);
  glBegin(GL_LINES);
  vertex(p);
  vertex(mn_M + o);
  vertex(p);
  vertex(mn_N + o);
  glEnd();
  label(p + (mn_M - P) * 1.1, "rot-x");
  label(p + (mn_N - P) * 1.1, "rot-y");
  glColor3d(0, 255, 255);
  glBegin(GL_LINES);
  vertex(P);
  vertex(P + Pn_unit * r);
  glEnd();
  glColor3d(0, 0, 0);
  // GL refuses a point size that is not positive.
  if (r > 0)
    glPointSize(float(r / 10));
  glBegin(GL_POINTS);
  vertex(P);
  glEnd();
}
