// The opener of the base binding module mbase: the generated module, then
// the base wrapper scripts from the resource directory.
#pragma once

#include "lua.hpp"

// Returns 1; a failed step stops the program naming the step.
int swl_base_open(lua_State* L);
