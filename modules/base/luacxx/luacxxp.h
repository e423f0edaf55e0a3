// Settings kept as Lua source, and Lua-source dumps of values and states.
//
// A settings file is read as data (luadata.h: no code of it runs with any
// library, within limits) into a private interpreter, and written
// as one assignment per global variable, in a form that reads back unchanged:
// strings escaped or in a long bracket whose level does not occur in them,
// keys that are not Lua names written as ["key"] or [number].
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "luacxx/luacxx.h"
#include "stdsys/filehold.h"

// One process at a time reads, merges and writes a settings file (see
// stdsys/filehold.h): the hold is taken before the file is read and passed
// to each new text before it takes the name.
using LuaFileHold = FileHold;

class LuaStatePersistent {
public:
  std::string fname;
  Ptr<LuaState> lstate;
  Signal1<bool&> sig_pre_pstate;  // a slot that clears the flag stops the file from being read
  Signal sig_pre_pout;            // emitted right before the file is written
  Slot<LuaStatePersistent> sl_pout{this, &LuaStatePersistent::on_pout};
  // The file did not load (or exists but could not be read): it is kept as it
  // is instead of being overwritten with whatever part of it ran.
  bool load_failed = false;
  // Why the file did not load, as its report on standard error gave it (for
  // a window that shows the user the same); empty while it loaded.
  std::string load_why;
  // Why the last pout() wrote nothing; empty after a write.
  std::string write_why;
  // What the last failed pout() left of the file (luacxx_file_left).
  std::string write_left;
  // How long pstate() waits for another process that holds the file; a
  // holder for the whole run (the viewer) does not wait.
  int hold_wait_ms = 0;
  // Only read (pstate takes no hold, pout writes nothing): set before pstate().
  bool read_only = false;
  // Another process held the file when it was read: it is not written.
  bool in_use = false;
  // The holder was this process (another settings object of this run).
  bool held_here = false;
  // What the file is called in messages ("Step file" for a step sequence's).
  std::string kind = "Settings file";
  LuaFileHold hold;

  explicit LuaStatePersistent(const char* fname);
  virtual ~LuaStatePersistent();
  LuaStatePersistent(LuaStatePersistent const&) = delete;
  LuaStatePersistent& operator=(LuaStatePersistent const&) = delete;

  LuaState* pstate();
  // Sets the plain globals of the Lua-source file `path`, read as data, in
  // the state; false, with the reason, when the file did not load.
  bool merge_file(std::string const& path, std::string& why);
  // The same from an open stream of the file `path`.
  bool merge_stream(FILE* f, std::string const& path, std::string& why);
  bool pout();
  void on_pout() { pout(); }
  void clear_state();
  bool clear_inifile();

private:
  void not_loaded(std::string const& why);
};

// Writes one value at a nesting level (the recursive writer).
void LuaObjDump(LuaObj const& o, std::ostream& os, int& level);
// "name = value" (the name and the line end only for a non-empty name).
void LuaObjDump(LuaObjRef const& o, const char* name, std::ostream& os);
// Appends the stream form and one more line end to a file.
bool LuaObjDump(LuaObjRef const& o, const char* name, const char* fname);
void LuaObjPrint(LuaObjRef const& o, const char* name);

// Every global of the state as "key = value" lines.
void LuaStateDump(LuaState const& state, std::ostream& os);
// The same into a file (replaced as a whole), followed by one more line end.
// Only a text that the settings reader takes whole is written: otherwise the
// file keeps what it held, a line on standard output says why, and false.
bool LuaStateDump(LuaState const& state, std::string fname);
// The same, with the reason for a file left as it was in `why`, and the
// hold of the writer on the file, if any.
bool LuaStateDump(LuaState const& state, std::string const& fname, std::string& why, LuaFileHold* hold = nullptr,
                  bool* kept = nullptr);

// The Lua functions LuaObjDump(value, name, fname) -> boolean and
// LuaObjPrint(value, name), ready to be registered by the binding module.
int luacxx_lua_LuaObjDump(lua_State* L);
int luacxx_lua_LuaObjPrint(lua_State* L);

// The literal forms of the writer, for other code that writes Lua source: a
// string as a one-line double-quoted literal, a number so that it reads back
// as the same double.
std::string luacxx_quoted_literal(std::string const& s);
std::string luacxx_number_literal(double x);

bool dump_skip(std::ostream& os, LuaIter& it, std::string type);
bool dump_skip(std::ostream& os, LuaIter& it);

// Writes `text` to the file `fname` names through the one writer of whole
// files (stdsys/wholefile.h), synced; a hold on the file passes to the new
// text. On failure a line on standard error names the file and the system's
// reason (also in *reason), *kept says whether the file holds what it held,
// and false.
bool luacxx_write_file(std::string const& fname, std::string const& text, LuaFileHold* hold = nullptr,
                       std::string* reason = nullptr, bool* kept = nullptr);
// What a failed write left, for a message: "<fname> keeps what it held",
// "<fname> is not made" (there was none before) or "<fname> was written in
// part".
std::string luacxx_file_left(std::string const& fname, bool kept, bool existed);
