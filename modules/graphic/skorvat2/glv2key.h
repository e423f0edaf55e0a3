// A setting by its key path below a kept table. Objects made below a
// temporary must die before it; one made from the whole path stands alone
// and may be returned. Entries of lists are written "#n".
#pragma once

#include "luacxx/luacxx.h"

#include <string>

inline LuaObj glv2Key(LuaObjRef const& table, std::string const& path) {
  return LuaObj(&table.state, table.key_path + "." + path);
}
