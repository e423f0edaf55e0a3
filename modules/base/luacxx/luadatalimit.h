// The bounds of Lua text read as data: the bare data interpreter
// (luadata.h) and the data files that readers of other files run in a
// thread of the program's interpreter stop at the same counts.
#pragma once

#include <cstddef>

#include "lua.hpp"

// What a data file may run; far more than one that the program wrote or a
// person wrote by hand ever needs.
extern const long luadata_max_instructions;
// What a data file may allocate in all: copying or doubling strings again
// and again takes all memory, or minutes, within the instruction bound.
extern const size_t luadata_max_churn;

// Bounds a data file run in the thread T, from its making to its end: its
// instructions (the Lua error "the file runs too long" past the bound) and,
// while run() runs it, the bytes allocated (a memory error past the bound).
// Strings have no methods while it lives: one call of the string library
// (a pattern that backtracks, a huge repetition) runs inside the library,
// where no instruction is counted. It replaces T's hook while it lives and
// puts the one before back (a new thread takes its parent's: its own hook
// leaves the parent's watch as it is). It counts instructions, not time: a
// large grid built inside one call of the reader's own functions is not
// cut short.
class LuaDataLimit {
 public:
  explicit LuaDataLimit(lua_State* T);
  ~LuaDataLimit();
  LuaDataLimit(LuaDataLimit const&) = delete;
  LuaDataLimit& operator=(LuaDataLimit const&) = delete;

  // lua_pcall of the function on top of T, without arguments, all results
  // kept. Allocations count only here: outside a protected call of its
  // own, a memory error would leave the reader's frames unwound.
  int run();
  lua_State* thread() const { return T; }
  // Whether the allocation bound stopped the file.
  bool over_churn() const { return refused; }

  // One more instruction; true when the bound is passed.
  static bool step(long& instructions) { return ++instructions > luadata_max_instructions; }

 private:
  static void hook(lua_State* T, lua_Debug*);
  static void* alloc(void* ud, void* ptr, size_t osize, size_t nsize);
  lua_State* T;
  lua_Hook old_hook;
  int old_mask, old_count;
  long instructions = 0;
  LuaDataLimit* outer;
  lua_Alloc old_alloc;
  void* old_ud = nullptr;
  size_t churned = 0;
  bool running = false, refused = false;
  int string_methods = LUA_NOREF;  // the strings' metatable, kept aside
};
