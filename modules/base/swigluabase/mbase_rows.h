// The quick path of x[i] and x[i] = v on the arrays' classes: an element of
// a rank-1 array read or written, or a row view of a rank-2 or rank-3 array
// made, without the runtime's lookups by name, the command's error scope or
// any formatting. Anything out of the ordinary (another key or value kind,
// an index outside the extent, an empty or released array, a member
// handle, a value of another class) takes the full command instead, which
// answers or refuses it exactly as before. Included by the wrapper of mbase,
// after the binding runtime.
#ifndef SWIGLUABASE_MBASE_ROWS_H
#define SWIGLUABASE_MBASE_ROWS_H

#include "array/arrayview.h"
#include "luacxx/swigext_lua.h"
#include "stdcxx/ptr.h"
#include "swigluabase/swigext_number.h"

namespace mb_rows {

// Upvalues of every quick metamethod.
enum {
  up_full = 1,  // the metamethod it stands in front of
  up_class,     // the metatable of the class it serves
  up_type,      // that class's type record (light userdata)
  up_row_class, // for rows: the metatable of the row's class
  up_row_type   // and its type record
};

// How a class's handle holds its array: the array itself, or a Ptr to it.
template <class A>
struct Plain {
  typedef A array;
  static A* get(void* p) { return static_cast<A*>(p); }
};
template <class A>
struct Counted {
  typedef A array;
  static A* get(void* p) { return static_cast<Ptr<A>*>(p)->get(); }
};

// The array of the handle at 1 when it is a handle of this very class
// (its metatable and type record are the upvalues) and no member handle;
// null otherwise. The metatable is compared by identity, as the bindings
// tell their own userdata from any other.
template <class H>
typename H::array* self(lua_State* L) {
  swig_lua_userdata const* u = static_cast<swig_lua_userdata*>(
      swigext_class_block(L, 1, lua_upvalueindex(up_class), lua_touserdata(L, lua_upvalueindex(up_type))));
  return u && u->ptr ? H::get(u->ptr) : nullptr;
}

// The index at `at` when it is a number whose integer part lies in 1..n
// (the commands drop the fraction), else false.
inline bool slot(lua_State* L, int at, int n, int* i) {
  if (lua_type(L, at) != LUA_TNUMBER) return false;
  double const d = lua_tonumber(L, at);
  if (!(d >= 1.0 && d < n + 1.0)) return false;  // NaN fails too
  *i = static_cast<int>(d);
  return true;
}

// Hands the call to the full metamethod with the same arguments.
inline int full(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(up_full));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// The array of a rank-1 handle whose elements can be addressed, else null.
template <class H>
typename H::array* elements(lua_State* L, int args) {
  typename H::array* a = lua_gettop(L) == args ? self<H>(L) : nullptr;
  return a && a->v && a->acs.dim == 1 ? a : nullptr;
}

// x[i] of a rank-1 array of numbers.
template <class H>
int get_element(lua_State* L) {
  typename H::array* a = elements<H>(L, 2);
  int i = 0;
  if (!a || !slot(L, 2, a->acs.n[0], &i)) return full(L);
  lua_pushnumber(L, static_cast<lua_Number>((*a)(i)));
  return 1;
}

// The value at 3 as an element of type T, or false: a number, for int
// elements one inside the int range (its fraction is dropped).
inline bool element_value(lua_State* L, double* x) {
  if (lua_type(L, 3) != LUA_TNUMBER) return false;
  *x = lua_tonumber(L, 3);
  return true;
}
inline bool element_value(lua_State* L, int* x) {
  double d = 0;
  if (!element_value(L, &d) || !swigext_int_ok(d)) return false;
  *x = static_cast<int>(d);
  return true;
}

// x[i] = v of a rank-1 array of numbers.
template <class H>
int set_element(lua_State* L) {
  typename H::array* a = elements<H>(L, 3);
  int i = 0;
  typename H::array::value_type x{};
  if (!a || !slot(L, 2, a->acs.n[0], &i) || !element_value(L, &x)) return full(L);
  (*a)(i) = x;
  return 0;
}

// x[i] of a rank-2 or rank-3 array: the row view i as a new counted pointer
// that Lua owns, of the row's class, as the command gives it.
template <class H, class R>
int get_row(lua_State* L) {
  typename H::array* a = lua_gettop(L) == 2 ? self<H>(L) : nullptr;
  int i = 0;
  if (!a || !a->v || !slot(L, 2, a->acs.n[0], &i)) return full(L);
  // The handle first, empty: should Lua run out of memory, nothing leaks.
  swig_lua_userdata* u = static_cast<swig_lua_userdata*>(lua_newuserdata(L, sizeof *u));
  u->ptr = nullptr;
  u->own = 0;
  u->type = static_cast<swig_type_info*>(lua_touserdata(L, lua_upvalueindex(up_row_type)));
  lua_pushvalue(L, lua_upvalueindex(up_row_class));
  lua_setmetatable(L, -2);
  u->ptr = new Ptr<R>(aRow<R>(a, i));
  u->own = 1;
  return 1;
}

// The metatable of the class of type t at the top, or nothing (false).
inline bool push_class(lua_State* L, swig_type_info* t) {
  swig_lua_class const* c = t ? static_cast<swig_lua_class*>(t->clientdata) : nullptr;
  if (!c) return false;
  SWIG_Lua_get_class_metatable(L, c->fqname);
  if (lua_istable(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

// Puts quick in front of the metamethod `event` of the class of type t
// (once: a class that has it already keeps it); row is the row's type for
// row views, else null.
inline void install(lua_State* L, swig_type_info* t, char const* event, lua_CFunction quick,
                    swig_type_info* row) {
  int const top = lua_gettop(L);
  if (!push_class(L, t)) return;
  int const mt = lua_gettop(L);
  lua_pushstring(L, event);
  lua_rawget(L, mt);
  if (!lua_isfunction(L, -1) || lua_tocfunction(L, -1) == quick) return lua_settop(L, top);
  lua_pushvalue(L, mt);
  lua_pushlightuserdata(L, t);
  if (row && push_class(L, row)) {
    lua_pushlightuserdata(L, row);
  } else {
    lua_pushnil(L);
    lua_pushnil(L);
  }
  lua_pushcclosure(L, quick, 5);
  lua_pushstring(L, event);
  lua_insert(L, -2);
  lua_rawset(L, mt);
  lua_settop(L, top);
}

// Both handle kinds of the rank-1 class of T (types a and pa).
template <class T>
void install_elements(lua_State* L, swig_type_info* a, swig_type_info* pa) {
  install(L, a, "__index", get_element<Plain<TArray1<T> > >, nullptr);
  install(L, a, "__newindex", set_element<Plain<TArray1<T> > >, nullptr);
  install(L, pa, "__index", get_element<Counted<TArray1<T> > >, nullptr);
  install(L, pa, "__newindex", set_element<Counted<TArray1<T> > >, nullptr);
}

// Both handle kinds of the class A whose rows are R (of type pr).
template <class A, class R>
void install_rows(lua_State* L, swig_type_info* a, swig_type_info* pa, swig_type_info* pr) {
  install(L, a, "__index", get_row<Plain<A>, R>, pr);
  install(L, pa, "__index", get_row<Counted<A>, R>, pr);
}

}  // namespace mb_rows

#endif
