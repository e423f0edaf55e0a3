// Helpers shared by the sources of the object layer; not part of its API.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "lua.hpp"
#include "stdcxx/vxassert.h"

// Checks that hold whatever the build type: a broken invariant of the stack
// bookkeeping would otherwise corrupt the interpreter silently.
#define LX_ASSERT(expr) VX_ASSERT(expr, __func__)

// Reports a fatal "luacxx" error; when the report returns (the module is on the
// ignore list) the message is taken off the stack again, so that the caller's
// stack stays balanced.
void lx_fail(lua_State* L, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Reports the error value on top of the stack and pops it.
void lx_fail_top(lua_State* L);

// lua_gettable / lua_settable run in protected mode: an error raised by a
// metamethod becomes a "luacxx" report instead of unwinding through the
// caller's frames. lx_gettable pops the key and pushes the value (nil after an
// error); lx_settable pops the key and the value.
void lx_gettable(lua_State* L, int t);
void lx_settable(lua_State* L, int t);

// Pushes a copy of the value at `pos` of `from` onto `to` (copied across
// independent interpreters as luacxx_xmove does).
void lx_push_copy(lua_State* from, int pos, lua_State* to);

// The int of a key slot that holds a whole int, as a number or as a numeric
// string (its canonical key text is "#%i"); false for every other key, which
// goes by its text.
bool lx_integer_key(lua_State* L, int pos, int& index);
