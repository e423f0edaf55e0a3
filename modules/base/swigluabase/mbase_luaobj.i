// References to Lua values, Lua slots and signals, and the settings dump
// as scripts use them. A LuaObjRef argument is a reference to the value
// where it stands on the Lua stack of the call.
%{
#include "luacxx/luacxxp.h"

static Ptr<LuaSignal> lsigCreate() { return Ptr<LuaSignal>(new LuaSignal()); }
%}

%typemap(in) LuaObjRef const& (std::unique_ptr<LuaObjRef> held) %{
  held.reset(new LuaObjRef(L, (unsigned char)$input));
  $1 = held.get();
%}
%typemap(typecheck) LuaObjRef const& "$1 = 1;"

class LuaObjRef {
 public:
  LuaObjRef();
};

class LuaSigSlotBase {
 public:
  LuaSigSlotBase();
  bool isblocked() const;
  bool isconnected() const;
  void disconnect();
};

class LuaSignal : public LuaSigSlotBase {
 public:
  LuaSignal();
  LuaSignal(LuaSigSlotBase const& slot);
  void connect(LuaSigSlotBase const& slot, bool exclusive = false) const;
  void disconnect(LuaSigSlotBase const& slot, bool force = false) const;
  void disconnect() const;
};

class LuaSlot : public LuaSigSlotBase {
 public:
  LuaSlot();
  void set(LuaObjRef const& func);
  void set2(LuaObjRef const& func, LuaObjRef const& arg0);
};

// Calling a signal emits the value; calling a slot runs it.
%extend LuaSigSlotBase {
  void __call__(LuaObjRef const& value) { (*$self)(value); }
}

// The pointer's own __call__ is the one scripts reach; the binding's
// notice that it hides the pointee's, reached through operator->, says
// what is meant.
%warnfilter(508) Ptr<LuaSignal>;
%template(PtrLuaSignal) Ptr<LuaSignal>;
%extend Ptr<LuaSignal> {
  void __call__(LuaObjRef const& value) { (**$self)(value); }
}

Ptr<LuaSignal> lsigCreate();

%{
MB_NATIVE(mb_LuaObjDump, luacxx_lua_LuaObjDump)
MB_NATIVE(mb_LuaObjPrint, luacxx_lua_LuaObjPrint)
%}
%native(LuaObjDump) int mb_LuaObjDump(lua_State* L);
%native(LuaObjPrint) int mb_LuaObjPrint(lua_State* L);
