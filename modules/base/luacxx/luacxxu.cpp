// Script loading, the module registry and the Lua error bridge.
#include "luacxx/luacxxu.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "stdcxx/error.h"
#include "stdcxx/sig.h"
#include "stdsys/file.h"

namespace {

lua_State* static_luacxx_lua_state = nullptr;
bool static_luacxx_lua_state_force = false;

// Never destroyed: interpreters held in static objects are closed at exit,
// after this file's statics may be gone, and still drop their records then.
LuaopenRegis& regis() {
  static auto* r = new LuaopenRegis;
  return *r;
}

// The text of the error value on top of the stack. A value without a text
// form is named by its type, so that the report still says what happened.
const char* error_text(lua_State* L) {
  const char* s = lua_tostring(L, -1);
  if (s) return s;
  lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, -1));
  lua_replace(L, -2);
  return lua_tostring(L, -1);
}

int run_loaded(lua_State* L, int status, std::function<bool(const char*)> const& first = nullptr) {
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (status != 0 && (!first || first(error_text(L)))) ErrorMsg("luacxx", error_text(L), true);
  return status;
}

int call_opener(lua_State* L, int (*opener)(lua_State*), const char* name) {
  int top = lua_gettop(L);
  lua_checkstack(L, 2);
  lua_pushcfunction(L, opener);
  lua_pushstring(L, name);
  if (lua_pcall(L, 1, LUA_MULTRET, 0) != 0) {
    ErrorMsg("luacxx", error_text(L), true);
    lua_settop(L, top);
    return 0;
  }
  return lua_gettop(L) - top;
}

}  // namespace

// ---- process-wide interpreter ----

lua_State* luacxx_lua_state(bool create) {
  if (!static_luacxx_lua_state && create) {
    static_luacxx_lua_state = lua_open();
    static_luacxx_lua_state_force = true;
  }
  return static_luacxx_lua_state;
}

void luacxx_lua_state(lua_State* L) {
  if (static_luacxx_lua_state) {
    printf("luacxx_lua_state(l): warning global state already defined\n");
    return;
  }
  static_luacxx_lua_state = L;
  static_luacxx_lua_state_force = false;
}

void luacxx_lua_state_close() {
  if (static_luacxx_lua_state_force && static_luacxx_lua_state) lua_close(static_luacxx_lua_state);
  static_luacxx_lua_state = nullptr;
  static_luacxx_lua_state_force = false;
}

// ---- running Lua code ----

int luacxx_dofile(lua_State* L, const char* path) {
  return run_loaded(L, luaL_loadfile(L, path));
}

int luacxx_dostring(lua_State* L, const char* chunk) {
  return run_loaded(L, luaL_loadbuffer(L, chunk, strlen(chunk), chunk));
}

int luacxx_dostring(lua_State* L, const char* chunk, std::function<bool(const char*)> const& first) {
  return run_loaded(L, luaL_loadbuffer(L, chunk, strlen(chunk), chunk), first);
}

// ---- wrapper scripts and compiled modules ----

bool luacxx_open(lua_State* L, const char* name) {
  const char* found = fileResFile(name);
  if (!found) {
    printf("missing resource file: luacxx_open(L,%s)\n", name);
    return false;
  }
  std::string path = found;
  regis().append(L, std::string(" ") + fileBaseename(path.c_str()));
  int top = lua_gettop(L);
  int status = luaL_loadfile(L, path.c_str());
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  if (status == 0) return true;
  ErrorMsg("luacxx", error_text(L), true);
  lua_settop(L, top);  // the report returned: the caller's stack as it was
  return false;
}

// Openers run as Lua functions (lua_pcall), as the 5.1 libraries need a calling
// environment; the result is the number of values the opener returned, which
// are left on the stack as a direct call would leave them.
int luacxx_open(lua_State* L, int (*opener)(lua_State*), const char* name) {
  regis().append(L, name);
  return call_opener(L, opener, name);
}

int luacxx_open_static(lua_State* L, int (*opener)(lua_State*), const char* name) {
  for (auto const& rec : regis().records)
    for (auto const& it : rec->items)
      if (it.name == name) {
        if (rec->L == L) return 1;
        printf("static module already loaded in another lua_State; called: "
               "luacxx_open_static(L=%p,%s)\n",
               static_cast<void*>(L), name);
        return 0;
      }
  regis().append(L, name);
  return call_opener(L, opener, name);
}

void luacxx_open_state_name(lua_State* L, const char* name) {
  regis().record(L).display_name = name;
}

std::string luacxx_open_calls() { return regis().luaopen_calls(); }

namespace {
// The record of an interpreter lasts as long as the interpreter: a sentinel in
// its registry drops the record when the interpreter is closed, whoever closes
// it, so that a new interpreter at the same address starts without one.
const char* const record_sentinel = "luacxx.LuaopenCalled";

int drop_record(lua_State* L) {
  lua_State* owner = *static_cast<lua_State**>(lua_touserdata(L, 1));
  regis().records.remove_if([owner](Ptr<LuaopenCalled> const& r) { return r->L == owner; });
  return 0;
}

void watch_close(lua_State* L) {
  lua_checkstack(L, 3);
  lua_pushlightuserdata(L, L);
  *static_cast<lua_State**>(lua_newuserdata(L, sizeof(lua_State*))) = L;
  if (luaL_newmetatable(L, record_sentinel)) {
    lua_pushcfunction(L, drop_record);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}
}  // namespace

LuaopenCalled& LuaopenRegis::record(lua_State* L) {
  for (auto& rec : records)
    if (rec->L == L) return *rec;
  records.push_back(Ptr<LuaopenCalled>(new LuaopenCalled(L)));
  watch_close(L);
  return *records.back();
}

void LuaopenRegis::append(lua_State* L, std::string const& name) {
  LuaopenCalled& rec = record(L);
  for (auto& it : rec.items)
    if (it.name == name) {
      ++it.count;
      return;
    }
  rec.items.push_back({name, 1});
}

std::string LuaopenRegis::luaopen_calls() const {
  std::string out;
  char buf[64];
  for (auto const& rec : records) {
    snprintf(buf, sizeof buf, "(%p) ", static_cast<void*>(rec->L));
    out += "\n lua_State ";
    out += buf;
    if (!rec->display_name.empty()) out += "- " + rec->display_name;
    out += "\n";
    for (auto const& it : rec->items) {
      snprintf(buf, sizeof buf, "  (%d x) ", it.count);
      out += buf + it.name + "\n";
    }
  }
  return out;
}

// ---- errors ----

void luacxx_error(lua_State* L, const char* fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  lua_pushstring(L, buf);
  ErrorMsg("luacxx", lua_tostring(L, -1), true);
}

void luacxx_error(lua_State* L) { ErrorMsg("luacxx", error_text(L), true); }

void luacxx_pusherror(lua_State* L, const char* where, const char* text) {
  lua_pushfstring(L, "%s: %s\n", where, text);
  lua_error(L);
  abort();  // lua_error does not return
}

namespace {
[[noreturn]] void raise_formatted(lua_State* L, const char* fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  lua_pushstring(L, buf);
  lua_error(L);
  abort();
}
}  // namespace

void luacxx_pusherror_res_at(lua_State* L, const char* where, const char* type,
                             const char* function, const char* file, int line) {
  raise_formatted(L, "%s: return type `%s\xAB form call of `%s\xAB expected .\n%s: %d", where, type,
                  function, file, line);
}

void luacxx_pusherror_args_at(lua_State* L, const char* where, const char* type, int argument,
                              const char* function, const char* file, int line) {
  raise_formatted(L, "%s: expected type `%s\xAB for arg`%d\xAB in call of `%s\xAB.\n%s: %d", where,
                  type, argument, function, file, line);
}

// ---- values between interpreters ----

bool luacxx_same_universe(lua_State* a, lua_State* b) {
  return a == b || lua_topointer(a, LUA_REGISTRYINDEX) == lua_topointer(b, LUA_REGISTRYINDEX);
}

// Independent interpreters share no memory: only values without interpreter-
// owned data are copied across, strings by their text. Tables, functions,
// full userdata and threads stay where they are; asking to move one is
// reported, and a nil takes its place so that both stacks stay balanced.
void luacxx_xmove(lua_State* from, lua_State* to) {
  if (from == to) return;
  if (luacxx_same_universe(from, to)) {
    lua_xmove(from, to, 1);
    return;
  }
  lua_checkstack(to, 2);
  switch (lua_type(from, -1)) {
    case LUA_TNIL: lua_pushnil(to); break;
    case LUA_TBOOLEAN: lua_pushboolean(to, lua_toboolean(from, -1)); break;
    case LUA_TNUMBER: lua_pushnumber(to, lua_tonumber(from, -1)); break;
    case LUA_TLIGHTUSERDATA: lua_pushlightuserdata(to, lua_touserdata(from, -1)); break;
    case LUA_TSTRING: {
      size_t n = 0;
      const char* s = lua_tolstring(from, -1, &n);
      lua_pushlstring(to, s, n);
      break;
    }
    case LUA_TTABLE:
      luacxx_error(from, "can not move a table between diffrent Lua states");
      lua_pop(from, 1);
      lua_pushnil(to);
      break;
    default:
      luacxx_error(from, "can not move a %s between diffrent Lua states", luaL_typename(from, -1));
      lua_pop(from, 1);
      lua_pushnil(to);
      break;
  }
  lua_pop(from, 1);
}

// ---- diagnostics ----

void luacxx_print_stack(lua_State* L) {
  int n = lua_gettop(L);
  printf("stack is size %d============== (lua_State)\n", n);
  for (int i = n; i >= 1; --i)
    printf("  %d %p(%s)\n", i, lua_topointer(L, i), lua_typename(L, lua_type(L, i)));
  printf("end stack==============\n");
  fflush(stdout);
}

void luacxx_call_stack(lua_State* L, std::string& out) {
  if (!L) return;
  lua_Debug ar;
  char buf[4096];
  for (int level = 0; lua_getstack(L, level, &ar); ++level) {
    lua_getinfo(L, "nSul", &ar);
    if (ar.name && ar.currentline < 0)
      snprintf(buf, sizeof buf, " by: %s %s ", ar.name, ar.short_src);
    else if (ar.name && ar.currentline == 0)
      snprintf(buf, sizeof buf, " ...\n");
    else if (ar.name)
      snprintf(buf, sizeof buf, " by: %s (%s: %i)\n", ar.name, ar.short_src, ar.currentline);
    else if (ar.currentline <= 0)
      snprintf(buf, sizeof buf, " ...\n");
    else
      snprintf(buf, sizeof buf, "(%s: %i)\n", ar.short_src, ar.currentline);
    out += buf;
  }
}
