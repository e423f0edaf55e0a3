// Kept references to Lua values, copies and alias markers.
#include "luacxx/luacxx.h"
#include "luacxx/luacxx_private.h"

// Holds on to Lua values either by stack position (a nonzero lindex) or by key path, and only the
// path form may be copied or compared. Dereferencing builds a new LuaObj from whichever form is
// set. LuaCopy pushes the value referred to, while LuaRef pushes a small marker table that names
// the path, for LuaStackLevel::resolve_ref to follow later.
LuaObjRef::LuaObjRef() : key_path("_LuaObjRef_") {}

LuaObjRef::LuaObjRef(lua_State* L, unsigned char lindex_) : lindex(lindex_), state(L) {
  if (lindex == 0) lx_fail(L, "LuaObjRef(L,lindex==0): stack position 0 not allowed");
}

LuaObjRef::LuaObjRef(Ptr<ls_wrap> const& w, std::string const& key) : state(w), key_path(key) {}

LuaObjRef::LuaObjRef(LuaObj const& o) : state(o.LS()) {
  // An object with its own state is kept by position; any other is turned into path text such as
  // "a.#3".
  if (o.own_state) {
    lindex = o.root_index;
    return;
  }
  state.signals = o.signals;
  key_path = luacxx_access_key(*o.level);
}

LuaObjRef::LuaObjRef(LuaObjRef const& r) : state(r.state.wrap), key_path(r.key_path) {
  state.signals = r.state.signals;
  if (r.lindex) lx_fail(state.L(), "LuaObjRef(po): copy of reference not allowed for stack objects");
}

LuaObj LuaObjRef::operator*() const {
  if (lindex) return LuaObj(state.L(), lindex);
  return LuaObj(&state, key_path);
}

bool LuaObjRef::operator==(LuaObjRef const& r) const {
  if (lindex || r.lindex) {
    lx_fail(state.L(), "compare of reference not allowed for stack objects");
    return false;
  }
  return key_path == r.key_path;
}

bool LuaObjRefGet(std::string& path, LuaObj const& o) {
  if (o.level->ref_path.empty()) return false;
  path = o.level->ref_path;
  return true;
}

void LuaCopy::pushobj(lua_State* to) const {
  lua_State* from = ref->state.L();
  {
    LuaObj o = **ref;
    lua_checkstack(from, 1);
    lua_pushvalue(from, o.pos());
  }
  // The object's slots lay below the copy, which is now on top.
  luacxx_xmove(from, to);
}

void LuaRef::pushobj(lua_State* to) const {
  lua_checkstack(to, 2);
  // Slot 1 is the marker text and slot 2 the path; resolve_ref reads these two slots raw.
  lua_createtable(to, 2, 0);
  lua_pushstring(to, "LuaType(LuaObjRef)");
  lua_rawseti(to, -2, 1);
  lua_pushstring(to, ref->key_path.c_str());
  lua_rawseti(to, -2, 2);
}
