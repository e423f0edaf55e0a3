// The lighting of a viewer: two positional spotlights left and right of the
// plane x = 0 aimed at the origin, with a left/right balance, switchable
// diffuse and specular terms, a narrow or uniform cone, the rays drawn on
// request and placement by mouse. Settings: the viewer's `light` table.
#pragma once

#include "luacxx/luacxx.h"

class wGlLight {
public:
  explicit wGlLight(LuaObj const& table);
  wGlLight(wGlLight const&) = delete;
  wGlLight& operator=(wGlLight const&) = delete;

  void readobj();
  void connectobj();
  void update_lights_pos_dir();
  void on_light(double dx, double dy);
  void on_gl_light();
  void on_gl_spotlight();

  bool diffusive;
  bool specular;
  bool uniform;
  double light_z;
  double distance;
  double intensity;
  double color[3];
  LuaObjRef settings;
  float pos0[4];
  float dir0[4];
  float pos1[4];
  float dir1[4];
  Slot<wGlLight> sl_readobj;
  Slot2<wGlLight, double, double> sl_light;
  Slot<wGlLight> sl_gl_light;
  Slot<wGlLight> sl_gl_spotlight;
};
