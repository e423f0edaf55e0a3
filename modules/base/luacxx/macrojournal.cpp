// The journal of played-back settings (see macrojournal.h).
#include "luacxx/macrojournal.h"

namespace {

// A setting's value is a plain value; anything else cannot be kept apart
// from the interpreter and is left as it is.
Ptr<LuaType> plain_copy(LuaObj const& o) {
  lua_State* L = o.L();
  int i = o.pos();
  switch (lua_type(L, i)) {
  case LUA_TNIL:
    return Ptr<LuaType>(new LuaNil);
  case LUA_TBOOLEAN:
    return Ptr<LuaType>(new LuaBool(lua_toboolean(L, i) != 0));
  case LUA_TNUMBER:
    return Ptr<LuaType>(new LuaNumber(lua_tonumber(L, i)));
  case LUA_TSTRING: {
    size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    return Ptr<LuaType>(new LuaString(std::string(s, n)));
  }
  default:
    return Ptr<LuaType>();
  }
}

}  // namespace

MacroJournal* MacroJournal::innermost = nullptr;

MacroJournal::MacroJournal() : outer(innermost) { innermost = this; }

MacroJournal::~MacroJournal() { innermost = outer; }

void MacroJournal::note(MacroRegisEntry const& e) {
  MacroJournal* j = innermost;
  if (!j || !e.po || !j->keys.insert(e.key).second)
    return;
  Ptr<LuaType> old;
  {
    LuaObj o = **e.po;
    old = plain_copy(o);
  }
  if (old)
    j->kept.push_back({Ptr<LuaObjRef>(new LuaObjRef(*e.po)), old});
}

void MacroJournal::undo(bool catch_up) {
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) {
    LuaObj o = **k->po;
    o = k->old;
  }
  bool any = !kept.empty();
  kept.clear();
  keys.clear();
  if (any && catch_up)
    sig_macro();
}
