// Lua source read as data: files the program wrote (settings, view states,
// the terminal history) and files a user received look alike, so they are
// run in a bare interpreter of their own (no library, an empty environment,
// limits on instructions, memory, bytes allocated and time) and only plain
// values (booleans, numbers, strings and tables of these) are taken over.
// Nothing in such a file can reach a file, a program or another interpreter.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "lua.hpp"

class LuaDataChunk {
public:
  LuaDataChunk();
  ~LuaDataChunk();
  LuaDataChunk(LuaDataChunk const&) = delete;
  LuaDataChunk& operator=(LuaDataChunk const&) = delete;

  // Reads the file and runs it; false, with why(), when it cannot be read,
  // is compiled code, does not parse, fails or runs out of a limit.
  bool run_file(std::string const& path);
  // The same from a stream open at the start of the file `path`.
  bool run_stream(FILE* f, std::string const& path);
  bool run_text(std::string const& text, const char* chunkname);

  // Calls `f` on the sandbox with its environment (the file's globals) on
  // top, in a protected call: reading the environment cannot end the
  // process, even with the memory budget used up. False, with why(), when
  // `f` raised an error.
  bool take(std::function<void(lua_State*)> const& f);

  // Sets every plain global of the file as a global of `into` (tables copied
  // whole, shared and self-containing tables kept so); other values are
  // left out. False, with why(), when the copy could not be completed.
  bool copy_globals(lua_State* into);

  std::string const& why() const { return why_; }

  struct Limits;

private:
  lua_State* S = nullptr;
  Limits* limits = nullptr;
  bool ran = false;
  std::string why_;
};
