// How a bound command's fatal report reaches the script that called it: the
// command runs inside an ErrorRaiseScope, and the ErrorFatal (or a C++
// exception) that leaves it becomes a Lua error of the caller with the same
// text, which a protected call catches. The generated wrappers do this in
// their %exception code (swigext_raise.i); hand-written commands bound with
// %native go through swigext_raise_scoped.
#pragma once

#include "lua.hpp"

// Calls command(L) inside an error scope and gives back its results; a fatal
// report or a C++ exception ending it raises a Lua error in L with its text.
// A Lua error of the command passes through unchanged.
int swigext_raise_scoped(lua_State* L, lua_CFunction command);
