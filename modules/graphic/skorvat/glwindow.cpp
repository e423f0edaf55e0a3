// The interface of the first-generation GL window: its text table, the
// feedback marker of a text and the Lua override of drawobject.
#include "skorvat/glwindow.h"

#include <FL/gl.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "ldf/ldfmain.h"
#include "luacxx/swigext_lua.h"

glWindow::glWindow()
    : width(0), height(0), ppm_record(0), ppm_frames(0), ppm_swaps(0), ppm_file(nullptr),
      ppm_step(1), eps_mode(0), eps_pages(0), eps_swaps(0), eps_file(nullptr), eps_step(1),
      fb_active(0), fb_nstrings(0), fb_strings(), fb_string_size(), fb_buffer(nullptr),
      fb_capacity(1048576), fb_size(0) {}

glWindow::~glWindow() {
  reset_texts();
  std::free(fb_buffer);
}

void glWindow::window_size(int* w, int* h) const {
  *w = width;
  *h = height;
}

void glWindow::reset_texts() {
  for (int k = 0; k < fb_nstrings; ++k) {
    std::free(fb_strings[k]);
    fb_strings[k] = nullptr;
  }
  fb_nstrings = 0;
}

// The override sees the window as a non-owning pointer first, then copies
// of every value the caller has on the stack, so that the caller's stack
// stays as it was whether an override ran or not.
void glWindow::drawobject() {
  lua_State* L = ldf_lua_state();
  if (!L)
    return;
  int top = lua_gettop(L);
  _swigext_pushuserdata(L, new Ptr<glWindow>(this, PtrUncounted), PtrOfT("glWindow").c_str(), 1);
  for (int k = 1; k <= top; ++k) lua_pushvalue(L, k);
  swigext_callvirtual(L, "mgraphic", "glWindow", "drawobject", 0, top + 1);
  lua_settop(L, top);
}

namespace {
std::map<void const*, glWindow*>& alive() {
  static std::map<void const*, glWindow*> windows;
  return windows;
}
}  // namespace

void glwToolkitAlive(void const* toolkit, glWindow* w) { alive()[toolkit] = w; }
void glwToolkitGone(void const* toolkit) { alive().erase(toolkit); }

glWindow* glwOfToolkit(void const* toolkit) {
  auto const it = alive().find(toolkit);
  return it == alive().end() ? nullptr : it->second;
}

int glwPrintFB(glWindow* w, char* text) {
  if (!w || !w->fb_active)
    return 0;
  if (w->fb_nstrings >= glWindow::max_texts)
    return 1;
  static const GLint zero = 0;
  glDrawPixels(1, 1, GL_COLOR_INDEX, GL_INT, &zero);
  glPassThrough(GLfloat(w->fb_nstrings));
  w->fb_strings[w->fb_nstrings] = strdup(text);
  w->fb_string_size[w->fb_nstrings] = 14;
  ++w->fb_nstrings;
  return 1;
}
