// Walks the elements of a Lua table at 1, 2, ... up to the first nil.
#pragma once

#include "wincxx/wbase.h"

template <class F>
void wForEachI(LuaObj const& table, F f) {
  for (int i = 1;; ++i) {
    LuaObj e(table, i);
    if (e.is_nil())
      break;
    f(e);
  }
}
