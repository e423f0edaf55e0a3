// The view objects wired as a viewer wires them, on a bare shown GL window:
// the settings {plane = {data, gui}, frame, light} of "v", the plane's box
// keys made references to the frame's, the navigator's silent hook, the
// frame and the plane on the post-draw stage (in this order), and the
// light on the camera stage when asked. A last post-draw slot keeps the
// matrices of the frame, through which probes find their pixels.
#pragma once

#include "skorvat2/glframe_draw.h"
#include "skorvat2/gllight_draw.h"
#include "skorvat2/glplane_draw.h"
#include "skorvat2/glplane_gui.h"
#include "skorvat2/tests/gl_probe.h"

#include "wincxx/tests/shown_glwindow.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wgltransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

struct ViewObjects : ShownGlWindow {
  Ptr<wGlPlaneNavi> navi;
  Ptr<DrawPlane> plane;
  Ptr<DrawFrame> frame_obj;
  Ptr<wGlLight> light;
  wGlTransform seen;
  Slot<ViewObjects> sl_capture{this, &ViewObjects::capture};

  // `settings` is the Lua table of "v"; `window` extra keys of the GL
  // window's table (white clear colour and no title already).
  explicit ViewObjects(std::string const& settings, std::string const& window = "",
                       bool light_on = false)
      : ShownGlWindow(("s = { gl_hide_title = true, clear_color = {1,1,1}, " + window +
                       " } v = " + settings)
                          .c_str(),
                      400, 400) {
    for (const char* k : {"Bmin", "Bmax"}) {
      LuaObjRef target(L[std::string("v.frame.") + k]);
      L[std::string("v.plane.data.") + k] = Ptr<LuaType>(new LuaRef(target));
    }
    navi = new wGlPlaneNavi(L["v.plane"]);
    plane = new DrawPlane(L["v.plane.data"]);
    frame_obj = new DrawFrame(L["v.frame"]);
    light = new wGlLight(L["v.light"]);
    w->sig_gl_post_draw.connect(navi->sl_gl_post_silent);
    w->sig_gl_post_draw.connect(frame_obj->sl_draw_gl_object);
    w->sig_gl_post_draw.connect(plane->sl_draw_gl_object);
    w->sig_gl_post_draw.connect(sl_capture);
    if (light_on)
      w->sig_gl_camera.connect(light->sl_gl_light);
    frame();
  }
  ~ViewObjects() override {
    light = Ptr<wGlLight>();
    frame_obj = Ptr<DrawFrame>();
    plane = Ptr<DrawPlane>();
    navi = Ptr<wGlPlaneNavi>();
  }

  void capture() { seen.gl_matrix_update(); }

  // Whether the 3 x 3 pixels round a model point's pixel hold the colour.
  bool near_colour(wGlVector3 const& p, std::array<int, 3> const& colour) {
    return pixel_near(w->widget, seen, p, colour);
  }

  // The pixel under a model point in the last frame.
  std::array<int, 3> at(wGlVector3 const& p) { return pixel_under(w->widget, seen, p); }

  // Plane navigation on, as the viewer switches it: the window split into
  // two views, the second the plane view; the plane view's sizes written;
  // the silent hook off; a reset; the plane-view hooks on view 2, the clip
  // after the turn.
  wGlWindow* plane_view_on() {
    w->v_rect(1, 2);
    wGlWindow* v2 = w->vget(2);
    double zoom = v2->zoom_factor;
    set("v.plane.gui.rw", std::floor(0.8 * 0.5 * std::min(v2->vw(), v2->vh())) / zoom);
    set("v.plane.gui.rwx", v2->vw() / zoom);
    set("v.plane.gui.rwy", v2->vh() / zoom);
    set("v.plane.gui.scale_sense_glwin", zoom);
    w->sig_gl_post_draw.disconnect(navi->sl_gl_post_silent);
    navi->reset();
    v2->sig_gl_pre_draw.connect(navi->sl_gl_pre);
    v2->sig_gl_pre_draw.connect(navi->sl_gl_clip_plane);
    v2->sig_gl_post_draw.connect(navi->sl_gl_post);
    return v2;
  }

  void set(const char* path, wGlVector3 const& v) { L[path] = Ptr<LuaType>(new LuaGlVector3(v)); }
  void set(const char* path, double d) { L[path] = Ptr<LuaType>(new LuaNumber(d)); }
  void set(const char* path, bool b) { L[path] = Ptr<LuaType>(new LuaBool(b)); }
};

// The unit box with the plane z = 0.5, for the pixel tests.
const char* const unit_box_plane =
    "{ plane = { data = { P = {0.5,0.5,0.5}, Pn = {0,0,1}, sn = 0.5 }, gui = {} },"
    "  frame = { Bmin = {0,0,0}, Bmax = {1,1,1}, hide_tics = true, hide_labels = true },"
    "  light = {} }";
