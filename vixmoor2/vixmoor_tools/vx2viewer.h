// The program's one viewer: built around the mesh model by `create_vixmoor`
// (from main's viewer road or from a script) and handed files by `open_file`.
#ifndef VIXMOOR_TOOLS_VX2VIEWER_H
#define VIXMOOR_TOOLS_VX2VIEWER_H

#include <string>

#include "stdcxx/ptr.h"

struct lua_State;
class vixmoor2;
class GLViewer2;

// Builds the viewer with the program's toolboxes and shows it; an empty name
// leaves the model undrawn under the plain title.
void create_vixmoor(Ptr<vixmoor2> p, std::string inputfilename, bool interact_toolbox);

// The Lua globals `create_vixmoor(name)` and `open_file(name)`, registered by
// the model's Lua opener.
int lua_create_vixmoor(lua_State* L);
int lua_open_file(lua_State* L);

// The viewer create_vixmoor built; empty until then.
Ptr<GLViewer2> vx2_viewer();

#endif
