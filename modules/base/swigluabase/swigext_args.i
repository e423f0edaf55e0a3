// Argument checks of a binding module at its edge, one typemap per kind, so
// that no command casts a number that does not fit or follows a nil string:
// whole numbers within the int (or unsigned int) range for the integers, a
// string (never nil) for texts and characters. A module %includes this
// before the declarations it wraps; one that refuses nil only for some
// names includes swigext_nil.i alone and applies its typemaps to them.
%{
#include "swigluabase/swigext_number.h"
%}

%typemap(in, checkfn="lua_isnumber") int, short
%{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!swigext_int_ok(vx_n)) {
      lua_pushfstring(L, "%s: argument %d out of the int range", "$symname", $argnum);
      SWIG_fail;
    }
    if (!swigext_whole(vx_n)) {
      lua_pushfstring(L, "%s: argument %d is not a whole number", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = ($ltype)vx_n;
  } %}

%typemap(in, checkfn="lua_isnumber") unsigned int, unsigned short
%{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!swigext_uint_ok(vx_n)) {
      lua_pushfstring(L, "%s: argument %d out of the unsigned int range", "$symname", $argnum);
      SWIG_fail;
    }
    if (!swigext_whole(vx_n)) {
      lua_pushfstring(L, "%s: argument %d is not a whole number", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = ($ltype)vx_n;
  } %}

%include "swigext_nil.i"
%apply const char* NOTNIL { const char*, char* };
%apply char NOTNIL { char };
