// The gridio module's binding mgridio: the generation record GridGenIO,
// the generator drivers, the grid files, the tensor-product domains and
// their masks. Each area has an interface file of its own, included below;
// an area that arrives later adds its file to the list.
//
// Commands refuse what their C++ operations leave to the caller (an empty
// record, grid or domain) with a Lua error naming the command; the process
// lives on.
%module mgridio

%{
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "grid/grid.h"
#include "gridgen/gridgenio.h"
#include "stdcxx/error.h"
#include "gridgen/simplexref.h"
#include "swigluabase/mbase_array.h"
#include "swigluagrid/mgrid_checks.h"

namespace {

[[noreturn]] void mgio_refuse(char const* cmd, std::string const& why) {
  throw std::invalid_argument(std::string(cmd) + ": " + why);
}

template <class T>
T& mgio_object(Ptr<T> const& p, char const* cmd, char const* what) {
  if (!p.get()) mgio_refuse(cmd, std::string(what) + " is empty");
  return *p;
}

Ptr<Grid> const& mgio_grid(Ptr<Grid> const& g, char const* cmd) {
  std::string const why = grid_refusal(g, "g");
  if (!why.empty()) mgio_refuse(cmd, why);
  return g;
}

// A Lua number where the operation takes an int: truncated towards zero,
// refused outside the int range (the cast would be undefined there).
int mgio_int(double x, char const* cmd, char const* what) {
  if (!(x > (double)INT_MIN - 1 && x < (double)INT_MAX + 1))
    mgio_refuse(cmd, std::string(what) + " outside the integer range");
  return (int)x;
}

}  // namespace
%}

%import "mbase.i"
%import "mgrid.i"

// Refusals become Lua errors of the command, and so does a fatal report
// of a reader, writer or generator run: its text is the error's value, so
// a protected call catches it and an interactive session lives on.
%exception {
  try {
    ErrorRaiseScope vx_raise;
    $action
  } catch (ErrorFatal const& e) {
    lua_pushstring(L, e.text.c_str());
    SWIG_fail;
  } catch (std::exception const& e) {
    lua_pushstring(L, e.what());
    SWIG_fail;
  }
}

// Arrays, records, grids, domains and masks travel as counted copies of the
// pointer, so a script's value keeps its object alive; an empty result is
// nil. Array fields of a record read the same way (MGIO_ARRAY_OUT); the
// constructors of the pointer classes still make empty pointers.
%define MGIO_ARRAY_OUT(T)
%typemap(out) Ptr<T >* %{
  if ($1->get()) SWIG_NewPointerObj(L, new Ptr<T >(*$1), $descriptor, 1); else lua_pushnil(L);
  SWIG_arg++;
%}
%typemap(check) Ptr<T >* %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
    SWIG_fail;
  }
%}
MGIO_PTR_OUT(T)
%enddef
%define MGIO_PTR_OUT(T)
%typemap(out) Ptr<T > %{
  if ($1.get()) SWIG_NewPointerObj(L, new Ptr<T >($1), $&descriptor, 1); else lua_pushnil(L);
  SWIG_arg++;
%}
%enddef
MGIO_ARRAY_OUT(TArray1<int>)
MGIO_ARRAY_OUT(TArray2<int>)
MGIO_ARRAY_OUT(TArray1<double>)
MGIO_ARRAY_OUT(TArray2<double>)
MGIO_PTR_OUT(Grid)

// Members of an empty pointer object are refused, never read.
%define MGIO_PTR_SELF(T)
%typemap(check) Ptr<T >* self %{
  if (!$1 || !$1->get()) {
    lua_pushfstring(L, "%s: the pointer is empty", "$symname");
    SWIG_fail;
  }
%}
%enddef

// Every method and attribute of the module's classes is also a plain
// command of the module, named <class>_<method>, <class>_<attribute>_get
// and _set, and every constructor new_<class>, as scripts written for the
// flat command table call them. Helper methods (a name with one leading
// underscore) stay members only.
%{
namespace {

void mgio_flat(lua_State* L, std::string const& name, lua_CFunction f) {
  lua_pushstring(L, name.c_str());
  lua_pushcfunction(L, f);
  lua_rawset(L, -3);
}

// A constructor takes the class table before its arguments, as the class
// call hands it; the plain command takes the arguments alone.
int mgio_new_flat(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_newtable(L);  // stands for the class table, which the constructor skips
  lua_insert(L, 2);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

void mgio_flat_names(lua_State* L, swig_lua_class** classes) {
  int const top = lua_gettop(L);
  lua_getglobal(L, "mgridio");
  if (lua_istable(L, -1)) {
    for (swig_lua_class** c = classes; *c; ++c) {
      std::string const cls = (*c)->name;
      if ((*c)->constructor) {
        lua_pushstring(L, ("new_" + cls).c_str());
        lua_pushcfunction(L, (*c)->constructor);
        lua_pushcclosure(L, mgio_new_flat, 1);
        lua_rawset(L, -3);
      }
      for (swig_lua_method* m = (*c)->methods; m && m->name; ++m)
        if (m->name[0] != '_' || m->name[1] == '_') mgio_flat(L, cls + "_" + m->name, m->func);
      for (swig_lua_attribute* a = (*c)->attributes; a && a->name; ++a) {
        if (a->getmethod) mgio_flat(L, cls + "_" + a->name + "_get", a->getmethod);
        if (a->setmethod) mgio_flat(L, cls + "_" + a->name + "_set", a->setmethod);
      }
    }
  }
  lua_settop(L, top);
}

}  // namespace
%}
%init %{
  mgio_flat_names(L, swig_SwigModule_classes);
%}

%include "mgridio_record.i"
%include "mgridio_qembra.i"
%include "mgridio_files.i"
%include "mgridio_gtens.i"
%include "mgridio_triangle.i"
%include "mgridio_generate.i"
%include "mgridio_simplegen.i"
%include "mgridio_constraints.i"
