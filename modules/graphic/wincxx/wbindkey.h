// The binding of a widget's current integer key to a Lua number, shared by
// the widgets that show one keyed child at a time.
#pragma once

#include "wincxx/wbase.h"

// Keeps a reference to `ref` in `w_status`, moves the single connection of
// `slot` to the value's change signal, registers the value with the macro
// recorder and returns that signal.
Signal* wBindKey(Ptr<LuaObjRef>& w_status, LuaObjRef const& ref, SigSlotBase const& slot);

// Writes `key` to the bound value as a Lua number; unbound, emits `*sigp`.
void wWriteKey(Ptr<LuaObjRef> const& w_status, Signal* sigp, int key);
