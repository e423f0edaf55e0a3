// Opens mbase in an interpreter: the generated module first, so that the
// wrapper scripts find the bindings they extend.
#include "swigluabase/swl_base_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/vxassert.h"

extern "C" int luaopen_mbase(lua_State* L);

int swl_base_open(lua_State* L) {
  VX_ASSERT(luaopen_mbase(L), "luaopen_mbase(L)");
  lua_pop(L, 1);  // the module table, which is a global as well
  VX_ASSERT(luacxx_open(L, "base/wrap_base.lua"), "luacxx_open(L,\"base/wrap_base.lua\")");
  VX_ASSERT(luacxx_open(L, "base/wrap_darray1.lua"), "luacxx_open(L,\"base/wrap_darray1.lua\")");
  VX_ASSERT(luacxx_open(L, "base/wrap_darray2.lua"), "luacxx_open(L,\"base/wrap_darray2.lua\")");
  VX_ASSERT(luacxx_open(L, "base/wrap_iarray1.lua"), "luacxx_open(L,\"base/wrap_iarray1.lua\")");
  VX_ASSERT(luacxx_open(L, "base/wrap_iarray2.lua"), "luacxx_open(L,\"base/wrap_iarray2.lua\")");
  return 1;
}
