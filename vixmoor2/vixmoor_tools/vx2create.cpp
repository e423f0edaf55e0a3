// vandok2_open and vxCreate: the toolbox family's modules in one
// interpreter, and a model made and loaded without a viewer.
#include "vixmoor_tools/vx2create.h"

#include <vector>

#include "luacxx/luacxx.h"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "stdcxx/vxassert.h"
#include "swigluabase/swl_base_open.h"
#include "swigluagraphic/swl_graphic_open.h"
#include "swigluagrid/swl_grid_open.h"
#include "swigluagridio/swl_gridio_open.h"
#include "swiglualdf/swl_ldf_open.h"
#include "swigluavixmoor2/swigext_vixmoor2.h"
#include "vx2model/vx2model.h"

namespace {
// The loader's name buffer: longer names would have to be cut.
const size_t name_buffer = 1024;

// A preload entry: the module opened under its name, its table returned.
template <int (*opener)(lua_State*)>
int preload(lua_State* L) {
  // require passes the module's name as the first argument, so the one template serves each entry
  // without storing a name.
  char const* name = luaL_checkstring(L, 1);
  // Unlike vandok2_open, a failed opening here becomes a Lua error that the requiring chunk can
  // catch with pcall.
  if (!luacxx_open_static(L, opener, name)) return luaL_error(L, "module %s cannot be opened here", name);
  lua_getglobal(L, name);
  return 1;
}

void set_preload(lua_State* L, char const* name, lua_CFunction f) {
  // With the function pushed, the preload table sits at -2; lua_setfield pops the function, so the
  // table is on top again for the next entry.
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, name);
}
}  // namespace

void vx2_preload_modules(lua_State* L) {
  int const top = lua_gettop(L);
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "preload");
    if (lua_istable(L, -1)) {
      set_preload(L, "mldf", preload<swl_ldf_open>);
      set_preload(L, "mgridio", preload<swl_gridio_open>);
    }
  }
  // Drops whatever was pushed on either path; if package or preload is no table, nothing is
  // registered and L is left as it was.
  lua_settop(L, top);
}

int vandok2_open(lua_State* L) {
  // The condition's spelling, without spaces, appears in the failure message, and the death test
  // in vx2create_test.cpp matches it literally.
  VX_ASSERT(luacxx_open_static(L,swl_base_open,"mbase"), "vandok2_open");
  VX_ASSERT(luacxx_open_static(L,swl_grid_open,"mgrid"), "vandok2_open");
  VX_ASSERT(luacxx_open_static(L,swl_ldf_open,"mldf"), "vandok2_open");
  VX_ASSERT(luacxx_open_static(L,swl_gridio_open,"mgridio"), "vandok2_open");
  VX_ASSERT(luacxx_open_static(L,swl_graphic_open,"mgraphic"), "vandok2_open");
  return 1;
}

Ptr<vixmoor2> vxCreate(std::string name) {
  // The limit counts the terminator: 1023 characters plus '\0' fill the 1024 bytes exactly, so
  // 1024 characters are already too many.
  if (name.size() >= name_buffer) {
    vx2printf("vxCreate: the file name is too long (%zu characters, at most %zu).\n", name.size(),
              name_buffer - 1);
    return Ptr<vixmoor2>();
  }
  objecttype const kind = vx2_file_object(name.c_str());
  Ptr<vixmoor2> p(new vixmoor2);
  LuaState& ls = p->lstate;
  ls.luaopen();
  ls.usropen(vandok2_open);
  ls.usropen(luaopen_swigext_vixmoor2);
  ls.Do("using(vixmoor2)");
  ls["p"] = Ptr<LuaType>(new LuaSwig<vixmoor2>(p, "vixmoor2"));
  // The loader gets a writable, terminated copy that lives until vxCreate returns.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  vx2_load_object(p, kind, buffer.data());
  return p;
}
