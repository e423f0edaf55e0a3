// Named on/off debug switches of the graphic modules, mirrored as rows
// {name, on} in a Lua table of a private Lua state.
#pragma once

#include "wincxx/wbase.h"

#include <list>
#include <string>

class wDbgPrintf_type {
public:
  wDbgPrintf_type();
  void set(std::string const& name, bool on);
  void append_dbg(std::string const& name, bool on);
  void on_changed();
  // The state of a switch through the one-entry cache; off when unknown.
  bool is_on(std::string const& name);
  int position(std::string const& name) const;  // 1-based; 0 when unknown

  struct dbg_entry {
    std::string dbg_name;
    bool dbg_on;
  };
  std::list<dbg_entry> dbg_list;
  std::string last_name;
  bool last_on;
  Slot<wDbgPrintf_type> sl_changed;
  LuaState dbg_state;
  LuaObjRef po;
};

void wDbgPrintf(std::string const& name, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void wDbgSet(std::string const& name, bool on);
LuaObjRef wDbgSwitches();
LuaObjRef wDbgSwitch(std::string const& name);
