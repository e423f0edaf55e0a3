// The owner table behind swigext_keep_value/swigext_keep_ref: a registry
// table with weak keys maps each child value to its owner, so the entry (and
// with it the owner) goes when the child is collected.
#include "luacxx/swigext_keep.h"

namespace {

char const* const owners_key = "vx.swigext.owners";
char const* const ref_meta = "vx.swigext.ref";

// Pushes the owner table, made on first use.
void push_owners(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, owners_key);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, owners_key);
}

int ref_gc(lua_State* L) {
  PtrBase** box = static_cast<PtrBase**>(lua_touserdata(L, 1));
  if (box && *box) {
    delete *box;
    *box = nullptr;
  }
  return 0;
}

int absolute(lua_State* L, int i) { return i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1; }

}  // namespace

void swigext_keep_value(lua_State* L, int child, int owner) {
  child = absolute(L, child);
  owner = absolute(L, owner);
  if (!lua_isuserdata(L, child)) return;
  push_owners(L);
  lua_pushvalue(L, child);
  lua_pushvalue(L, owner);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void swigext_keep_ref(lua_State* L, int child, PtrBase* ref) {
  child = absolute(L, child);
  PtrBase** box = static_cast<PtrBase**>(lua_newuserdata(L, sizeof(PtrBase*)));
  *box = ref;
  if (luaL_newmetatable(L, ref_meta)) {
    lua_pushcfunction(L, ref_gc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  swigext_keep_value(L, child, -1);
  lua_pop(L, 1);
}
