// The grid module's Lua opener: the module table "mgrid", then its wrapper
// script from the resource directory.
#include "swigluagrid/swl_grid_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/error.h"

namespace {

// An empty module table, global and in package.loaded, as a binding makes it.
void register_module(lua_State* L, const char* name) {
  static const luaL_Reg none[] = {{nullptr, nullptr}};
  int top = lua_gettop(L);
  luaL_register(L, name, none);
  lua_settop(L, top);
}

}  // namespace

int swl_grid_open(lua_State* L) {
  register_module(L, "mgrid");
  if (!luacxx_open(L, "grid/wrap_grid.lua")) {
    ErrorMsg("luacxx", true, "failed: %s (swl_grid_open)", "luacxx_open(L, \"grid/wrap_grid.lua\")");
    return 0;
  }
  lua_pushboolean(L, 1);
  return 1;
}
