// Activity of a widget or menu entry bound to Lua boolean conditions.
#pragma once

#include "wincxx/wbase.h"

#include <list>

class wActivate {
public:
  wActivate();
  virtual ~wActivate();

  void set_activeobj(LuaObj const& o);
  void set_activeobj_not(LuaObj const& o);
  void set_activeobj(LuaObj const& o, bool inverted);
  void on_active();
  void clear_activeobj();
  bool is_entry(LuaObjRef const& r) const;
  void set_not(bool on) { notflag = on; }

  virtual void activate() = 0;
  virtual void deactivate() = 0;

  struct activeobj_entry {
    Ptr<LuaObjRef> obj;
    bool inv;
  };

private:
  std::list<activeobj_entry> activeobjs;
  // Declared after the list so that it goes first on destruction: no change
  // signal reaches the object while its conditions are being released.
  Slot<wActivate> sl_active;
  bool notflag;
};
