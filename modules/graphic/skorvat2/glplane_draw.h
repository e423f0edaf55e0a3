// The drawn cutting plane: the section of the plane with the scene's box as
// one translucent grey polygon, enlarged a tenth about its centre, drawn
// after the scene from the plane's `data` table (`Pn`, `sn`, `Bmin`, `Bmax`).
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"

class DrawPlane {
public:
  explicit DrawPlane(LuaObj const& table);
  DrawPlane(DrawPlane const&) = delete;
  DrawPlane& operator=(DrawPlane const&) = delete;

  void readobj();
  void connectobj();
  void on_draw_gl_object();
  // The section as drawn: the points in polygon order; false when nothing
  // is drawn (no valid data, or a normal without a direction).
  bool section(double (*points)[3], int& k) const;

  LuaObjRef settings;
  wGlVector3 normal;
  wGlVector3 bmin;
  wGlVector3 bmax;
  double offset;
  bool valid;
  // The invalid data was reported; set again only once the data were valid,
  // so that a redraw does not report the same fault at every frame.
  bool reported;
  Slot<DrawPlane> sl_readobj;
  Slot<DrawPlane> sl_draw_gl_object;
};
