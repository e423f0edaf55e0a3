// Preparing interpreters for ldf files: the standard libraries, the ldf
// dofile, the base binding module and the registered extensions; typed
// results of scripts and the repository accessors.
#include <cstring>
#include <string>
#include <vector>

#include "ldf/ldf.h"
#include "luacxx/luacxxu.h"
#include "luacxx/swigext_lua.h"
#include "luacxx/swigext_raise.h"
#include "stdcxx/vxassert.h"
#include "swigluabase/swl_base_open.h"

lua_State* ldf_readstring_state = nullptr;

namespace {

struct ldfExtension {
  std::string name;
  int (*ex_open)(lua_State*);
};

std::vector<ldfExtension>& extension() {
  static std::vector<ldfExtension> list;
  return list;
}

// The debug library, with _TRACEBACK as the message handler of chunks.
int open_debug(lua_State* L) {
  lua_pushcfunction(L, luaopen_debug);
  lua_call(L, 0, 0);
  lua_getglobal(L, "debug");
  lua_getfield(L, -1, "traceback");
  lua_setglobal(L, "_TRACEBACK");
  lua_pop(L, 1);
  return 0;
}

struct LuaLib {
  char const* name;
  int (*open)(lua_State*);
};

// "loadlib" is the package library; "os" was part of "io".
LuaLib const lualibs[] = {{"base", luaopen_base},     {"table", luaopen_table},
                          {"io", luaopen_io},         {"os", luaopen_os},
                          {"string", luaopen_string}, {"math", luaopen_math},
                          {"debug", open_debug},      {"loadlib", luaopen_package},
                          {"ldf", ldf_open},          {nullptr, nullptr}};

// dofile([path [, offset]]): reads path (standard input when nil; a leading
// "|" reads a command's output) and returns what its chunks returned, or
// nil and the reason when a block was refused. A file that cannot be
// opened is an error, as for Lua's own dofile.
int lua_ldf_dofile(lua_State* L) {
  int const base = lua_isnumber(L, 2) ? 2 : 1;
  double const offset = base == 2 ? lua_tonumber(L, 2) : 0;
  lua_settop(L, base);
  size_t len = 0;
  char const* path = lua_isstring(L, 1) ? lua_tolstring(L, 1, &len) : nullptr;
  // The system would open the name only up to a NUL byte: another file.
  if (path && strlen(path) != len) return luaL_error(L, "dofile: the file name holds a NUL byte");
  std::string const held = path ? path : "";
  std::string refusal, unopened;
  ldf_doname(L, path ? held.c_str() : nullptr, offset, &refusal, &unopened);
  if (!unopened.empty()) {
    lua_pushlstring(L, unopened.data(), unopened.size());
    return lua_error(L);
  }
  // The arrays of a refused block are filled in part: the script is told
  // by nil and the reason in place of what the chunks returned (the session
  // goes on, as after any reported read).
  if (!refusal.empty()) {
    lua_settop(L, base);
    lua_pushnil(L);
    lua_pushfstring(L, "dofile: %s", refusal.c_str());
    return 2;
  }
  return lua_gettop(L) - base;
}

// A fatal report of the read (an offset it cannot reach, a handler's) is
// an error of the script that called dofile.
int lua_ldf_dofile_scoped(lua_State* L) { return swigext_raise_scoped(L, lua_ldf_dofile); }

// The object of the binding userdata on top, when it has the type.
void* typed_result(lua_State* L, char const* what, char const* type) {
  if (lua_gettop(L) == 0 || lua_isnil(L, -1)) {
    fprintf(stderr, "Missing return value in %s\n", what);
    return nullptr;
  }
  void* p = nullptr;
  if (_swigext_touserdata(L, -1, &p, type)) return p;
  // A userdata of another type is refused like any other value: raising a
  // Lua error here would end a caller that runs outside a protected call.
  fprintf(stderr, "Wrong return type in  %s: should be %s\n", what, type);
  lua_pop(L, 1);
  return nullptr;
}

// Runs "return expr" in the repository; leaves the value at the top.
bool repository_eval(struct_ldfRepository* r, char const* expr) {
  std::string const code = std::string("return ") + expr;
  int const top = lua_gettop(r->L);
  luacxx_dostring(r->L, code.c_str());
  if (lua_gettop(r->L) == top) lua_pushnil(r->L);
  return true;
}

// A module the state opened is what require gives for its name, as in the
// program's interpreter: scripts written for either start with require.
void mark_loaded(lua_State* L, char const* name) {
  int const top = lua_gettop(L);
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "loaded");
    lua_getglobal(L, name);
    if (lua_istable(L, -2) && lua_istable(L, -1)) lua_setfield(L, -2, name);
  }
  lua_settop(L, top);
}

}  // namespace

int ldf_open(lua_State* L) {
  lua_pushcfunction(L, lua_ldf_dofile_scoped);
  lua_setglobal(L, "dofile");
  VX_ASSERT(luacxx_open_static(L, swl_base_open, "mbase"), "ldf_open");
  mark_loaded(L, "mbase");
  for (ldfExtension const& e : extension()) {
    int const opened = luacxx_open(L, e.ex_open, e.name.c_str());
    VX_ASSERT(opened, "ldf_open");
    if (!e.name.empty()) mark_loaded(L, e.name.c_str());
  }
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 1;
}

void ldf_openstdlibs(lua_State* L) {
  for (LuaLib const* lib = lualibs; lib->name; ++lib) {
    luacxx_open(L, lib->open, lib->name);
    lua_settop(L, 0);
  }
}

int ldf_extend(int (*open)(lua_State*), char const* name) {
  for (ldfExtension const& e : extension())
    if (e.ex_open == open) return 0;
  extension().push_back({name ? name : "", open});
  return 1;
}

void* ldf_readstring(lua_State* L, char const* code, char const* type) {
  VX_ASSERT(L != nullptr, "ldf_readstring");
  ldf_readstring_state = L;
  ldf_openstdlibs(L);
  luacxx_dostring(L, code);
  void* p = typed_result(L, code, type);
  ldf_readstring_state = nullptr;
  return p;
}

void* ldf_read(lua_State* L, char const* path, char const* type) {
  VX_ASSERT(L != nullptr, "ldf_read");
  ldf_dofile(L, path, 0);
  return typed_result(L, path, type);
}

double ldfGetDouble(struct_ldfRepository* r, char const* expr) {
  repository_eval(r, expr);
  double v = 0;
  if (lua_isnumber(r->L, -1)) v = lua_tonumber(r->L, -1);
  else printf("error: unable to obtain number %s from repository %s", expr, r->name);
  lua_pop(r->L, 1);
  return v;
}

int ldfGetInt(struct_ldfRepository* r, char const* expr) { return (int)ldfGetDouble(r, expr); }

char const* ldfGetString(struct_ldfRepository* r, char const* expr) {
  repository_eval(r, expr);
  char const* s = nullptr;
  if (lua_isstring(r->L, -1)) s = lua_tostring(r->L, -1);
  else printf("error: unable to obtain string %s from repository %s", expr, r->name);
  lua_pop(r->L, 1);  // the string stays interned while the state keeps it; copy it at once
  return s;
}

void* ldfGetObject(struct_ldfRepository* r, char const* expr, char const* type) {
  repository_eval(r, expr);
  void* p = nullptr;
  if (!_swigext_touserdata(r->L, -1, &p, type)) {
    // Reported and refused; no Lua error, which would end a caller outside
    // a protected call.
    printf("error: unable to obtain %s  object %s from repository %s", type, expr, r->name);
  }
  lua_pop(r->L, 1);
  return p;
}
