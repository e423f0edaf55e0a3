// The first result of a Lua chunk as text, for tests of bindings: nil as
// "nil", a boolean as "true" or "false", a number or string as Lua converts
// it; a chunk that fails to load or run gives "error: " and the message.
// The stack is left as it was found.
#pragma once

#include <string>

#include "luacxx/luacxx.h"

inline std::string lua_eval(lua_State* S, std::string const& chunk) {
  int top = lua_gettop(S);
  std::string out;
  if (luaL_loadstring(S, chunk.c_str()) != 0 || lua_pcall(S, 0, 1, 0) != 0) {
    out = std::string("error: ") + lua_tostring(S, -1);
  } else if (lua_isnil(S, -1)) {
    out = "nil";
  } else if (lua_isboolean(S, -1)) {
    out = lua_toboolean(S, -1) ? "true" : "false";
  } else {
    char const* s = lua_tostring(S, -1);
    out = s ? s : std::string("(") + luaL_typename(S, -1) + ")";
  }
  lua_settop(S, top);
  return out;
}
