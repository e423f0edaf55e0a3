// A frame of up to three plot axes along the edges of a box from `Bmin` to
// `Bmax`: one axis for each direction in which the box has an extent, each
// bound to a row of the settings' `axis` list, which the frame fills with the
// box range and per-direction defaults on every read.
#pragma once

#include "skorvat2/glplot_axis.h"

class DrawFrame2 {
public:
  explicit DrawFrame2(LuaObjRef const& settings);
  DrawFrame2(DrawFrame2 const&) = delete;
  DrawFrame2& operator=(DrawFrame2 const&) = delete;

  void init0();
  void connectobj();
  void readobj();
  void on_draw_gl_object();

  LuaObjRef settings;
  Ptr<DrawGlAxis> axes[3];
  int dim;
  wGlVector3 Bmin;
  wGlVector3 Bmax;
  bool valid;
  bool invalid_reported;  // the malformed corner was reported already
  Slot<DrawFrame2> readobj_slot;
  Slot<DrawFrame2> gl_draw_slot;

private:
  int named_rows();
  void write_rows(bool hide_tics, bool hide_labels);
};
