// Coordinate conversions over a snapshot of GL's transformation state, and
// the angles that turn a direction onto the z axis.
#include "wincxx/wgltransform.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The fourth component must not be 0. A common factor in all four components cancels here.
wGlVector3 dehomogenise(wGlVector4 const& h) {
  return wGlVector3(h.v[0] / h.v[3], h.v[1] / h.v[3], h.v[2] / h.v[3]);
}

}  // namespace

void wGlTransform::gl_matrix_update() {
  // glGetDoublev writes straight into the matrix elements, so both matrices are reset by hand
  // before they are refilled.
  modelview.lu_reset();
  projection.lu_reset();
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview.el);
  glGetDoublev(GL_PROJECTION_MATRIX, projection.el);
  glGetDoublev(GL_VIEWPORT, viewport);
  glGetDoublev(GL_DEPTH_RANGE, depth_range);
  combined = projection * modelview;
  gl_matrix_update_called = true;
}

// The conversions are plain arithmetic on these members, so after this call they work without a GL
// context.
void wGlTransform::set(wGlMatrix4 const& mv, wGlMatrix4 const& pr, double const vp[4], double dn,
                       double df) {
  modelview = mv;
  projection = pr;
  for (int k = 0; k < 4; ++k) viewport[k] = vp[k];
  depth_range[0] = dn;
  depth_range[1] = df;
  combined = projection * modelview;
  gl_matrix_update_called = true;
}

// A conversion before the first snapshot would read unset matrices.
void wGlTransform::require_update() const {
  VX_ASSERT(gl_matrix_update_called, "wGlTransform");
}

void wGlTransform::gl_user_reset() {
  require_update();
  combined = projection * modelview;
}

// U acts on the point before the modelview matrix. Each call starts again from projection *
// modelview, so a second call replaces the first U instead of adding to it. modelview itself stays
// as it was, so the eye conversions do not see U.
void wGlTransform::gl_user_mult(wGlMatrix4 const& U) {
  require_update();
  combined = projection * modelview * U;
}

void wGlTransform::transform_obj2eye(wGlVector3 const& p, wGlVector4& e) const {
  require_update();
  e = modelview * wGlVector4(p.x, p.y, p.z, 1);
}

void wGlTransform::transform_eye2obj(wGlVector4 const& e, wGlVector3& p) const {
  require_update();
  p = dehomogenise(modelview.inverse() * e);
}

// Returns the clip w, which the division takes out of d. x and y are pixels but z stays in GL's -1
// to 1 range: with a viewport 800 wide at 0, a ratio of 0.5 gives x = 0.5 * 800 / 2 + 400 = 600.
double wGlTransform::transform_obj2dev(wGlVector3 const& p, wGlVector3& d) const {
  require_update();
  wGlVector4 c = combined * wGlVector4(p.x, p.y, p.z, 1);
  double vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
  double w = c.v[3];
  d.x = (c.v[0] / w) * vw / 2 + (vw / 2 + vx);
  d.y = (c.v[1] / w) * vh / 2 + (vh / 2 + vy);
  d.z = c.v[2] / w;
  return w;
}

void wGlTransform::transform_dev2obj(wGlVector3 const& d, wGlVector3& p, double w) const {
  require_update();
  double vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
  // Undoes the viewport step and multiplies w back in: x = 600 in that viewport gives (600 - 400)
  // / 400 = 0.5, times w.
  wGlVector4 clip((d.x - (vw / 2 + vx)) / (vw / 2) * w, (d.y - (vh / 2 + vy)) / (vh / 2) * w,
                  d.z * w, w);
  p = dehomogenise(combined.inverse() * clip);
}

void wGlTransform::transform_obj2win(wGlVector3 const& p, wGlVector3& q) const {
  double w = transform_obj2dev(p, q);
  (void)w;
  double dn = depth_range[0], df = depth_range[1];
  // Maps -1 to dn and 1 to df; with the range 0 to 1, a depth of 0 becomes 0.5.
  q.z = q.z * (df - dn) / 2 + (dn + df) / 2;
}

void wGlTransform::transform_win2obj(wGlVector3 const& q, wGlVector3& p) const {
  require_update();
  double vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
  double dn = depth_range[0], df = depth_range[1];
  // A fourth component of 1 is enough, since the final division cancels the scale. The viewport
  // sides must not be 0, and dn and df must differ.
  wGlVector4 ndc((q.x - (vw / 2 + vx)) / (vw / 2), (q.y - (vh / 2 + vy)) / (vh / 2),
                 (q.z - (dn + df) / 2) / ((df - dn) / 2), 1);
  p = dehomogenise(combined.inverse() * ndc);
}

// acos of a ratio that rounding may push a hair past 1.
static double acos_clamped(double c) { return std::acos(c > 1 ? 1 : c < -1 ? -1 : c); }

// The turn about y comes first and brings n into the y-z plane; the turn about x then brings it
// onto z. For n = (1, 0, 0), ry is -pi/2, zr becomes 1 and rx is 0.
void wincxxgl_rotate_rx_ry(double& rx, double& ry, wGlVector3 const& n, double eps) {
  double l = std::sqrt(n.x * n.x + n.z * n.z);
  if (l <= eps)
    ry = 0;
  else
    ry = n.x >= 0 ? -acos_clamped(n.z / l) : acos_clamped(n.z / l);
  double zr = -std::sin(ry) * n.x + std::cos(ry) * n.z;
  double yr = n.y;
  double lr = std::sqrt(yr * yr + zr * zr);
  // A vector no longer than eps ends here with both angles 0, and nothing is divided by its
  // length.
  if (lr <= eps)
    rx = 0;
  else
    rx = yr < 0 ? -acos_clamped(zr / lr) : acos_clamped(zr / lr);
}
