// A viewer on a fresh settings table with the stub toolboxes of the tests
// (70 x 150 and 70 x 30 with widgets, then a menu-only one, each inserted
// below the one before), made, shown and drawn under the test's X server.
#pragma once

#include "skorvat2/tests/stub_toolboxes.h"
#include "vxtest/tempdir.h"
#include "wincxx/tests/gl_pixel.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <FL/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

// A widget's place and size as "x,y wxh".
inline std::string widget_box(Fl_Widget const* w) {
  char b[64];
  std::snprintf(b, sizeof b, "%d,%d %dx%d", w->x(), w->y(), w->w(), w->h());
  return b;
}

struct ShownViewer {
  LuaState L;
  Ptr<GLViewer2> v;
  StubWidgets* tall = new StubWidgets(70, 150);
  StubWidgets* flat = new StubWidgets(70, 30);
  StubMenu* menu_only = new StubMenu;

  explicit ShownViewer(const char* settings = "v = {}", bool system_bar = false) {
    L.luaopen();
    L.Do(settings);
    v = new GLViewer2(L["v"], system_bar);
    v->toolboxes.insert_below(Ptr<gToolBox>(tall), "", "tall_pos", -1);
    v->toolboxes.insert_below(Ptr<gToolBox>(flat), "", "flat_pos", -1);
    v->toolboxes.insert_below(Ptr<gToolBox>(menu_only), "", "menu_pos", -1);
  }
  ~ShownViewer() {
    v = Ptr<GLViewer2>();
    ToolBoxInsertPost::This.clear();
    settle();
  }
  ShownViewer(ShownViewer const&) = delete;
  ShownViewer& operator=(ShownViewer const&) = delete;

  void init_and_show() {
    ToolBoxInsertPost::insert_below(v);
    v->init(true);
    v->show();
    exposed();
  }
  // Waits until the server showed the top window and the GL widget.
  void exposed() {
    wWindow* top = v->main_window ? v->main_window.get() : v->gl_frame_window.get();
    if (top)
      top->wait_for_expose();
    if (v->w_gl)
      v->w_gl->widget->wait_for_expose();
    settle();
  }
  static void settle() {
    Fl::flush();
    for (int i = 0; i < 3; ++i) Fl::check();
  }
  // One frame; `invalidate` rebuilds the display list.
  void frame(bool invalidate) {
    if (invalidate)
      v->w_gl->sl_invalidate_redraw();
    else
      v->gl_redraw();
    Fl::flush();
  }
  // The pixel in the middle of the GL widget after a frame.
  std::array<int, 3> centre() {
    frame(false);
    Fl_Gl_Window* w = v->w_gl->widget;
    return gl_back_pixel(w, w->w() / 2, w->h() / 2);
  }
  bool lua_bool(const char* path) {
    bool b = false;
    return LuaObjGet(b, L[path]) && b;
  }
  bool lua_is_bool(const char* path) { return L[path].type() == "boolean"; }
};

// Every window the tests open keeps its preferences in a scratch directory.
class ScratchConfigHome : public testing::Environment {
public:
  void SetUp() override { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  vxtest::TempDir dir{"skorvat2_config"};
};
