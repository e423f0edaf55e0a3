// Reading and writing Lua values in widget tests.
#pragma once

#include "wincxx/wbase.h"

#include <string>

inline Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }
inline Ptr<LuaType> B(bool b) { return Ptr<LuaType>(new LuaBool(b)); }
inline Ptr<LuaType> S(std::string s) { return Ptr<LuaType>(new LuaString(s)); }
inline Ptr<LuaType> Nil() { return Ptr<LuaType>(new LuaNil); }
// A fresh interpreter with the standard libraries.
inline LuaState opened() {
  LuaState L;
  L.luaopen();
  return L;
}

inline LuaObjRef R(LuaState& L, const char* key) { return LuaObjRef(L[key]); }

// The value at `key` as Lua would print it (strings quoted with %q), so a
// number and a string of the same digits read differently.
inline std::string lua_text(LuaState& L, const char* key) {
  L.Do(std::string("_t = type(") + key + ") == 'string' and string.format('%q', " + key +
       ") or tostring(" + key + ")");
  std::string s;
  LuaObjGet(s, L["_t"]);
  return s;
}

// The table at `key` as Lua source with sorted keys.
inline std::string lua_source(LuaState& L, const char* key) {
  L.Do(R"(
    local function src(v)
      if type(v) == "string" then return string.format("%q", v) end
      if type(v) ~= "table" then return tostring(v) end
      local keys = {}
      for k in pairs(v) do keys[#keys + 1] = k end
      table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
      local parts = {}
      for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. "=" .. src(v[k]) end
      return "{" .. table.concat(parts, ",") .. "}"
    end
    _source = src()" + std::string(key) + ")");
  std::string s;
  LuaObjGet(s, L["_source"]);
  return s;
}
