// Opens the graphic module's Lua side in an interpreter: the binding
// modules and their wrapper scripts. Pass it to luacxx_open_static, which
// runs it once per process.
#pragma once

#include "lua.hpp"

int swl_graphic_open(lua_State* L);
