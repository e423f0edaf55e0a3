// The settings of an interpreter kept aside and put back: every global
// whose value is plain (a boolean, number, string, or a table of such values
// and tables) is copied within the interpreter; libraries and other values
// are neither kept nor touched.
#pragma once

#include "luacxx/luacxx.h"

class LuaSnapshot {
public:
  explicit LuaSnapshot(LuaState const& state);
  ~LuaSnapshot();
  LuaSnapshot(LuaSnapshot const&) = delete;
  LuaSnapshot& operator=(LuaSnapshot const&) = delete;

  // The settings are as they were kept.
  bool same() const;
  // Removes the settings made since and puts every kept one back (copies
  // of the kept values: a later restore finds them as kept).
  void restore() const;

private:
  LuaState state;
  int ref;  // the kept copy, a table of the globals, in the registry
};
