// The opener of the ldf binding module mldf and its wrapper scripts.
#pragma once

#include "lua.hpp"

// Returns 1; a failed step stops the program naming the step.
int swl_ldf_open(lua_State* L);
