// Opens the grid module's Lua side in an interpreter. Pass it to
// luacxx_open_static, which runs it once per process.
#pragma once

#include "lua.hpp"

// Returns 1; a failed step stops the program naming the step.
int swl_grid_open(lua_State* L);
