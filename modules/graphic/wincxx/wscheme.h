// The scheme registry: the names of the toolkit's looks, and the look chosen
// by a bound Lua value (a position in the names or a name).
#pragma once

#include "wincxx/wbase.h"

class wGlSchemeInfo {
public:
  wGlSchemeInfo();
  void set_selobj(LuaObjRef const& selection);
  void on_scheme_changed();
  void append(const char* name);

  Ptr<LuaObjRef> selobj;
  LuaState state;
  int next_pos;
  Slot<wGlSchemeInfo> sl_scheme_changed;
};

extern Ptr<wGlSchemeInfo> wincxx_scheme;

void init_wincxx_schemes();
LuaObjRef wSchemeNames();
void wSchemeSelect(LuaObjRef const& selection);
Ptr<LuaObjRef> wSchemeSelect();
