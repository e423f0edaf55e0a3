// Grabs: frozen copies of a GL window's model drawing, declared in Lua as a
// list of {trigger, visible, reset} entries and replayed over the live model.
#pragma once

#include "wincxx/wbase.h"

class grab_info {
public:
  explicit grab_info(LuaObjRef const& entry);
  grab_info(grab_info const&) = delete;
  grab_info& operator=(grab_info const&) = delete;
  void on_grab() { grab_requested = true; }
  void on_visible();
  void on_reset() { reset_requested = true; }

  LuaObjRef entry;
  Slot<grab_info> sl_grab, sl_visible, sl_reset;
  bool grab_requested;
  bool reset_requested;
  bool visible;
};
