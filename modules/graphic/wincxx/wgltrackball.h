// The virtual trackball: points of a rectangle lifted onto a ball, and the
// rotation from a start point to the current point.
#pragma once

#include "wincxx/wglmath.h"

class wGlTrackball {
public:
  wGlTrackball();
  // Must be called before the first motion.
  void init_wh(double w, double h);
  void ptov(double x, double y, wGlVector3& v) const;
  void start_move(double x, double y);
  // The rotation from the start point (which stays) to (x, y).
  void mouse_move(double x, double y);

  double center_x, center_y;
  double radius;
  wGlVector3 start;
  double angle;  // degrees
  wGlVector3 axis;
  wGlMatrix4 rotation;
};
