// One Lua table "t" in a state of its own for the view-object tests: made
// from a chunk, read back, written through the object layer (which fires
// the change signals, as widgets and view objects write).
#pragma once

#include "luacxx/luacxx.h"

#include <memory>
#include <string>
#include <vector>

// The results of a chunk run in L, as text separated by spaces.
inline std::string lua_results(LuaState& L, std::string const& chunk) {
  L.Do("_r = table.concat({(function() " + chunk + " end)()}, ' ')");
  std::string s;
  LuaObjGet(s, L["_r"]);
  return s;
}

// The error text of a chunk run in l, "" when it ran.
inline std::string lua_error_of(lua_State* l, const char* chunk) {
  if (luaL_dostring(l, chunk) == 0)
    return "";
  std::string e = lua_tostring(l, -1);
  lua_pop(l, 1);
  return e;
}

struct TestTable {
  LuaState L;
  explicit TestTable(std::string const& table) {
    L.luaopen();
    L.Do("t = " + table);
  }
  LuaObj obj() { return L["t"]; }
  LuaObjRef ref() { return LuaObjRef(L["t"]); }
  double num(const char* key) {
    double d = -999;
    LuaObjGet(d, L[std::string("t.") + key]);
    return d;
  }
  void set(const char* key, double d) {
    L[std::string("t.") + key] = Ptr<LuaType>(new LuaNumber(d));
  }
  std::string lua(std::string const& chunk) { return lua_results(L, chunk); }
  // Counts the changes of a key into n while this table lives.
  void count_changes(const char* key, int& n) {
    counters.emplace_back(new Counter{&n});
    slots.emplace_back(new Slot<Counter>(counters.back().get(), &Counter::hit));
    L[std::string("t.") + key].force_changed_signal()->connect(*slots.back());
  }

  struct Counter {
    int* n;
    void hit() { ++*n; }
  };
  std::vector<std::unique_ptr<Counter>> counters;
  std::vector<std::unique_ptr<Slot<Counter>>> slots;
};
