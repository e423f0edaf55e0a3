// The instruction bound of Lua text read as data: the bare data interpreter
// (luadata.h) and the data chunks that readers of other files run in a
// thread of their own stop at the same count.
#pragma once

#include "lua.hpp"

// What a data file may run; far more than one that the program wrote or a
// person wrote by hand ever needs.
extern const long luadata_max_instructions;

// Counts the instructions of the thread T from its making to its end, and
// stops it with the Lua error "the file runs too long" past the bound. It
// replaces T's hook while it lives and puts the one before back (a new
// thread takes its parent's: its own hook leaves the parent's watch as it
// is). It counts instructions, not time: a large grid built inside one
// call of the reader's own functions is not cut short.
class LuaDataLimit {
 public:
  explicit LuaDataLimit(lua_State* T);
  ~LuaDataLimit();
  LuaDataLimit(LuaDataLimit const&) = delete;
  LuaDataLimit& operator=(LuaDataLimit const&) = delete;

  // One more instruction; true when the bound is passed.
  static bool step(long& instructions) { return ++instructions > luadata_max_instructions; }

 private:
  static void hook(lua_State* T, lua_Debug*);
  lua_State* T;
  lua_Hook old_hook;
  int old_mask, old_count;
  long instructions = 0;
  LuaDataLimit* outer;
};
