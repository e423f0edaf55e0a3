// Keys of the view objects' settings tables: kept references to a key or
// to an element of a vector key, and reads of one key of a kept table.
// Each helper makes and drops its own objects, so calls may be chained in
// one expression (objects nest strictly: two keys read in one expression
// would overlap).
#pragma once

#include "luacxx/luacxx.h"
#include "wincxx/wglmathlua.h"

inline LuaObjRef key_ref(LuaObjRef const& table, const char* key) {
  LuaObj t = *table;
  return LuaObjRef(LuaObj(t, key));
}

// Element i (from 1) of the vector at key.
inline LuaObjRef element_ref(LuaObjRef const& table, const char* key, int i) {
  LuaObj t = *table;
  LuaObj v(t, key);
  return LuaObjRef(LuaObj(v, i));
}

// A key read as it is: false, and v unchanged, when it has another kind.
template <class T>
bool key_get(T& v, LuaObjRef const& table, const char* key) {
  LuaObj t = *table;
  return LuaObjGet(v, LuaObj(t, key));
}
