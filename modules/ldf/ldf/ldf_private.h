// Shared between the ldf front end and its prompts.
#pragma once

#include <string>

#include "lua.hpp"

// The program name in messages; null while the prompt runs.
char const* ldf_progname();
void ldf_progname(char const* name);

// A protected call with _TRACEBACK as message handler, during which the
// interrupt key breaks into the prompt.
int ldf_lcall(lua_State* L, int nargs, int nresults);

// While it lives, the interrupt key arms a hook on L that runs the
// break-in prompt at the next Lua instruction. Nests.
class LdfInterruptible {
 public:
  explicit LdfInterruptible(lua_State* L);
  ~LdfInterruptible();
  LdfInterruptible(LdfInterruptible const&) = delete;
  LdfInterruptible& operator=(LdfInterruptible const&) = delete;

 private:
  lua_State* outer;
};

// The ldf prompt on L.
void ldf_manual_input(lua_State* L);
