// The graphic module's Lua opener: binding modules and wrapper scripts, in
// a fixed order; the first step that fails ends the process.
#include "swigluagraphic/swl_graphic_open.h"

#include "luacxx/luacxxu.h"
#include "stdcxx/error.h"

extern "C" int luaopen_mgraphic(lua_State* L);
extern "C" int luaopen_lforms(lua_State* L);

namespace {

// Runs a binding module's generated opener as a Lua function, so that an
// error inside it is reported instead of unwinding through the caller.
bool open_binding(lua_State* L, lua_CFunction opener) {
  int top = lua_gettop(L);
  lua_pushcfunction(L, opener);
  bool ok = lua_pcall(L, 0, 0, 0) == 0;
  if (!ok)
    ErrorMsg("luacxx", lua_isstring(L, -1) ? lua_tostring(L, -1) : "error object", true);
  lua_settop(L, top);
  return ok;
}

}  // namespace

// A step that fails is fatal, named as it stands here.
#define SWL_STEP(call)                                                           \
  if (!(call)) {                                                                 \
    ErrorMsg("wincxx", true, "failed: %s (swl_graphic_open)", #call);            \
    return 0;                                                                    \
  }

int swl_graphic_open(lua_State* L) {
  SWL_STEP(open_binding(L, luaopen_mgraphic));
  SWL_STEP(luacxx_open(L, "graphic/wrap_graphic.lua"));
  SWL_STEP(luacxx_open(L, "graphic/wrap_gnuplot.lua"));
  SWL_STEP(luacxx_open(L, "graphic/wrap_glviewer.lua"));
  SWL_STEP(luacxx_open(L, "graphic/wrap_glwindow.lua"));
  SWL_STEP(luacxx_open(L, "graphic/wrap_ggview.lua"));
  SWL_STEP(luacxx_open(L, "graphic/wrap_skorvat2.lua"));
  SWL_STEP(open_binding(L, luaopen_lforms));
  SWL_STEP(luacxx_open(L, "graphic/wrap_lforms.lua"));
  lua_pushboolean(L, 1);
  return 1;
}
