// Lifting onto the trackball and the rotation between two lifted points.
#include "wincxx/wgltrackball.h"

#include <cmath>

wGlTrackball::wGlTrackball() : center_x(0), center_y(0), radius(0), angle(0) {
  rotation.diag(1);
}

void wGlTrackball::init_wh(double w, double h) {
  center_x = w / 2;
  center_y = h / 2;
  radius = h < w ? h / 2 : w / 2;
  rotation.diag(1);
}

// Points outside the ball stay in the plane z = 0; v is not normalised.
void wGlTrackball::ptov(double x, double y, wGlVector3& v) const {
  v.x = x - center_x;
  v.y = y - center_y;
  double d2 = v.x * v.x + v.y * v.y;
  v.z = d2 <= radius * radius ? std::sqrt(radius * radius - d2) : 0;
}

void wGlTrackball::start_move(double x, double y) { ptov(x, y, start); }

void wGlTrackball::mouse_move(double x, double y) {
  wGlVector3 p;
  ptov(x, y, p);
  if (std::fabs(p.x - start.x) < 1e-5 && std::fabs(p.y - start.y) < 1e-5)
    return;
  wGlVector3 a = wGlCross(start, p);
  double m = a.norm();
  // Distinct but parallel points (both outside the ball on one ray) give no
  // axis: the previous rotation stays.
  if (m == 0)
    return;
  double len = start.norm() * p.norm();
  double cs = wGlDot(start, p) / len;
  double sn = m / len;
  axis = a * (1 / m);
  rotation.rot(cs, sn, axis);
  angle = std::atan2(sn, cs) * 57.29577951308232;
}
