// The opener of the model's binding module "vixmoor2".
#ifndef SWIGLUAVIXMOOR2_SWIGEXT_VIXMOOR2_H
#define SWIGLUAVIXMOOR2_SWIGEXT_VIXMOOR2_H

#include "lua.hpp"

// Registers the module (a global table "vixmoor2") in L and leaves the stack
// as it was; returns 1. The model's pointer travels as "Ptr< vixmoor2 > *".
extern "C" int luaopen_swigext_vixmoor2(lua_State* L);

#endif
