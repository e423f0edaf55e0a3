// How a bound command's fatal report reaches the script that called it: the
// command runs inside an ErrorRaiseScope, and the ErrorFatal (or a C++
// exception) that leaves it becomes a Lua error of the caller with the same
// text, which a protected call catches. The generated wrappers do this in
// their %exception code, which opens with SWIGEXT_RAISE_TRY and ends with
// SWIGEXT_RAISE_CATCH("$symname"); hand-written commands bound with %native
// go through swigext_raise_scoped.
#pragma once

#include <exception>

#include "lua.hpp"
#include "stdcxx/error.h"

// Around a wrapper's $action: the wrapper's own failure path (SWIG_fail)
// raises the text, after the scope has closed. A C++ exception names the
// command, whose report would otherwise be the library's bare text.
#define SWIGEXT_RAISE_TRY \
  try {                   \
    ErrorRaiseScope swigext_raise_scope;
#define SWIGEXT_RAISE_CATCH(command)                 \
  }                                                  \
  catch (ErrorFatal const& e) {                      \
    lua_pushstring(L, e.text.c_str());               \
    SWIG_fail;                                       \
  }                                                  \
  catch (std::exception const& e) {                  \
    lua_pushfstring(L, "%s: %s", command, e.what()); \
    SWIG_fail;                                       \
  }

// Calls command(L) inside an error scope and gives back its results; a fatal
// report or a C++ exception ending it raises a Lua error in L with its text.
// A Lua error of the command passes through unchanged.
int swigext_raise_scoped(lua_State* L, lua_CFunction command);
