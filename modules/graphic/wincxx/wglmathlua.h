// The Lua table forms of GL vectors ({x, y, z}) and 4 x 4 matrices (16
// numbers in storage order, that is column by column): readers and the value
// types that write them.
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmath.h"

// Writes a vector as {x, y, z}. Refers to the vector without owning it: keep
// the vector alive for the assignment only.
class LuaGlVector3 : public LuaType {
public:
  wGlVector3 const& v;
  explicit LuaGlVector3(wGlVector3 const& vec) : v(vec) {}
  void pushobj(lua_State* L) const override;
};

// Writes a matrix as its 16 elements in storage order at indices 1 to 16.
class LuaGlMatrix4 : public LuaType {
public:
  wGlMatrix4 const& m;
  explicit LuaGlMatrix4(wGlMatrix4 const& mat) : m(mat) {}
  void pushobj(lua_State* L) const override;
};

// Read the table forms; a missing or non-numeric entry leaves the target
// untouched and gives false. Extra entries are ignored.
bool LuaObjGet(wGlVector3& v, LuaObj const& o);
bool LuaObjGet(wGlMatrix4& m, LuaObj const& o);
