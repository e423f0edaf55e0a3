/*
 * Switches an object on or off from a list of Lua booleans. Adding a condition or a change signal
 * from a bound value runs on_active() over the whole list, and the derived class carries out the
 * result in activate() or deactivate().
 */
#include "wincxx/wactivate.h"

wActivate::wActivate() : sl_active(this, &wActivate::on_active), notflag(false) {}

wActivate::~wActivate() {}

void wActivate::set_activeobj(LuaObj const& o) { set_activeobj(o, false); }

void wActivate::set_activeobj_not(LuaObj const& o) { set_activeobj(o, true); }

void wActivate::set_activeobj(LuaObj const& o, bool inverted) {
  if (is_entry(LuaObjRef(o)))
    return;
  activeobjs.push_back(activeobj_entry{Ptr<LuaObjRef>(new LuaObjRef(o)), inverted});
  on_active();
  // One connection per key, however often the key was added or cleared.
  Signal* s = o.force_changed_signal();
  if (s) {
    s->disconnect(sl_active);
    s->connect(sl_active);
  }
}

void wActivate::on_active() {
  bool active = true;
  for (auto const& e : activeobjs) {
    bool b = true;
    if (!LuaObjGet(b, **e.obj))
      continue;  // not a boolean: the condition does not count
    active = active && (e.inv ? !b : b);
  }
  // With no boolean to count, active stays true; notflag flips the outcome, so true with notflag
  // set deactivates.
  if (active != notflag)
    activate();
  else
    deactivate();
}

void wActivate::clear_activeobj() { activeobjs.clear(); }

bool wActivate::is_entry(LuaObjRef const& r) const {
  for (auto const& e : activeobjs)
    if (*e.obj == r)
      return true;
  return false;
}
