// The owners behind swigext_keep_value/swigext_keep_ref: the child userdata's
// environment table holds its owner, so the owner is reachable exactly as
// long as the child is, and goes in the same collection.
#include "luacxx/swigext_keep.h"

namespace {

char const* const ref_meta = "vx.swigext.ref";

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
  if (lua_type(L, child) != LUA_TUSERDATA) return;
  lua_createtable(L, 1, 0);
  lua_pushvalue(L, owner);
  lua_rawseti(L, -2, 1);
  lua_setfenv(L, child);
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
