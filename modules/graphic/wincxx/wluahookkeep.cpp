// The hooks of a watched interpreter's threads kept (see wluahookkeep.h).
#include "wincxx/wluahookkeep.h"

#include "wincxx/wluawatch.h"

#include <cstring>

namespace {

// Registry key: the table of scripts' hooks (thread -> {function, mask,
// count, instructions left}, weak in its threads).
char script_key;
// No script set a hook yet: the watch's hook needs no look at the table.
bool any_script_hook = false;

void push_thread(lua_State* L, lua_State* co) {
  lua_checkstack(co, 1);
  lua_pushthread(co);
  if (co != L)
    lua_xmove(co, L, 1);
}

void push_hooks(lua_State* L) {
  lua_pushlightuserdata(L, &script_key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1))
    return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, &script_key);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// The entry of thread co, or nil, pushed on L.
void push_entry(lua_State* L, lua_State* co) {
  lua_checkstack(L, 4);
  push_hooks(L);
  push_thread(L, co);
  lua_rawget(L, -2);
  lua_remove(L, -2);
}

int field(lua_State* L, int i) {
  lua_rawgeti(L, -1, i);
  int v = static_cast<int>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return v;
}

int make_mask(const char* s, int count) {
  int mask = 0;
  if (std::strchr(s, 'c'))
    mask |= LUA_MASKCALL;
  if (std::strchr(s, 'r'))
    mask |= LUA_MASKRET;
  if (std::strchr(s, 'l'))
    mask |= LUA_MASKLINE;
  if (count > 0)
    mask |= LUA_MASKCOUNT;
  return mask;
}

// The thread that runs code the hook called (call_hooked), and the one
// that code acts for: its hook is the one debug.sethook() sets there.
lua_State* stand_in = nullptr;
lua_State* acting_for = nullptr;

lua_State* acted_for(lua_State* L) { return L == stand_in ? acting_for : L; }

// The optional thread argument of the debug library's hook functions.
lua_State* thread_arg(lua_State* L, int& arg) {
  if (lua_isthread(L, 1)) {
    arg = 1;
    return lua_tothread(L, 1);
  }
  arg = 0;
  return acted_for(L);
}

// debug.sethook([thread,] [f, mask [, count]]): the script's hook of the
// thread is set or removed; the watch's stays.
int keep_sethook(lua_State* L) {
  int arg;
  lua_State* co = thread_arg(L, arg);
  bool const none = lua_isnoneornil(L, arg + 1);
  int mask = 0, count = 0;
  if (!none) {
    const char* smask = luaL_checkstring(L, arg + 2);
    luaL_checktype(L, arg + 1, LUA_TFUNCTION);
    count = luaL_optint(L, arg + 3, 0);
    mask = make_mask(smask, count);
  }
  any_script_hook = any_script_hook || !none;
  push_hooks(L);
  push_thread(L, co);
  if (none || mask == 0) {
    lua_pushnil(L);
  } else {
    lua_createtable(L, 4, 0);
    lua_pushvalue(L, arg + 1);
    lua_rawseti(L, -2, 1);
    lua_pushinteger(L, mask);
    lua_rawseti(L, -2, 2);
    lua_pushinteger(L, count);
    lua_rawseti(L, -2, 3);
    lua_pushinteger(L, count);
    lua_rawseti(L, -2, 4);
  }
  lua_rawset(L, -3);
  lua_pop(L, 1);
  wLuaWatch::keep(L, co);
  return 0;
}

// debug.gethook([thread]): the script's own hook, mask and count.
int keep_gethook(lua_State* L) {
  int arg;
  lua_State* co = thread_arg(L, arg);
  push_entry(L, co);
  if (!lua_istable(L, -1)) {
    lua_pushliteral(L, "");
    lua_pushinteger(L, 0);
    return 3;
  }
  int const mask = field(L, 2), count = field(L, 3);
  lua_rawgeti(L, -1, 1);
  char s[4];
  int n = 0;
  if (mask & LUA_MASKCALL)
    s[n++] = 'c';
  if (mask & LUA_MASKRET)
    s[n++] = 'r';
  if (mask & LUA_MASKLINE)
    s[n++] = 'l';
  lua_pushlstring(L, s, n);
  lua_pushinteger(L, count);
  return 3;
}

// An error the watch's hook raises (a stop, a script's hook's error) is on
// its way: the handler of an xpcall it meets runs with hooks off.
bool raising = false;

// Runs the function below the `nargs` arguments on top of L in a thread of
// its own, all results: code called within a hook runs with hooks off, out
// of the watch's reach, while a new thread starts with them on. An error is
// raised again on L.
int call_hooked(lua_State* L, int nargs) {
  lua_checkstack(L, 2);
  lua_State* co = lua_newthread(L);
  lua_insert(L, -(nargs + 2));
  lua_xmove(L, co, nargs + 1);
  wLuaWatch::keep(L, co);
  int status;
  {
    lua_State* const outer_in = stand_in;
    lua_State* const outer_for = acting_for;
    acting_for = acted_for(L);
    stand_in = co;
    wLuaWatch::Resumed resumed(co);
    status = lua_resume(co, nargs);
    stand_in = outer_in;
    acting_for = outer_for;
  }
  if (status == LUA_YIELD)
    return luaL_error(L, "attempt to yield from a hook");
  int const n = status == 0 ? lua_gettop(co) : 1;
  lua_checkstack(L, n);
  lua_xmove(co, L, n);
  lua_remove(L, -(n + 1));
  if (status != 0)
    wLuaHookKeep::raise(L);
  return n;
}

// An xpcall's handler (upvalue 1) meeting an error the hook raised.
int handler_call(lua_State* L) {
  bool const hooks_off = raising;
  raising = false;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  if (hooks_off && !lua_iscfunction(L, 1))
    return call_hooked(L, lua_gettop(L) - 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// Calls the function held as upvalue 1 with the arguments, all results.
int call_original(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

int keep_create(lua_State* L) {
  int n = call_original(L);
  if (lua_State* co = n > 0 ? lua_tothread(L, -1) : nullptr)
    wLuaWatch::keep(L, co);
  return n;
}

// A coroutine made before the watch began, or whose hook a script changed
// on another thread, is watched from its resume on.
int keep_resume(lua_State* L) {
  lua_State* co = lua_tothread(L, 1);
  if (co)
    wLuaWatch::keep(L, co);
  wLuaWatch::Resumed resumed(co);
  return call_original(L);
}

// The function coroutine.wrap returns, over the keeping resume (upvalue 2)
// of its thread (upvalue 1); an error is raised again with the caller's
// place, as the library does.
int wrapped_call(lua_State* L) {
  int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_insert(L, 1);
  lua_call(L, n + 1, LUA_MULTRET);
  if (!lua_toboolean(L, 1)) {
    lua_settop(L, 2);
    if (lua_isstring(L, -1)) {
      luaL_where(L, 1);
      lua_insert(L, -2);
      lua_concat(L, 2);
    }
    return lua_error(L);
  }
  lua_remove(L, 1);
  return lua_gettop(L);
}

// xpcall(f, handler) over the library's (upvalue 1).
int keep_xpcall(lua_State* L) {
  lua_settop(L, 2);
  lua_pushcclosure(L, handler_call, 1);
  return call_original(L);
}

// Upvalues: the keeping create and resume.
int keep_wrap(lua_State* L) {
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 1, 1);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushcclosure(L, wrapped_call, 2);
  return 1;
}

// The library table `name` as the interpreter registered it, or nothing.
bool push_library(lua_State* L, const char* name) {
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  lua_getfield(L, -1, name);
  lua_remove(L, -2);
  if (lua_istable(L, -1))
    return true;
  lua_pop(L, 1);
  return false;
}

// Replaces t[name] by the closure f over the old value (when `over`).
void replace(lua_State* L, const char* name, lua_CFunction f, bool over) {
  if (over) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, f, 1);
  } else {
    lua_pushcfunction(L, f);
  }
  lua_setfield(L, -2, name);
}

void install_coroutine(lua_State* L) {
  if (!push_library(L, "coroutine"))
    return;
  lua_getfield(L, -1, "create");
  bool const ours = lua_tocfunction(L, -1) == keep_create;
  lua_pop(L, 1);
  if (ours) {
    lua_pop(L, 1);
    return;
  }
  replace(L, "create", keep_create, true);
  replace(L, "resume", keep_resume, true);
  lua_getfield(L, -1, "create");
  lua_getfield(L, -2, "resume");
  lua_pushcclosure(L, keep_wrap, 2);
  lua_setfield(L, -2, "wrap");
  lua_pop(L, 1);
}

}  // namespace

namespace wLuaHookKeep {

// Looked at every time: opening the libraries again puts their own forms back.
void install(lua_State* L) {
  lua_checkstack(L, 8);
  if (push_library(L, "debug")) {
    lua_getfield(L, -1, "sethook");
    bool const ours = lua_tocfunction(L, -1) == keep_sethook;
    lua_pop(L, 1);
    if (!ours) {
      replace(L, "sethook", keep_sethook, false);
      replace(L, "gethook", keep_gethook, false);
    }
    lua_pop(L, 1);
  }
  install_coroutine(L);
  if (push_library(L, "_G")) {
    lua_getfield(L, -1, "xpcall");
    bool const ours = lua_tocfunction(L, -1) == keep_xpcall;
    lua_pop(L, 1);
    if (!ours)
      replace(L, "xpcall", keep_xpcall, true);
    lua_pop(L, 1);
  }
}

int raise(lua_State* L) {
  raising = true;
  return lua_error(L);
}

void hook_begins() { raising = false; }

bool script_hook(lua_State* L, lua_State* co, int& mask, int& count) {
  if (!any_script_hook)
    return false;
  push_entry(L, co);
  bool const any = lua_istable(L, -1);
  if (any) {
    mask = field(L, 2);
    count = field(L, 3);
  }
  lua_pop(L, 1);
  return any;
}

void call_script_hook(lua_State* L, lua_Debug* ar, int ran) {
  static const char* const names[] = {"call", "return", "line", "count", "tail return"};
  if (!any_script_hook)
    return;
  int const base = lua_gettop(L);
  push_entry(L, L);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  int const mask = field(L, 2);
  bool fire = false;
  switch (ar->event) {
  case LUA_HOOKCALL:
    fire = mask & LUA_MASKCALL;
    break;
  case LUA_HOOKRET:
  case LUA_HOOKTAILRET:
    fire = mask & LUA_MASKRET;
    break;
  case LUA_HOOKLINE:
    fire = mask & LUA_MASKLINE;
    break;
  case LUA_HOOKCOUNT:
    if (mask & LUA_MASKCOUNT) {
      int left = field(L, 4) - ran;
      fire = left <= 0;
      lua_pushinteger(L, fire ? field(L, 3) : left);
      lua_rawseti(L, -2, 4);
    }
    break;
  }
  if (!fire || ar->event < 0 || ar->event > 4) {
    lua_pop(L, 1);
    return;
  }
  lua_rawgeti(L, -1, 1);
  lua_remove(L, -2);
  lua_pushstring(L, names[ar->event]);
  if (lua_getinfo(L, "lS", ar) && ar->currentline >= 0)
    lua_pushinteger(L, ar->currentline);
  else
    lua_pushnil(L);
  call_hooked(L, 2);
  lua_settop(L, base);
}

}  // namespace wLuaHookKeep
