// Settings kept aside and put back (see luasnapshot.h).
#include "luacxx/luasnapshot.h"

#include <vector>

namespace {

// Deeper tables are no settings the program writes.
const int snapshot_depth = 64;

// Tests keys as well as values, and refuses a table with a metatable. A global's own table has
// depth 0, so one at depth 65 is refused; this limit also ends the recursion for a table that
// contains itself.
bool plain(lua_State* L, int i, int depth) {
  switch (lua_type(L, i)) {
  case LUA_TBOOLEAN:
  case LUA_TNUMBER:
  case LUA_TSTRING:
    return true;
  case LUA_TTABLE:
    break;
  default:
    return false;
  }
  if (depth > snapshot_depth)
    return false;
  if (lua_getmetatable(L, i)) {
    lua_pop(L, 1);
    return false;
  }
  // The pushes below would shift a relative index: -1 with five values on the stack becomes 5.
  i = i < 0 ? lua_gettop(L) + i + 1 : i;
  lua_checkstack(L, 3);
  lua_pushnil(L);
  while (lua_next(L, i)) {
    if (!plain(L, -2, depth + 1) || !plain(L, -1, depth + 1)) {
      // Drops the key and value of the broken-off traversal, so the stack is left as it was found.
      lua_pop(L, 2);
      return false;
    }
    lua_pop(L, 1);
  }
  return true;
}

// Pushes a copy of the plain value at i; `seen` (a table at index `seen`)
// maps tables copied already to their copies, so shared tables stay shared.
void copy(lua_State* L, int i, int seen) {
  i = i < 0 ? lua_gettop(L) + i + 1 : i;
  if (!lua_istable(L, i)) {
    lua_pushvalue(L, i);
    return;
  }
  lua_checkstack(L, 4);
  lua_pushvalue(L, i);
  lua_rawget(L, seen);
  // The copy made earlier is already on top and serves as the result.
  if (!lua_isnil(L, -1))
    return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, i);
  lua_pushvalue(L, -2);
  // Recorded before the fields are copied, so another path to the same table finds this copy.
  lua_rawset(L, seen);
  int const t = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, i)) {
    copy(L, -2, seen);
    // The same index now means the value: the key's copy on top has moved everything down by one.
    copy(L, -2, seen);
    lua_rawset(L, t);
    lua_pop(L, 1);
  }
}

bool equal(lua_State* L, int a, int b, int depth) {
  a = a < 0 ? lua_gettop(L) + a + 1 : a;
  b = b < 0 ? lua_gettop(L) + b + 1 : b;
  if (lua_type(L, a) != lua_type(L, b))
    return false;
  if (!lua_istable(L, a))
    return lua_rawequal(L, a, b) != 0;
  if (depth > snapshot_depth)
    return false;
  lua_checkstack(L, 4);
  // The first pass compares the value of each key of a with b's; the second only looks for keys of
  // b that a lacks. {x=1} against {x=1,y=2} passes the first and fails the second at y.
  for (int pass = 0; pass < 2; ++pass) {
    int const from = pass ? b : a, to = pass ? a : b;
    lua_pushnil(L);
    while (lua_next(L, from)) {
      lua_pushvalue(L, -2);
      lua_rawget(L, to);
      bool const same = pass ? !lua_isnil(L, -1) : equal(L, -1, -2, depth + 1);
      lua_pop(L, 2);
      if (!same) {
        lua_pop(L, 1);
        return false;
      }
    }
  }
  return true;
}

// The plain globals, copied into a new table on top of the stack.
void push_settings(lua_State* L) {
  lua_newtable(L);
  int const out = lua_gettop(L);
  lua_newtable(L);
  int const seen = out + 1;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX)) {
    if (lua_type(L, -2) == LUA_TSTRING && plain(L, -1, 0)) {
      lua_pushvalue(L, -2);
      copy(L, -2, seen);
      lua_rawset(L, out);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

}  // namespace

LuaSnapshot::LuaSnapshot(LuaState const& s) : state(s) {
  lua_State* L = state.L();
  push_settings(L);
  ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaSnapshot::~LuaSnapshot() { luaL_unref(state.L(), LUA_REGISTRYINDEX, ref); }

bool LuaSnapshot::same() const {
  lua_State* L = state.L();
  int const top = lua_gettop(L);
  push_settings(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  // The kept table is at -1 and the fresh copy of the current globals at -2.
  bool const eq = equal(L, -1, -2, 0);
  lua_settop(L, top);
  return eq;
}

void LuaSnapshot::restore() const {
  lua_State* L = state.L();
  int const top = lua_gettop(L);
  std::vector<int> made;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX)) {
    if (lua_type(L, -2) == LUA_TSTRING && plain(L, -1, 0)) {
      // luaL_ref pops this copy of the key, leaving the original for lua_next. The keys wait in
      // the registry until the traversal is over.
      lua_pushvalue(L, -2);
      made.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    lua_pop(L, 1);
  }
  for (int key : made) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, key);
    lua_pushnil(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
    luaL_unref(L, LUA_REGISTRYINDEX, key);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  int const kept = lua_gettop(L);
  // One table of copies serves all globals, so two that shared a table when kept share one again.
  lua_newtable(L);
  int const seen = kept + 1;
  lua_pushnil(L);
  while (lua_next(L, kept)) {
    lua_pushvalue(L, -2);
    copy(L, -2, seen);
    lua_rawset(L, LUA_GLOBALSINDEX);
    lua_pop(L, 1);
  }
  lua_settop(L, top);
}
