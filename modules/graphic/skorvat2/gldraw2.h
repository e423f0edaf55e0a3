// A viewer window opened and drawn by a Lua script: the window keeps its
// settings in "<name>.ini" in the working directory, and calls a global Lua
// function in its main drawing stage, that is each time the GL window
// rebuilds its display list.
#pragma once

#include "skorvat2/glv2viewer.h"
#include "luacxx/luacxxp.h"
#include "stdcxx/sig.h"

#include <string>

class GLDraw2 {
public:
  // The state file is named here and read when the window opens. A null
  // name is refused with std::invalid_argument.
  explicit GLDraw2(const char* name = "gldraw2");
  // The viewer goes first, so that it writes its geometry into the state
  // before the state is saved.
  virtual ~GLDraw2();
  GLDraw2(GLDraw2 const&) = delete;
  GLDraw2& operator=(GLDraw2 const&) = delete;

  // Makes a viewer with the navigation toolboxes on the state's "viewer"
  // table, builds and shows it; a viewer of an earlier open goes.
  void open();
  // Calls the global function named by run(name) with no arguments; a name
  // that holds no function draws nothing.
  virtual void draw();
  // open(), then the event loop until the last window closes.
  void run();
  // As run(), drawing with the global function `name`; a null name is
  // refused with std::invalid_argument.
  void run(const char* name);

  LuaStatePersistent* ini;  // owned
  bool opened;
  std::string func;
  lua_State* L;
  Slot<GLDraw2> slot;
  Ptr<GLViewer2> viewer;
};

using PtrGLDraw2 = Ptr<GLDraw2>;
