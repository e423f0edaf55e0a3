// Opens the generated module "vixmoor2" without leaving its table behind.
#include "swigluavixmoor2/swigext_vixmoor2.h"

extern "C" int luaopen_vixmoor2(lua_State* L);

extern "C" int luaopen_swigext_vixmoor2(lua_State* L) {
  int top = lua_gettop(L);
  luaopen_vixmoor2(L);
  lua_settop(L, top);
  return 1;
}
