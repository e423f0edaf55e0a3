// Walks the elements of a Lua table at 1, 2, ... up to the first nil.
#pragma once

#include "wincxx/wbase.h"

template <class F>
void wForEachI(LuaObj const& table, F f) {
  // The iterator's step() re-reads at `index`; advancing is the caller's.
  for (LuaIterI i(table); i.valid; ++i.index, i.step())
    f(*i);
}
