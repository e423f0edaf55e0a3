// Protected table access and error helpers of the object layer.
#include <cstdarg>
#include <cstring>

#include "luacxx/luacxx_private.h"
#include "luacxx/luacxxu.h"

void lx_fail(lua_State* L, const char* fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  luacxx_error(L, "%s", buf);
  lua_pop(L, 1);
}

void lx_fail_top(lua_State* L) {
  luacxx_error(L);
  lua_pop(L, 1);
}

namespace {

int gettable_cf(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int settable_cf(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

int absolute(lua_State* L, int t) {
  return (t < 0 && t > LUA_REGISTRYINDEX) ? lua_gettop(L) + t + 1 : t;
}

// A plain table without metatable can be read without any risk of an error.
bool plain_table(lua_State* L, int t) {
  if (!lua_istable(L, t)) return false;
  if (!lua_getmetatable(L, t)) return true;
  lua_pop(L, 1);
  return false;
}

}  // namespace

void lx_gettable(lua_State* L, int t) {
  t = absolute(L, t);
  if (plain_table(L, t)) {
    lua_rawget(L, t);
    return;
  }
  lua_checkstack(L, 3);
  lua_pushcfunction(L, gettable_cf);  // key f
  lua_pushvalue(L, t);                // key f t
  lua_pushvalue(L, -3);               // key f t key
  if (lua_pcall(L, 2, 1, 0) != 0) {
    lx_fail_top(L);
    lua_pushnil(L);
  }
  lua_remove(L, -2);  // value
}

void lx_settable(lua_State* L, int t) {
  t = absolute(L, t);
  lua_checkstack(L, 4);
  lua_pushcfunction(L, settable_cf);  // key value f
  lua_pushvalue(L, t);
  lua_pushvalue(L, -4);
  lua_pushvalue(L, -4);  // key value f t key value
  if (lua_pcall(L, 3, 0, 0) != 0) lx_fail_top(L);
  lua_pop(L, 2);
}

void lx_push_copy(lua_State* from, int pos, lua_State* to) {
  lua_checkstack(from, 2);
  lua_pushvalue(from, pos);
  luacxx_xmove(from, to);
}

// A key that reads as a whole number within int: a number, or a string that
// the interpreter reads as one ("3", " 3 ", "0x10"). Such keys address the
// integer slot both when read and when written. Other numbers (NaN, 1e10,
// 0.5) and their strings have no int to be cast to and go by their value.
bool lx_integer_key(lua_State* L, int pos, int& index) {
  int t = lua_type(L, pos);
  if (t != LUA_TNUMBER && !(t == LUA_TSTRING && lua_isnumber(L, pos))) return false;
  double x = lua_tonumber(L, pos);
  if (!(x >= -2147483648.0 && x <= 2147483647.0)) return false;
  int i = static_cast<int>(x);
  if (static_cast<double>(i) != x) return false;
  index = i;
  return true;
}
