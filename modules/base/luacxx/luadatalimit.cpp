// The instruction bound of Lua text read as data (see luadatalimit.h).
#include "luacxx/luadatalimit.h"

const long luadata_max_instructions = 1000000;

namespace {
// The innermost limit: hooks carry no data of their own. Readers run on the
// interpreter's thread, one data chunk inside another at most.
thread_local LuaDataLimit* innermost = nullptr;
}  // namespace

LuaDataLimit::LuaDataLimit(lua_State* T)
    : T(T), old_hook(lua_gethook(T)), old_mask(lua_gethookmask(T)), old_count(lua_gethookcount(T)), outer(innermost) {
  innermost = this;
  lua_sethook(T, hook, LUA_MASKCOUNT, 1);
}

LuaDataLimit::~LuaDataLimit() {
  lua_sethook(T, old_hook, old_mask, old_count);
  innermost = outer;
}

void LuaDataLimit::hook(lua_State* S, lua_Debug*) {
  for (LuaDataLimit* l = innermost; l; l = l->outer)
    if (l->T == S) {
      if (step(l->instructions)) luaL_error(S, "the file runs too long");
      return;
    }
}
