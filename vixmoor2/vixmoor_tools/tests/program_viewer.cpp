// The program viewer tests' child set-up and read-back helpers.
#include "vixmoor_tools/tests/program_viewer.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <FL/x.H>

#include <cstdlib>

#include "vxtest/sanitizer.h"
#ifdef VX_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

#include <filesystem>

#include "lua.hpp"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "swigluavixmoor2/swigext_vixmoor2.h"
#include "vxtest/paths.h"

void copy_inputs(std::string const& work) {
  namespace fs = std::filesystem;
  for (const char* name : {"cube.poly", "tet.node", "tet.ele", "tet.face"})
    fs::copy_file(vxtest::path("VX2SAMPLES") + "/" + name, work + "/" + name,
                  fs::copy_options::overwrite_existing);
  fs::copy_file(vxtest::path("VX2FIXTURES") + "/collinear.poly", work + "/collinear.poly",
                fs::copy_options::overwrite_existing);
}

namespace {

// Under the sanitizers every child's leak check at exit names the frames of
// the allocations it finds (to match the suppressions) and for that starts
// a symbolizer of its own, which reads this large binary's symbols afresh:
// a good part of each child's time. Started here once, before the first
// fork, the one symbolizer serves every child in turn (the parent waits
// while a child runs) and keeps what it has read.
void start_symbolizer_once() {
#ifdef VX_ADDRESS_SANITIZER
  static bool started = [] {
    char text[256];
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&copy_inputs), "%f", text, sizeof text);
    return true;
  }();
  (void)started;
#endif
}

}  // namespace

vxtest::ChildResult program_child(View2Dirs const& dirs, const char* file,
                                  std::function<void(std::string&)> body,
                                  std::vector<std::string> const& script,
                                  std::function<void()> const& before) {
  start_symbolizer_once();
  copy_inputs(dirs.work);
  return view2_child(dirs, [&](std::string& report) {
    View2Answerer answers(script);
    if (before)
      before();
    Ptr<vixmoor2> p(new vixmoor2);
    p->quiet = 1;
    // The start-up gives the model's interpreter its standard libraries.
    p->lstate.luaopen();
    lua_State* L = p->lstate.L();
    lua_register(L, "create_vixmoor", lua_create_vixmoor);
    lua_register(L, "open_file", lua_open_file);
    // The model as scripts see it, under the binding's own type name.
    luaopen_swigext_vixmoor2(L);
    p->lstate["p"] = Ptr<LuaType>(new LuaSwig<vixmoor2>(p, "vixmoor2"));
    if (file) {
      create_vixmoor(p, file, false);
      if (pv_viewer()->main_window)
        pv_viewer()->main_window->wait_for_expose();
      pv_settle();
    }
    body(report);
    for (auto const& a : answers.asked)
      report += "asked=" + a + "\n";
    for (auto const& u : answers.unexpected)
      report += "unexpected question=" + u + "\n";
  });
}

Ptr<GLViewer2> pv_viewer() { return vx2_viewer(); }

gToolBoxVixmoor& pv_toolbox() { return *wGetToolBox<gToolBoxVixmoor>(pv_viewer()->toolboxes); }

gToolBoxFileVixmoor& pv_filebox() {
  return *wGetToolBox<gToolBoxFileVixmoor>(pv_viewer()->toolboxes);
}

vixmoor2& pv_model() { return *pv_toolbox().model; }

Fl_Menu_Item* pv_entry(const char* path) { return pv_viewer()->menu->ppos(path); }

bool pv_active(const char* path) {
  Fl_Menu_Item* e = pv_entry(path);
  return e && !(e->flags & FL_MENU_INACTIVE);
}

bool pv_checked(const char* path) {
  Fl_Menu_Item* e = pv_entry(path);
  return e && (e->flags & FL_MENU_VALUE);
}

std::string pv_setting(const char* path) {
  LuaObj o = glv2Key(pv_viewer()->po, path);
  std::string t = o.type();
  if (t == "boolean") {
    bool b = false;
    LuaObjGet(b, o);
    return b ? "true" : "false";
  }
  if (t == "string" || t == "number") {
    std::string s;
    LuaObjGet(s, o);
    return s;
  }
  return t;
}

std::string pv_lua(const char* code) {
  // The model's interpreter is the process-wide one.
  lua_State* L = luacxx_lua_state(true);
  int top = lua_gettop(L);
  std::string err;
  if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    const char* e = lua_tostring(L, -1);
    err = e ? e : "error";
  }
  lua_settop(L, top);
  return err;
}

void pv_shortcut(int key, int state) {
  static char text[2];
  text[0] = char(key);
  Fl::e_keysym = key;
  Fl::e_text = text;
  Fl::e_length = 1;
  Fl::e_state = state;
  Fl::handle(FL_SHORTCUT, pv_viewer()->main_window.get());
  pv_settle();
}

void pv_settle() {
  Fl::flush();
  for (int i = 0; i < 3; ++i)
    Fl::check();
}

std::vector<unsigned char> pv_frame(int& w, int& h) {
  wGlWindow& g = *pv_viewer()->w_gl;
  g.sl_invalidate_redraw();
  Fl::flush();
  Fl_Gl_Window* win = g.widget;
  w = win->w();
  h = win->h();
  std::vector<unsigned char> rgb(size_t(w) * h * 3);
  win->make_current();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

void pv_click(Fl_Widget* w, int dx, int dy) {
  Fl_Window* win = w->as_window() ? w->as_window() : w->window();
  int x = win->x_root() + (w->as_window() ? 0 : w->x()) + dx;
  int y = win->y_root() + (w->as_window() ? 0 : w->y()) + dy;
  Fl::flush();
  XSync(fl_display, False);
  // A synchronous move waits for the pointer to arrive, which it never does
  // when it is there already: it is moved off first (which also keeps two
  // clicks at one place from reading as a double click).
  std::string cmd = "xdotool mousemove " + std::to_string(x + 40) + " " + std::to_string(y + 40) +
                    " mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
                    " mousedown 1 mouseup 1";
  if (std::system(cmd.c_str()) != 0)
    return;
  pv_drain();
}

void pv_drain() {
  // xdotool has ended, so the server has taken its events; the server
  // handles input before our next request, so after a round trip they are
  // in our queue. What handling them asks of the server (maps, redraws,
  // resizes) answers with events of its own: the queue counts as drained
  // once two round trips in a row bring nothing.
  for (int quiet = 0, i = 0; quiet < 2 && i < 200; ++i) {
    Fl::flush();
    XSync(fl_display, False);
    if (XPending(fl_display) == 0 && !Fl::ready()) {
      ++quiet;
      Fl::check();
      continue;
    }
    quiet = 0;
    Fl::check();
  }
}
