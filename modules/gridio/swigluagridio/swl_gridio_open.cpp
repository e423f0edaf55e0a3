// Opens mgridio in an interpreter: the generated module, then the wrapper
// scripts that build on it, in this order. A failed step stops the program
// with the step's expression and this opener's name.
#include "swigluagridio/swl_gridio_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/vxassert.h"

extern "C" int luaopen_mgridio(lua_State* L);

// Keep the three steps on lines 15 to 17, where failure reports place them.
// The report names this opener as the function and the step's call as the
// expression.
int swl_gridio_open(lua_State* L) {
  VX_ASSERT(luaopen_swigext_mgridio(L), "swl_gridio_open");
  VX_ASSERT(luacxx_open(L,"gridio/wrap_gridgen.lua"), "swl_gridio_open");
  VX_ASSERT(luacxx_open(L,"gridio/wrap_gridext.lua"), "swl_gridio_open");
  return 1;
}

extern "C" int luaopen_swigext_mgridio(lua_State* L) {
  int const top = lua_gettop(L);
  int const opened = luaopen_mgridio(L);
  lua_settop(L, top);  // the module table, which is a global as well
  return opened;
}
