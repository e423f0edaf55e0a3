// The read-eval-print loop of the terminal prompts, and
// LuaState::interactive.
#include <cstdio>
#include <cstring>

#include "luacxx/luacxx.h"
#include "luacxx/luaprompt.h"

namespace {

// Drives a terminal prompt: each round clears the stack, reads a line, joins continuation lines
// until the text compiles or fails for good, runs the chunk through the given call and prints its
// results. The helpers share the Lua stack: position 1 holds the source text while it loads, and
// once that is removed only the chunk and then its results or error message remain.
// LuaState::interactive enters the loop through lua_cpcall, so an error raised outside a
// statement's own protected call ends the prompt with status 1.
const char* global_text(lua_State* L, const char* name, const char* dflt) {
  lua_pushstring(L, name);
  lua_rawget(L, LUA_GLOBALSINDEX);
  const char* s = lua_isstring(L, -1) ? lua_tostring(L, -1) : dflt;
  lua_pop(L, 1);  // the text stays reachable through the global
  return s;
}

// Both the 5.0 and the 5.1 wording of an unfinished statement.
bool incomplete(lua_State* L, int status) {
  if (status != LUA_ERRSYNTAX) return false;
  const char* msg = lua_tostring(L, -1);
  return msg && (strstr(msg, "near `<eof>'") || strstr(msg, "near '<eof>'"));
}

void report(const char* prefix, const char* msg) {
  if (prefix) fprintf(stderr, "%s: ", prefix);
  fprintf(stderr, "%s\n", msg);
  fflush(stderr);
}

void report_top(lua_State* L, const char* prefix) {
  const char* msg = lua_tostring(L, -1);
  report(prefix, msg ? msg : "(error with no message)");
  lua_pop(L, 1);
}

// Loads the statement at position 1, reading continuation lines while it is
// unfinished. -1 at the end of input.
int load_statement(lua_State* L) {
  for (;;) {
    size_t n;
    const char* text = lua_tolstring(L, 1, &n);
    int status = luaL_loadbuffer(L, text, n, "=stdin");
    if (!incomplete(L, status)) return status;
    // Drops the syntax error message, so that the line read next lands at position 2.
    lua_pop(L, 1);
    if (!luacxx_readline(L, global_text(L, "_PROMPT2", ">> "))) return -1;
    lua_pushvalue(L, 1);
    lua_pushliteral(L, "\n");
    // The stack is text, line, text, "\n", so -3 is the new line and the concat yields text,
    // newline, line.
    lua_pushvalue(L, -3);
    lua_concat(L, 3);
    lua_replace(L, 1);
    lua_settop(L, 1);
  }
}

void print_results(lua_State* L, const char* prefix) {
  // Counts the whole stack as results, so the caller must have removed the source text first.
  int const n = lua_gettop(L);
  if (n == 0) return;
  lua_getglobal(L, "print");
  lua_insert(L, 1);
  if (lua_pcall(L, n, 0, 0) != 0) {
    const char* msg = lua_tostring(L, -1);
    report(prefix, lua_pushfstring(L, "error calling `print' (%s)", msg ? msg : "(error with no message)"));
  }
}

struct Interactive {
  const char* prompt;
};

int luacxx_pmain(lua_State* L) {
  Interactive* a = static_cast<Interactive*>(lua_touserdata(L, 1));
  lua_pushstring(L, "_PROMPT");
  lua_pushstring(L, a->prompt);
  lua_rawset(L, LUA_GLOBALSINDEX);
  lua_settop(L, 0);
  return luacxx_prompt_loop(L, "LuaState", luacxx_traceback_call);
}

}  // namespace

int luacxx_traceback_call(lua_State* L, int nargs, int nresults) {
  // The function's own position: with one value on the stack and nargs 0 it is 1. The handler goes
  // in there and shifts the function and its arguments up by one; removing it afterwards leaves
  // just the results or the message.
  int const base = lua_gettop(L) - nargs;
  lua_pushstring(L, "_TRACEBACK");
  lua_rawget(L, LUA_GLOBALSINDEX);
  lua_insert(L, base);
  int const status = lua_pcall(L, nargs, nresults, base);
  lua_remove(L, base);
  return status;
}

int luacxx_prompt_loop(lua_State* L, const char* prefix, luacxx_prompt_call call) {
  for (;;) {
    lua_settop(L, 0);
    if (!luacxx_readline(L, global_text(L, "_PROMPT", "> "))) break;
    const char* line = lua_tostring(L, 1);
    // "=1+2" becomes "return 1+2", and it is this rewritten form that enters the history.
    if (line[0] == '=') {
      lua_pushfstring(L, "return %s", line + 1);
      lua_replace(L, 1);
    }
    int status = load_statement(L);
    // Load statuses are never negative, so -1 can only mean that input ended.
    if (status == -1) break;
    luacxx_add_history(lua_tostring(L, 1));
    lua_remove(L, 1);
    if (status == 0) status = call(L, 0, LUA_MULTRET);
    if (status != 0) {
      report_top(L, prefix);
      continue;
    }
    print_results(L, prefix);
  }
  lua_settop(L, 0);
  fputs("\n", stdout);
  fflush(stdout);
  return 0;
}

int LuaState::interactive(const char* prompt) {
  printf("Ctrl-D resumes execution.\n");
  fflush(stdout);
  Interactive a{prompt};
  lua_State* l = L();
  int const top = lua_gettop(l);
  if (lua_cpcall(l, luacxx_pmain, &a) == 0) {
    lua_settop(l, top);
    return 0;
  }
  report_top(l, "LuaState");
  lua_settop(l, top);
  return 1;
}
