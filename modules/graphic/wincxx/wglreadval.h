// Settings readers that repair their table and writers that do not wake
// their writer. A key that is missing or holds a value of the wrong kind
// receives the object's current value; interactive changes are written with
// the key's own change signal blocked so that the writing object does not
// react to its own write (listeners of enclosing tables still hear it).
#pragma once

#include <string>

#include "luacxx/luacxx.h"
#include "wincxx/wglmathlua.h"

namespace wgl_detail {

inline Ptr<LuaType> lua_value(double v) { return Ptr<LuaType>(new LuaTypeX(v)); }
inline Ptr<LuaType> lua_value(int v) { return Ptr<LuaType>(new LuaTypeX(v)); }
inline Ptr<LuaType> lua_value(bool v) { return Ptr<LuaType>(new LuaTypeX(v)); }
inline Ptr<LuaType> lua_value(std::string const& v) { return Ptr<LuaType>(new LuaTypeX(v)); }
inline Ptr<LuaType> lua_value(wGlVector3 const& v) { return Ptr<LuaType>(new LuaGlVector3(v)); }
inline Ptr<LuaType> lua_value(wGlMatrix4 const& m) { return Ptr<LuaType>(new LuaGlMatrix4(m)); }

// Assigns v to obj, with obj's existing change signal blocked when asked.
// The token dies with this frame, also when the assignment throws.
inline void assign(LuaObj& obj, Ptr<LuaType> const& v, bool block) {
  Ptr<int> token;
  if (block) {
    Ptr<Signal> sig = obj.changed_signal();
    if (sig)
      token = sig->block();
  }
  obj = v;
}

}  // namespace wgl_detail

// True and the value when obj holds a value of kind T (bool: a boolean only;
// int: a number truncated toward zero; string: a string or a number).
// Otherwise writes the current value into obj and returns false.
template <class T>
bool readvalobj(T& value, LuaObj obj, bool block) {
  T tmp = value;
  if (LuaObjGet(tmp, obj) && !obj.is_nil()) {
    value = tmp;
    return true;
  }
  wgl_detail::assign(obj, wgl_detail::lua_value(value), block);
  return false;
}

template <class T>
void writeblockobj(LuaObj obj, T const& value) {
  wgl_detail::assign(obj, wgl_detail::lua_value(value), true);
}

inline void writeblockobj(LuaObj obj, wGlMatrix4 const& m) {
  wgl_detail::assign(obj, wgl_detail::lua_value(m), true);
}
