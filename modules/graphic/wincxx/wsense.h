// Binding of handle sensitivities to number keys of a Lua table.
#pragma once

#include "wincxx/wbase.h"

#include <initializer_list>

struct wSenseKey {
  const char* key;
  double* value;  // the handle's current factor
};

// Binds the table t: keys whose value is nil get the handle's current
// factor; every key's change signal is connected to slot. With reg, the keys
// are registered with the macro recorder. Values already present are not
// read here: they take effect at the next change of one of the keys.
void wSenseBind(LuaObj const& t, std::initializer_list<wSenseKey> keys,
                Ptr<LuaObjRef>& w_sense, SigSlotBase const& slot, bool reg);

// Reads every key that holds a number into its factor.
void wSenseRead(Ptr<LuaObjRef> const& w_sense, std::initializer_list<wSenseKey> keys);
