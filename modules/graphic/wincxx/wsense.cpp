#include "wincxx/wsense.h"

void wSenseBind(LuaObj const& t, std::initializer_list<wSenseKey> keys,
                Ptr<LuaObjRef>& w_sense, SigSlotBase const& slot, bool reg) {
  slot.disconnect();
  w_sense = new LuaObjRef(t);
  for (auto const& k : keys) {
    LuaObj v(t, k.key);
    if (v.is_nil())
      v = Ptr<LuaType>(new LuaNumber(*k.value));
  }
  for (auto const& k : keys) {
    LuaObj v(t, k.key);
    if (Signal* s = v.force_changed_signal())
      s->connect(slot);
  }
  if (reg)
    for (auto const& k : keys)
      macro_register(LuaObjRef(LuaObj(t, k.key)), nullptr);
}

void wSenseRead(Ptr<LuaObjRef> const& w_sense, std::initializer_list<wSenseKey> keys) {
  if (!w_sense)
    return;
  for (auto const& k : keys)
    LuaObjGet(*k.value, (**w_sense)[k.key]);
}
