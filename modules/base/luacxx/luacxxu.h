// Script loading, the module registry and the Lua error bridge.
//
// The process-wide interpreter, running Lua files and strings, the module
// wrapper scripts from the resource directory, compiled binding modules opened
// once per process, and Lua errors turned into fatal reports of "luacxx".
#pragma once

#include <functional>
#include <list>
#include <string>

#include "lua.hpp"
#include "stdcxx/ptr.h"

// ---- process-wide interpreter ----
lua_State* luacxx_lua_state(bool create);
void luacxx_lua_state(lua_State* L);
void luacxx_lua_state_close();

// ---- running Lua code ----
int luacxx_dofile(lua_State* L, const char* path);
int luacxx_dostring(lua_State* L, const char* chunk);
// The same; when the chunk fails, `first` runs with the error's text before
// it is reported, and the report is left out when it returns false.
int luacxx_dostring(lua_State* L, const char* chunk, std::function<bool(const char*)> const& first);

// ---- wrapper scripts and compiled modules ----
bool luacxx_open(lua_State* L, const char* name);
int luacxx_open(lua_State* L, int (*opener)(lua_State*), const char* name);
int luacxx_open_static(lua_State* L, int (*opener)(lua_State*), const char* name);
void luacxx_open_state_name(lua_State* L, const char* name);
std::string luacxx_open_calls();

// The record of one interpreter: what was opened in it and how often.
class LuaopenCalled {
public:
  struct item {
    std::string name;
    int count;
  };
  std::string display_name;
  lua_State* L;
  std::list<item> items;
  explicit LuaopenCalled(lua_State* l) : L(l) {}
};

class LuaopenRegis {
public:
  std::list<Ptr<LuaopenCalled>> records;
  LuaopenCalled& record(lua_State* L);
  void append(lua_State* L, std::string const& name);
  std::string luaopen_calls() const;
};

// ---- errors ----
void luacxx_error(lua_State* L, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void luacxx_error(lua_State* L);
[[noreturn]] void luacxx_pusherror(lua_State* L, const char* where, const char* text);
[[noreturn]] void luacxx_pusherror_res_at(lua_State* L, const char* where, const char* type,
                                          const char* function, const char* file, int line);
[[noreturn]] void luacxx_pusherror_args_at(lua_State* L, const char* where, const char* type,
                                           int argument, const char* function, const char* file,
                                           int line);
// The reporting source file and line are those of the raising code.
#define luacxx_pusherror_res(L, where, type, function) \
  luacxx_pusherror_res_at(L, where, type, function, __FILE__, __LINE__)
#define luacxx_pusherror_args(L, where, type, argument, function) \
  luacxx_pusherror_args_at(L, where, type, argument, function, __FILE__, __LINE__)

// ---- values between interpreters ----
// True when both interpreters are threads of one Lua universe (one registry),
// so that any value may move between them.
bool luacxx_same_universe(lua_State* a, lua_State* b);
void luacxx_xmove(lua_State* from, lua_State* to);

// ---- diagnostics ----
void luacxx_print_stack(lua_State* L);
void luacxx_call_stack(lua_State* L, std::string& out);
