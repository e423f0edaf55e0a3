// A second-generation viewer showing plotting-layer objects: their drawing
// slots on the GL window's post-draw stage, frames on demand, pixels found
// through the matrices the objects kept, and the EPS picture of a frame.
#pragma once

#include "skorvat2/tests/gl_probe.h"
#include "skorvat2/tests/shown_viewer.h"
#include "vxtest/tempdir.h"
#include "wincxx/wgldump.h"

#include <FL/Fl.H>

#include <array>
#include <string>

struct PlotViewer : ShownViewer {
  // `objects` is Lua run after the viewer table "v" (white, no title) exists.
  explicit PlotViewer(std::string const& objects, int size = 700)
      : ShownViewer(("v = { win_gl_status = { clear_color = {1,1,1}, gl_hide_title = true }, win_main_pos = {x = 0,"
                     " y = 0, w = " + std::to_string(size) + ", h = " + std::to_string(size) + "} } " + objects)
                        .c_str()) {}
  void show_and_connect(SigSlotBase const& slot) {
    init_and_show();
    v->w_gl->sig_gl_post_draw.connect(slot);
    frame(false);
  }
  Fl_Gl_Window* widget() { return v->w_gl->widget; }
  std::array<int, 3> at(wGlTransform const& t, wGlVector3 const& p) { return pixel_under(widget(), t, p); }
  bool near(wGlTransform const& t, wGlVector3 const& p, std::array<int, 3> const& c) {
    return pixel_near(widget(), t, p, c);
  }
  wGlVector3 win(wGlTransform const& t, wGlVector3 const& p) {
    wGlVector3 q;
    t.transform_obj2win(p, q);
    return q;
  }
  // The EPS picture of one frame.
  std::string eps() {
    vxtest::TempDir dir("glplot_eps");
    L.Do("dump = {}");
    L["dump.fname"] = Ptr<LuaType>(new LuaString(dir.file("f.eps")));
    L["dump.dump_name"] = Ptr<LuaType>(new LuaString("EPS-Vector"));
    wGlDumpUI ui(v->w_gl, L["dump"]);
    ui.sl_single_dump();
    Fl::flush();
    return vxtest::read_file(dir.file("f.eps"));
  }
};

inline bool black(std::array<int, 3> const& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; }

inline bool close_to(std::array<int, 3> const& p, std::array<int, 3> const& q, int tol = 4) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - q[i]) > tol)
      return false;
  return true;
}
