// The script's GL window: its state file, the viewer it builds on that
// state, and the Lua drawing function hooked into the GL window.
#include "skorvat2/gldraw2.h"

#include "skorvat2/glv2append.h"
#include "skorvat2/toolboxinsertpost.h"
#include "luacxx/luacxxu.h"
#include "wincxx/wincxxdbg.h"

#include <FL/Fl.H>

#include <stdexcept>

namespace {

const char* checked_name(const char* name, const char* what) {
  if (!name)
    throw std::invalid_argument(std::string(what) + ": a name is needed");
  return name;
}

}  // namespace

GLDraw2::GLDraw2(const char* name)
    : ini(new LuaStatePersistent((std::string(checked_name(name, "GLDraw2")) + ".ini").c_str())),
      opened(false),
      L(nullptr),
      slot(this, &GLDraw2::draw) {}

GLDraw2::~GLDraw2() {
  viewer = Ptr<GLViewer2>();
  delete ini;
}

void GLDraw2::open() {
  wDbgPrintf("glviewer2", "GLDraw2::open()\n");
  // A colour-index visual is a request X servers of today may not grant;
  // the GL window picks its own visual, so a refusal changes nothing.
  Fl::visual(FL_INDEX | FL_DOUBLE);
  L = luacxx_lua_state(false);
  LuaState& state = *ini->pstate();
  // The old viewer writes its geometry before the new one reads it, and
  // draws no more should anything else keep it.
  slot.disconnect();
  viewer = Ptr<GLViewer2>();
  if (state["viewer"].is_nil())
    state["viewer"] = Ptr<LuaType>(new LuaTable);
  viewer = new GLViewer2(state["viewer"], 10, 10, false);
  glv2AppendOpenGLNavi(LuaObjRef(state["viewer"]), viewer);
  ToolBoxInsertPost::insert_below(viewer);
  viewer->init(true);
  viewer->w_gl->sig_gl_signal.connect(slot);
  viewer->show();
  opened = true;
}

void GLDraw2::draw() {
  if (!L || func.empty())
    return;
  LuaState state(L);
  LuaObj f = state[func];
  if (f.is_function())
    f(LuaList(), 0);
}

void GLDraw2::run() {
  open();
  Fl::run();
}

void GLDraw2::run(const char* name) {
  func = checked_name(name, "GLDraw2::run");
  run();
}
