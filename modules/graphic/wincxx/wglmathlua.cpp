// Reading and writing GL vectors and matrices as Lua number arrays.
#include "wincxx/wglmathlua.h"

void LuaGlVector3::pushobj(lua_State* L) const {
  lua_newtable(L);
  double c[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i) {
    lua_pushnumber(L, c[i]);
    lua_rawseti(L, -2, i + 1);
  }
}

void LuaGlMatrix4::pushobj(lua_State* L) const {
  lua_newtable(L);
  for (int k = 0; k < 16; ++k) {
    lua_pushnumber(L, m.el[k]);
    lua_rawseti(L, -2, k + 1);
  }
}

namespace {

// Reads children 1..n of o as numbers; false at the first one that is not.
bool read_numbers(double* out, int n, LuaObj const& o) {
  for (int k = 0; k < n; ++k)
    if (!LuaObjGet(out[k], LuaObj(o, k + 1)))
      return false;
  return true;
}

}  // namespace

bool LuaObjGet(wGlVector3& v, LuaObj const& o) {
  double c[3];
  if (!read_numbers(c, 3, o))
    return false;
  v.set(c[0], c[1], c[2]);
  return true;
}

bool LuaObjGet(wGlMatrix4& m, LuaObj const& o) {
  wGlMatrix4 t;
  if (!read_numbers(t.el, 16, o))
    return false;
  m = t;
  return true;
}
