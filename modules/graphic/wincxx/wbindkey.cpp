// Binding and writing an integer key held in a Lua number.
#include "wincxx/wbindkey.h"

Signal* wBindKey(Ptr<LuaObjRef>& w_status, LuaObjRef const& ref, SigSlotBase const& slot) {
  w_status = Ptr<LuaObjRef>(new LuaObjRef(ref));
  slot.disconnect();
  Signal* s = (*ref).force_changed_signal();
  if (s)
    s->connect(slot);
  macro_register(ref, nullptr);
  return s;
}

void wWriteKey(Ptr<LuaObjRef> const& w_status, Signal* sigp, int key) {
  if (!w_status) {
    if (sigp)
      (*sigp)();
    return;
  }
  **w_status = Ptr<LuaType>(new LuaNumber(key));
}
