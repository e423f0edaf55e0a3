#include "wincxx/wincxxdbg.h"
#include "wincxx/wluaiter.h"

#include <cstdarg>
#include <cstdio>

// Made on first use and released at exit. Being created after the Lua
// layer's own statics (its private state makes them), it is released
// before them.
static wDbgPrintf_type& init_module() {
  static Ptr<wDbgPrintf_type> wdbg(new wDbgPrintf_type);
  return *wdbg;
}

wDbgPrintf_type::wDbgPrintf_type()
    : last_on(false), sl_changed(this, &wDbgPrintf_type::on_changed), po(dbg_state["dbg"]) {}

int wDbgPrintf_type::position(std::string const& name) const {
  int k = 1;
  for (auto const& e : dbg_list) {
    if (e.dbg_name == name)
      return k;
    ++k;
  }
  return 0;
}

bool wDbgPrintf_type::is_on(std::string const& name) {
  if (name == last_name)
    return last_on;
  for (auto const& e : dbg_list) {
    if (e.dbg_name == name) {
      last_name = name;
      last_on = e.dbg_on;
      return last_on;
    }
  }
  return false;
}

void wDbgPrintf_type::set(std::string const& name, bool on) {
  for (auto& e : dbg_list) {
    if (e.dbg_name != name)
      continue;
    if (e.dbg_on == on)
      return;
    e.dbg_on = on;
    last_name.clear();
    Ptr<int> token = sl_changed.block();
    LuaObj(LuaObj(LuaObj(*po, "switches"), position(name)), 2) = Ptr<LuaType>(new LuaBool(on));
    return;
  }
  append_dbg(name, on);
}

void wDbgPrintf_type::append_dbg(std::string const& name, bool on) {
  dbg_list.push_back(dbg_entry{name, on});
  Ptr<int> token = sl_changed.block();
  int k = (int)dbg_list.size();
  if (Signal* s = LuaObj(LuaObj(LuaObj(*po, "switches"), k), 2).force_changed_signal())
    s->connect(sl_changed);
  LuaObj(LuaObj(LuaObj(*po, "switches"), k), 1) = Ptr<LuaType>(new LuaString(name));
  LuaObj(LuaObj(LuaObj(*po, "switches"), k), 2) = Ptr<LuaType>(new LuaBool(on));
}

void wDbgPrintf_type::on_changed() {
  last_name.clear();
  LuaObj top = *po;
  LuaObj switches(top, "switches");
  wincxx_assert_text(switches.has_iter(), "(*po)[\"switches\"].has_iter()");
  wForEachI(switches, [this](LuaObj const& row) {
    std::string name;
    bool b = false;
    wincxx_assert_text(LuaObjGet(name, LuaObj(row, 1)), "LuaObjGet(name,(*i)[1])");
    wincxx_assert_text(LuaObjGet(b, LuaObj(row, 2)), "LuaObjGet(b,(*i)[2])");
    for (auto& e : dbg_list) {
      if (e.dbg_name == name) {
        e.dbg_on = b;
        break;
      }
    }
  });
}

void wDbgPrintf(std::string const& name, const char* format, ...) {
  wDbgPrintf_type& d = init_module();
  if (name.empty() || !d.is_on(name))
    return;
  std::printf("%s: ", name.c_str());
  va_list ap;
  va_start(ap, format);
  std::vprintf(format, ap);
  va_end(ap);
}

void wDbgSet(std::string const& name, bool on) { init_module().set(name, on); }

LuaObjRef wDbgSwitches() { return LuaObjRef(LuaObj(*init_module().po, "switches")); }

LuaObjRef wDbgSwitch(std::string const& name) {
  wDbgPrintf_type& d = init_module();
  return LuaObjRef(LuaObj(LuaObj(LuaObj(*d.po, "switches"), d.position(name)), 2));
}
