// Owners kept alive by the binding values that reach into them: a table
// object pointing into a grid, or the object handed out by a pointer's
// __deref__, holds its owner for as long as Lua holds it.
#pragma once

#include "lua.hpp"
#include "stdcxx/ptr.h"

// The value at `child` (a full userdata) keeps the value at `owner` alive.
void swigext_keep_value(lua_State* L, int child, int owner);

// The value at `child` keeps a counted reference: `ref` (a heap copy of the
// owner's pointer) is deleted once Lua has collected the child.
void swigext_keep_ref(lua_State* L, int child, PtrBase* ref);
