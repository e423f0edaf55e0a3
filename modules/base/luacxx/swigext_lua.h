// Typed push and cast of binding userdata, and Lua overrides of program
// operations. Everything goes through the binding runtime's own lookups and
// declarations; nothing outside swigext_lua.cpp reads a binding userdata,
// and it reads none that the runtime did not make (see swigext_block).
#pragma once

#include <string>

#include "lua.hpp"
#include "luacxx/luacxx.h"
#include "luacxx/swigext_keep.h"
#include "stdcxx/ptr.h"

// "Ptr<" + name + ">*": the binding type under which Ptr<name> travels.
std::string PtrOfT(const char* name);

// Pushes object as binding userdata of the named type (encoded name, or a
// readable name compared with blanks ignored, "|" alternatives included).
// A null object pushes nil. An unknown type or a state without bindings
// stops the program.
int _swigext_pushuserdata(lua_State* L, void* object, char const* type, int own);

// The object pointer of the binding userdata block u when its type has the
// name type (readable or encoded, blanks ignored); null otherwise. u is the
// block of a full userdata (lua_touserdata), as the data-file reader hands
// it to its handlers. No conversion to a base class is tried.
void* _swigext_cast(void* u, char const* type);

// The block of the binding userdata at index (what _swigext_cast takes);
// null for every other value. A userdata counts as the runtime's only when
// its metatable is one the runtime gave out (a bound class's, or the one
// that swigext_newpointerobj gives pointers of class-less types), so a
// file handle or newproxy() is never read as a binding record.
void* swigext_block(lua_State* L, int index);

// The handle at `child` reaches into the object of the binding value at
// `owner` (a member the owner holds by value): it keeps the owner alive,
// and once the owner's handle is deleted (emptied) every command refuses
// it as "the object is gone" instead of reading freed memory.
void swigext_member_of(lua_State* L, int child, int owner);

// True when the value at index is such a member handle, whatever its
// owner's state: what lets a command's quick path leave member handles to
// the full checks.
bool swigext_is_member(lua_State* L, int index);

// The record of the userdata at index when it is a handle of exactly one
// class: its metatable is the table at `metatable` (compared by identity,
// a pseudo-index such as an upvalue's will do), its type record is `type`,
// and it is no member handle; null otherwise. What the quick paths of the
// commands and collectors take a handle by.
void* swigext_class_block(lua_State* L, int index, int metatable, void const* type);

// What a member getter calls after pushing the member's handle, with the
// owner it was read from (argument 1): an owner reached through its counted
// pointer is held by a counted copy, any other as swigext_member_of holds it.
template <class T>
void swigext_hold_owner(lua_State* L, T*) {
  swigext_member_of(L, -1, 1);
}
template <class T>
void swigext_hold_owner(lua_State* L, Ptr<T>* owner) {
  swigext_keep_ref(L, -1, new Ptr<T>(*owner));
}

// *out = _swigext_cast(swigext_block(L, index), type); 1 when not null.
int _swigext_touserdata(lua_State* L, int index, void** out, char const* type);

// The object pointer of the binding userdata at index without a type check;
// fallback when index lies beyond the stack; null for other values.
void* swigext_tousertype(lua_State* L, int index, void* fallback);

// The encoded type name of the binding userdata at index, or null.
char const* swigext_type(lua_State* L, int index);

// What the generated wrappers call in place of the runtime's own functions
// (swigext_lua.i puts them there): the runtime's conversion, push and type
// names, with every userdata checked by swigext_block first. A userdata the
// runtime did not make converts to nothing (SWIG_ERROR), so the wrapper
// raises its argument error.
struct swig_type_info;
void swigext_newpointerobj(lua_State* L, void* ptr, swig_type_info* type, int own);
int swigext_convertptr(lua_State* L, int index, void** ptr, swig_type_info* type, int flags);
char const* swigext_typename(lua_State* L, int index);
int swigext_type_of(lua_State* L);  // the global swig_type
int swigext_equals(lua_State* L);   // the global swig_equals

// Run by every binding module's opener after its classes are registered:
// getmetatable gives scripts false for the metatables of bound classes and
// of class tables, so that no script applies the runtime's metamethods to a
// userdata of its own; and each class's __disown refuses anything but the
// one object it is given.
void swigext_hide_metatables(lua_State* L);

// Run by every binding module's opener: each read-only field of its classes
// and of the module table `module` refuses a write naming itself ("This
// variable is immutable: name") where `immutable`, the runtime's setter of
// such fields, says only that some variable is.
void swigext_name_immutables(lua_State* L, lua_CFunction immutable, char const* module);

// Calls the Lua override of module.class.member when there is one (stored
// under the module table's metatable, "SIWGEXT".virtuals.class.member). With
// nargs < 0 every value on the stack is an argument. The nres results stay
// on the stack. False, with the stack untouched, when there is none.
bool swigext_callvirtual(lua_State* L, char const* module, char const* cls, char const* member,
                         int nres, int nargs);

// Replaces the wrapper of the entry named like entry.name in a method table
// ended by a null name. False when no entry has that name.
bool swigext_insert_method_wrapper(luaL_Reg* table, luaL_Reg const& entry);

// The Lua stack on standard output, for debugging.
void swig_print_stack(lua_State* L);
void swigext_print_stack(lua_State* L);

// A program object carried into a script as Lua-owned binding userdata of
// the type Ptr<type_name>*: a heap copy of the Ptr, so the object lives as
// long as the script holds it.
template <class T>
class LuaSwig : public LuaType {
public:
  Ptr<T> object;
  std::string type_name;
  LuaSwig(Ptr<T> const& o, std::string const& name) : object(o), type_name(name) {}
  void pushobj(lua_State* L) const override {
    if (!object) {
      lua_pushnil(L);
      return;
    }
    _swigext_pushuserdata(L, new Ptr<T>(object), PtrOfT(type_name.c_str()).c_str(), 1);
  }
};
