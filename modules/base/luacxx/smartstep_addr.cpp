// Step sequences: addresses of stored objects as steps hold them, plain
// numbers or typed records {_addr=, _type=}.
#include <climits>
#include <cstring>

#include "luacxx/smartstep.h"
#include "stdcxx/error.h"

namespace {

bool typed(LuaObj const& o) {
  if (o.type() != "table") return false;
  LuaObj a = o["_addr"];
  return !a.is_nil();
}

std::string type_buf;  // shared by every sequence: the next call overwrites it

}  // namespace

bool SmartStep::is_addr_type(LuaObjRef const& v) { return typed(*v); }

bool SmartStep::is_addr_untyped(char const* key) { return key && strstr(key, "addr_") != nullptr; }

namespace {
// A number that an int holds once its fraction is cut: 1e300 or NaN is no
// address, not the nearest int.
bool int_value(LuaObj const& o, int& out) {
  double d = 0;
  if (!LuaObjGet(d, o) || !(d > INT_MIN - 1.0 && d < INT_MAX + 1.0)) return false;
  out = static_cast<int>(d);
  return true;
}
}  // namespace

bool SmartStep::read_addr(LuaObjRef const& v, int& addr) {
  LuaObj o = *v;
  int a = 0;
  if (o.type() == "number" || o.type() == "string") {
    if (!int_value(o, a)) return false;
    addr = a;
    return true;
  }
  if (!typed(o)) return false;
  LuaObj f = o["_addr"];
  if (!int_value(f, a)) return false;
  addr = a;
  return true;
}

int SmartStep::read_addr(LuaObjRef const& v) {
  int addr = -1;
  read_addr(v, addr);
  if (addr >= 0) return addr;
  ErrorCallStack ecs("SmartStep::read_addr(so)");
  ErrorMsg("luacxx", true, "addr read failed");
  return -1;
}

char const* SmartStep::read_type(LuaObjRef const& v) {
  LuaObj o = *v;
  if (!typed(o)) return nullptr;
  LuaObj f = o["_type"];
  if (!LuaObjGet(type_buf, f)) type_buf.clear();
  return type_buf.c_str();
}

bool SmartStep::read_addr_type(LuaObjRef const& v, int& addr, std::string& type) {
  LuaObj o = *v;
  if (!typed(o)) return false;
  bool ok;
  {
    LuaObj f = o["_addr"];
    ok = int_value(f, addr);
  }
  LuaObj t = o["_type"];
  return LuaObjGet(type, t) && ok;
}

void SmartStep::write_addr(LuaObjRef const& v, int addr) {
  LuaObj o = *v;
  o = Ptr<LuaType>(new LuaNumber(addr));
}

void SmartStep::write_addr_type(LuaObjRef const& v, int addr, char const* type) {
  if (!type || !*type) return write_addr(v, addr);
  LuaObj o = *v;
  {
    LuaObj a = o["_addr"];
    a = Ptr<LuaType>(new LuaNumber(addr));
  }
  LuaObj t = o["_type"];
  t = Ptr<LuaType>(new LuaString(type));
}
