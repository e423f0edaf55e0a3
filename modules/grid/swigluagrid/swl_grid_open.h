// Opens the grid module's Lua side in an interpreter. Pass it to
// luacxx_open_static, which runs it once per process.
#pragma once

#include <string>

#include "lua.hpp"

// Returns 1; a failed step stops the program naming the step.
int swl_grid_open(lua_State* L);

// The binding type under which a Ptr<Grid> travels in Lua, for pushing a
// grid with _swigext_pushuserdata ("Ptr<Grid>*", which matches the
// generator's "Ptr< Grid > *" with blanks ignored).
std::string grid_ptr_type();
