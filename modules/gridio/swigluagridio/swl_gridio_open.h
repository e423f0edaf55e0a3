// The opener of the gridio binding module mgridio and its wrapper scripts.
#pragma once

#include "lua.hpp"

// Returns 1; a failed step stops the program naming the opener and step.
int swl_gridio_open(lua_State* L);

// Registers the generated module alone (its table stays a global only);
// nonzero on success.
extern "C" int luaopen_swigext_mgridio(lua_State* L);
