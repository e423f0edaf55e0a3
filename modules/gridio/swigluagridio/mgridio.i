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
#include <cmath>
#include <stdexcept>
#include <string>

#include "grid/grid.h"
#include "gridgen/gridgenio.h"
#include "stdcxx/error.h"
#include "gridgen/simplexref.h"
#include "swigluabase/mbase_array.h"
#include "swigluabase/swigext_number.h"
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

// A Lua number where the operation takes an int: refused outside the int
// range (the cast would be undefined there) and with a fraction (a count
// or number of 2.5 is a script's mistake, not 2).
int mgio_int(double x, char const* cmd, char const* what) {
  if (!swigext_int_ok(x)) mgio_refuse(cmd, std::string(what) + " outside the integer range");
  if (!swigext_whole(x)) mgio_refuse(cmd, std::string(what) + " is not a whole number");
  return (int)x;
}

}  // namespace
%}

%import "mbase.i"
// Before mgrid.i, which includes it too: a file is read once.
%include "mgrid_args.i"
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

// Every class's operations are also plain commands of the module
// (new_GridGenIO, GridGenIO_points_get, PtrggVolume___deref__, ...), as
// scripts written for the flat command table call them. The area files
// give the delete_ commands their own meaning.
%include "swigext_flat.i"
SWIGEXT_FLAT_NAMES(mgridio)

%include "mgridio_record.i"
%include "mgridio_qembra.i"
%include "mgridio_files.i"
%include "mgridio_gtens.i"
%include "mgridio_triangle.i"
%include "mgridio_generate.i"
%include "mgridio_simplegen.i"
%include "mgridio_constraints.i"
