// A setting by its key path below a kept table. Objects made below a
// temporary must die before it; one made from the whole path stands alone
// and may be returned. Entries of lists are written "#n".
#pragma once

#include "luacxx/luacxx.h"

#include <string>

// The key itself, even when it holds a reference to another key.
inline LuaObj glv2KeyRaw(LuaObjRef const& table, std::string const& path) {
  return LuaObj(&table.state, table.key_path + "." + path);
}

// The setting, followed through a reference that the key holds (as a key
// reached below its table would be), so that an alias reads, writes and
// signals as the key it names.
inline LuaObj glv2Key(LuaObjRef const& table, std::string const& path) {
  std::string mark, target;
  {
    LuaObj raw = glv2KeyRaw(table, path);
    if (raw.has_iter()) {
      {
        LuaObj first(raw, 1);
        LuaObjGet(mark, first);
      }
      if (mark == "LuaType(LuaObjRef)") {
        LuaObj second(raw, 2);
        LuaObjGet(target, second);
      }
    }
  }
  if (target.empty())
    return glv2KeyRaw(table, path);
  return LuaObj(&table.state, target);
}
