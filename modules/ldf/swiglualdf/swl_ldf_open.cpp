// Opens mldf in an interpreter: the generated module, then the scripts that
// build on it, in this order (Data of array blocks comes last).
#include "swiglualdf/swl_ldf_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/vxassert.h"

extern "C" int luaopen_mldf(lua_State* L);

int swl_ldf_open(lua_State* L) {
  VX_ASSERT(luaopen_mldf(L), "swl_ldf_open: luaopen_mldf(L)");
  lua_pop(L, 1);
  VX_ASSERT(luacxx_open(L, "ldf/wrap_mldf.lua"), "swl_ldf_open: luacxx_open(L,\"ldf/wrap_mldf.lua\")");
  VX_ASSERT(luacxx_open(L, "ldf/wrap_swigext.lua"),
            "swl_ldf_open: luacxx_open(L,\"ldf/wrap_swigext.lua\")");
  VX_ASSERT(luacxx_open(L, "ldf/wrap_array.lua"), "swl_ldf_open: luacxx_open(L,\"ldf/wrap_array.lua\")");
  return 1;
}
