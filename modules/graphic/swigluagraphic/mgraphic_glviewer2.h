// Handing a viewer to a script: pushed as a PtrGLViewer2 that shares the
// viewer's count.
#pragma once

#include "skorvat2/glv2viewer.h"

#include <lua.hpp>

void mgraphic_push_viewer(lua_State* L, Ptr<GLViewer2> const& v);
