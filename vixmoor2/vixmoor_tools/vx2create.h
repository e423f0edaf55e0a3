// A mesh model usable from Lua without a viewer: the opener of the whole
// toolbox family's binding modules, and a model loaded from a file with
// its own fully equipped interpreter.
#ifndef VIXMOOR_TOOLS_VX2CREATE_H
#define VIXMOOR_TOOLS_VX2CREATE_H

#include <string>

#include "lua.hpp"
#include "stdcxx/ptr.h"

class vixmoor2;

// Opens mbase, mgrid, mldf, mgridio and mgraphic into L, each once per
// process; returns 1. A module that cannot be opened (in particular one
// already open in another state) ends the program naming the call.
int vandok2_open(lua_State* L);

// Entries in package.preload through which require("mldf") and
// require("mgridio") open those modules in L (once per process, as
// vandok2_open does) and return their tables. The start-up opens neither.
void vx2_preload_modules(lua_State* L);

// A new model with the file loaded, its interpreter holding the toolbox
// modules and the model's binding, the model as the global `p`. A file
// that cannot be loaded leaves the model empty (the loader says why). A
// name of 1024 characters or more is refused with a message and an empty
// pointer: it is never cut.
Ptr<vixmoor2> vxCreate(std::string name);

#endif
