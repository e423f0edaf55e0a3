// The bounds of Lua text read as data (see luadatalimit.h).
#include "luacxx/luadatalimit.h"

const long luadata_max_instructions = 1000000;
const size_t luadata_max_churn = 256u << 20;

namespace {
// The innermost limit: hooks carry no data of their own. Readers run on the
// interpreter's thread, one data chunk inside another at most.
thread_local LuaDataLimit* innermost = nullptr;

// The strings' metatable (their methods) taken off, or put back.
int take_string_methods(lua_State* T) {
  lua_pushliteral(T, "");
  if (!lua_getmetatable(T, -1)) {
    lua_pop(T, 1);
    return LUA_NOREF;
  }
  int const ref = luaL_ref(T, LUA_REGISTRYINDEX);
  lua_pushnil(T);
  lua_setmetatable(T, -2);
  lua_pop(T, 1);
  return ref;
}

void put_string_methods(lua_State* T, int ref) {
  if (ref == LUA_NOREF) return;
  lua_pushliteral(T, "");
  lua_rawgeti(T, LUA_REGISTRYINDEX, ref);
  lua_setmetatable(T, -2);
  lua_pop(T, 1);
  luaL_unref(T, LUA_REGISTRYINDEX, ref);
}
}  // namespace

LuaDataLimit::LuaDataLimit(lua_State* T)
    : T(T), old_hook(lua_gethook(T)), old_mask(lua_gethookmask(T)), old_count(lua_gethookcount(T)), outer(innermost) {
  innermost = this;
  lua_sethook(T, hook, LUA_MASKCOUNT, 1);
  string_methods = take_string_methods(T);
  old_alloc = lua_getallocf(T, &old_ud);
  lua_setallocf(T, alloc, this);
}

LuaDataLimit::~LuaDataLimit() {
  lua_setallocf(T, old_alloc, old_ud);
  put_string_methods(T, string_methods);
  lua_sethook(T, old_hook, old_mask, old_count);
  innermost = outer;
}

int LuaDataLimit::run() {
  running = true;
  int const status = lua_pcall(T, 0, LUA_MULTRET, 0);
  running = false;
  return status;
}

void LuaDataLimit::hook(lua_State* S, lua_Debug*) {
  for (LuaDataLimit* l = innermost; l; l = l->outer)
    if (l->T == S) {
      if (step(l->instructions)) luaL_error(S, "the file runs too long");
      return;
    }
}

void* LuaDataLimit::alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
  LuaDataLimit* l = static_cast<LuaDataLimit*>(ud);
  if (nsize > osize && l->running) {
    if (l->churned + (nsize - osize) > luadata_max_churn) {
      l->refused = true;
      return nullptr;
    }
    l->churned += nsize - osize;
  }
  return l->old_alloc(l->old_ud, ptr, osize, nsize);
}
