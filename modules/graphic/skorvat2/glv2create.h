// Creating registered viewers: the framework's one-time set-up, the viewer
// creation functions, titles, the script area and the release of the view
// state.
#pragma once

#include "skorvat2/glv2viewer.h"

void initialize();
Ptr<GLViewer2> glv2Create(const char* title, bool offline = false, bool visible = true,
                          const char* id = nullptr);
Ptr<GLViewer2> glv2Create(int x, int y, const char* title, bool offline = false,
                          bool visible = true, const char* id = nullptr);
Ptr<GLViewer2> glv2Create(int x, int y, int w, int h, const char* title, bool offline = false,
                          bool visible = true, const char* id = nullptr);
void glv2SetTitle(Ptr<GLViewer2> viewer, const char* title);
LuaObjRef glv2UserArea(const char* name);
void view2Finish();
// The generated identifier of the next viewer: "viewer_<n>" with the
// smallest n that no registered viewer holds.
std::string glv2NextViewerId();
