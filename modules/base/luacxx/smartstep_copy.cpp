// Copies of plain values and tables of them between interpreters, for values
// that a step sequence stores or hands back.
#include <set>

#include "luacxx/luacxxu.h"
#include "luacxx/smartstep.h"
#include "luacxx/smartstep_place.h"

namespace {

// Tables nested deeper than this arrive as nil rather than exhaust the stack.
const size_t max_depth = 200;

void push_copy(lua_State* from, int pos, lua_State* to, std::set<const void*>& open) {
  lua_checkstack(to, 3);
  switch (lua_type(from, pos)) {
    case LUA_TBOOLEAN: lua_pushboolean(to, lua_toboolean(from, pos)); return;
    case LUA_TNUMBER: lua_pushnumber(to, lua_tonumber(from, pos)); return;
    case LUA_TSTRING: {
      size_t n = 0;
      const char* s = lua_tolstring(from, pos, &n);
      lua_pushlstring(to, s, n);
      return;
    }
    case LUA_TTABLE: break;
    default: lua_pushnil(to); return;
  }
  const void* id = lua_topointer(from, pos);
  if (open.size() >= max_depth || !open.insert(id).second) {
    lua_pushnil(to);
    return;
  }
  lua_checkstack(from, 3);
  lua_newtable(to);
  lua_pushnil(from);
  while (lua_next(from, pos) != 0) {
    int top = lua_gettop(from);
    push_copy(from, top - 1, to, open);  // key
    push_copy(from, top, to, open);      // value
    if (lua_isnil(to, -2))
      lua_pop(to, 2);  // a key that cannot travel takes its entry along
    else
      lua_rawset(to, -3);
    lua_pop(from, 1);
  }
  open.erase(id);
}

}  // namespace

void step_push_copy(lua_State* from, int pos, lua_State* to) {
  if (luacxx_same_universe(from, to)) {
    lua_checkstack(from, 1);
    lua_pushvalue(from, pos);
    if (from != to) lua_xmove(from, to, 1);
    return;
  }
  if (pos < 0 && pos > LUA_REGISTRYINDEX) pos = lua_gettop(from) + pos + 1;
  std::set<const void*> open;
  push_copy(from, pos, to, open);
}

void StepCopy::pushobj(lua_State* to) const {
  LuaObj o = **ref;
  step_push_copy(o.L(), o.pos(), to);
}
