// A snapshot of GL's transformation state taken inside a drawing pass, with
// conversions of points between object, eye, device and window coordinates
// (pixel y counts upward from the bottom of the viewport, as in GL).
#pragma once

#include "wincxx/wglmath.h"

class wGlTransform {
public:
  wGlTransform() : gl_matrix_update_called(false), viewport{0, 0, 0, 0}, depth_range{0, 1} {}

  // Reads GL's matrices, viewport and depth range; needs a current context.
  void gl_matrix_update();
  // Sets the snapshot from given values (what gl_matrix_update reads).
  void set(wGlMatrix4 const& mv, wGlMatrix4 const& pr, double const vp[4], double dn, double df);
  void gl_user_reset();
  void gl_user_mult(wGlMatrix4 const& U);

  void transform_obj2eye(wGlVector3 const& p, wGlVector4& e) const;
  void transform_eye2obj(wGlVector4 const& e, wGlVector3& p) const;
  double transform_obj2dev(wGlVector3 const& p, wGlVector3& d) const;
  void transform_dev2obj(wGlVector3 const& d, wGlVector3& p, double w) const;
  void transform_obj2win(wGlVector3 const& p, wGlVector3& q) const;
  void transform_win2obj(wGlVector3 const& q, wGlVector3& p) const;

  bool gl_matrix_update_called;
  wGlMatrix4 modelview;
  wGlMatrix4 projection;
  wGlMatrix4 combined;
  double viewport[4];
  double depth_range[2];

private:
  void require_update() const;
};

// The angles (radians) with which rotx(rx) * roty(ry) turns n onto the
// positive z axis; an angle whose projected length is at most eps is 0.
void wincxxgl_rotate_rx_ry(double& rx, double& ry, wGlVector3 const& n, double eps);
