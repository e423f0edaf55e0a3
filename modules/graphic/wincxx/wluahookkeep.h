// Keeps the watch's hook (wluawatch.h) on every thread of a watched
// interpreter whatever its scripts do with hooks: debug.sethook sets a
// script's hook beside the watch's, never in its place, and debug.gethook
// shows the script's own; a coroutine gets the watch's hook when it is made
// and again whenever it is resumed, and is the thread the helper thread
// pokes while it runs.
#pragma once

#include <lua.hpp>

namespace wLuaHookKeep {

// Puts the keeping forms of debug.sethook, debug.gethook, coroutine.create,
// coroutine.resume, coroutine.wrap and xpcall into L's interpreter, once.
// Code the hook calls (a script's hook, an xpcall's handler of an error the
// hook raised) runs in a thread of its own, which the watch reaches.
void install(lua_State* L);

// The hook a script set on thread `co` of L's interpreter with
// debug.sethook: its mask (LUA_MASK* bits, the count bit included when it
// asked for a count) and its count; false when it set none.
bool script_hook(lua_State* L, lua_State* co, int& mask, int& count);

// Raises the error on top of L from within the watch's hook.
int raise(lua_State* L);
// The watch's hook is called: no error of an earlier call is on its way.
void hook_begins();

// Calls the script's hook of L for the event of `ar`, as the debug library
// does; `ran` is the number of instructions since the last count event.
void call_script_hook(lua_State* L, lua_Debug* ar, int ran);

}  // namespace wLuaHookKeep
