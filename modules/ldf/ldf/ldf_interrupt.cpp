// The ldf prompt, the break-in prompt, and the interrupt key. SIGINT only
// arms a Lua hook; the hook runs the break-in prompt at the next safe point
// of the interrupted script, never inside the signal handler.
#include <csignal>
#include <cstdio>

#include "ldf/ldf.h"
#include "ldf/ldf_private.h"
#include "ldf/ldfmain.h"
#include "luacxx/luaprompt.h"

namespace {

// The state under the interrupt key, and whether a break-in is pending.
volatile sig_atomic_t interrupt_armed = 0;
lua_State* volatile interrupted_state = nullptr;

void interrupt_hook(lua_State* L, lua_Debug*) {
  lua_sethook(L, nullptr, 0, 0);
  interrupt_armed = 0;
  ldf_interrupt("interrupt>");
}

void on_sigint(int) {
  signal(SIGINT, on_sigint);
  if (lua_State* L = interrupted_state) {
    interrupt_armed = 1;
    lua_sethook(L, interrupt_hook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
  }
}

void set_global_string(lua_State* L, char const* name, char const* value) {
  lua_pushstring(L, name);
  if (value) lua_pushstring(L, value);
  else lua_pushnil(L);
  lua_rawset(L, LUA_GLOBALSINDEX);
}

// The text of _PROMPT2 (">> " when unset), kept as a string.
std::string prompt2(lua_State* L) {
  lua_pushstring(L, "_PROMPT2");
  lua_rawget(L, LUA_GLOBALSINDEX);
  std::string s = lua_isstring(L, -1) ? lua_tostring(L, -1) : ">> ";
  lua_pop(L, 1);
  return s;
}

void banner() {
  printf("\nWELCOME TO THE DARK SIDE OF THE MOON!\n^D resumes execution.\n");
}

}  // namespace

LdfInterruptible::LdfInterruptible(lua_State* L) : outer(interrupted_state) {
  interrupted_state = L;
  signal(SIGINT, on_sigint);
}

LdfInterruptible::~LdfInterruptible() {
  lua_State* const L = interrupted_state;
  interrupted_state = outer;
  if (outer) return;
  signal(SIGINT, SIG_DFL);
  if (interrupt_armed) {  // the key came after the last Lua instruction
    lua_sethook(L, nullptr, 0, 0);
    interrupt_armed = 0;
  }
}

int ldf_lcall(lua_State* L, int nargs, int nresults) {
  LdfInterruptible during(L);
  return luacxx_traceback_call(L, nargs, nresults);
}

void ldf_manual_input(lua_State* L) {
  char const* const name = ldf_progname();
  ldf_progname(nullptr);
  // The prompt's statements run on a fresh part of the stack.
  int const top = lua_gettop(L);
  lua_pushcfunction(L, [](lua_State* S) -> int {
    lua_settop(S, 0);
    return luacxx_prompt_loop(S, ldf_progname(), ldf_lcall);
  });
  if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
  lua_settop(L, top);
  ldf_progname(name);
}

void ldf_interrupt(char const* prompt) {
  lua_State* L = ldf_lua_state();
  if (!L) return;
  if (!prompt) {
    ldf_manual_input(L);
    return;
  }
  std::string const p2 = prompt2(L);
  set_global_string(L, "_PROMPT", prompt);
  bool const breakin = std::string(prompt) == "interrupt>";
  if (breakin) banner();
  ldf_manual_input(L);
  if (breakin) printf("Resume.\n");
  fflush(stdout);
  set_global_string(L, "_PROMPT", p2.c_str());
}

void ldf_break(char* prompt, void* object, char const* type) {
  lua_State* L = ldf_lua_state();
  if (!L) return;
  if (object) {
    lua_pushlightuserdata(L, object);
    lua_setglobal(L, "this");
  }
  banner();
  printf(object ? "Global variable \"this\" has type %s\n"
                : "Error: Wrong type %s specified in ldfbreak.\n",
         type ? type : "(null)");
  std::string const p2 = prompt2(L);
  set_global_string(L, "_PROMPT", prompt);
  ldf_manual_input(L);
  set_global_string(L, "_PROMPT", p2.c_str());
  printf("Resume.\n");
  fflush(stdout);
  lua_pushnil(L);
  lua_setglobal(L, "this");
}
