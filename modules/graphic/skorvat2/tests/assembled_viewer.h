// A viewer put together by the assembly functions on a settings table of
// the test's interpreter: navigation set and view-base toolbox, then built,
// shown and exposed.
#pragma once

#include "skorvat2/glv2append.h"
#include "skorvat2/tests/shown_viewer.h"
#include "skorvat2/toolboxinsertpost.h"

inline Ptr<GLViewer2> assembled_viewer(LuaState& L, const char* name) {
  Ptr<GLViewer2> v(new GLViewer2(L[name], false));
  LuaObjRef table(L[name]);
  glv2AppendOpenGLNavi(table, v);
  glv2AppendViewbase(table, v);
  ToolBoxInsertPost::insert_below(v);
  v->init(true);
  v->show();
  if (wWindow* top = v->main_window ? v->main_window.get() : v->gl_frame_window.get())
    top->wait_for_expose();
  v->w_gl->widget->wait_for_expose();
  ShownViewer::settle();
  return v;
}
