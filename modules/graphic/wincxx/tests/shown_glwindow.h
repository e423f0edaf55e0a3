// A GL window shown under the test's X server: a settings table made by a
// Lua chunk, the window on "s" filling a top-level window, frames on demand
// and pixels read back from GL.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <array>
#include <memory>

#include "wincxx/tests/gl_pixel.h"
#include "wincxx/wglwindow.h"

struct ShownGlWindow {
  LuaState L;
  std::unique_ptr<Fl_Window> top;
  wGlWindow* w = nullptr;
  explicit ShownGlWindow(const char* init = "s = {}", int width = 400, int height = 300) {
    L.luaopen();
    L.Do(init);
    top.reset(new Fl_Window(width, height));
    w = new wGlWindow(L["s"], 0, 0, width, height);
    top->end();
    top->show();
    // A window draws only after the server exposed it.
    top->wait_for_expose();
    w->widget->wait_for_expose();
    settle();
  }
  virtual ~ShownGlWindow() {
    delete w;
    top.reset();
    settle();
  }
  ShownGlWindow(ShownGlWindow const&) = delete;
  ShownGlWindow& operator=(ShownGlWindow const&) = delete;
  void settle() {
    Fl::flush();
    for (int i = 0; i < 3; ++i) Fl::check();
  }
  void frame() {
    w->widget->redraw();
    Fl::flush();
  }
  // The pixel at (x, y) of the back buffer, counted from the bottom left.
  std::array<int, 3> pixel(int x, int y) { return gl_back_pixel(w->widget, x, y); }
};
