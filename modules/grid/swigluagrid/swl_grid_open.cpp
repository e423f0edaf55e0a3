// The grid module's Lua opener: the generated module "mgrid", then its
// wrapper script from the resource directory. A failed step ends the
// program with a report naming this opener and the step.
#include "swigluagrid/swl_grid_open.h"

#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "stdcxx/error.h"

extern "C" int luaopen_mgrid(lua_State* L);

int swl_grid_open(lua_State* L) {
  int const top = lua_gettop(L);
  int const registered = luaopen_mgrid(L);
  lua_settop(L, top);  // the module table, which is a global as well
  if (!registered) ErrorMsg("luacxx", true, "failed: %s (swl_grid_open)", "luaopen_mgrid(L)");
  if (!luacxx_open(L, "grid/wrap_grid.lua"))
    ErrorMsg("luacxx", true, "failed: %s (swl_grid_open)", "luacxx_open(L, \"grid/wrap_grid.lua\")");
  lua_pushboolean(L, 1);
  return 1;
}

std::string grid_ptr_type() { return PtrOfT("Grid"); }
