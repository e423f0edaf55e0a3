// The integer arguments of every binding module, checked at its edge so that
// no command casts a number that does not fit (outside the range the cast is
// undefined). Two forms, applied by the module to the arguments it means:
//   int WHOLE_NUMBER (and short, unsigned int, unsigned short): inside the
//     type's range and without a fraction;
//   int FRACTION_DROPPED (and long, unsigned int, unsigned char): inside the
//     type's range (a long inside the int range), the fraction cut toward
//     zero, for the commands whose numbers are meant to lose it.
// swigext_args.i applies the first to every integer; the range tests are
// swigext_number.h's, which the fragment brings into any module that uses
// these typemaps, imported ones included.
%fragment("swigext_number", "header") %{
#include "swigluabase/swigext_number.h"
%}

%typemap(in, checkfn="lua_isnumber", fragment="swigext_number") int WHOLE_NUMBER, short WHOLE_NUMBER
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
    $1 = ($ltype)(int)vx_n;  // a short takes what the int keeps of it
  } %}

%typemap(in, checkfn="lua_isnumber", fragment="swigext_number") unsigned int WHOLE_NUMBER,
                                                                 unsigned short WHOLE_NUMBER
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
    $1 = ($ltype)(unsigned int)vx_n;
  } %}

%typemap(in, checkfn="lua_isnumber", fragment="swigext_number") int FRACTION_DROPPED,
                                                                 long FRACTION_DROPPED
%{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!swigext_int_ok(vx_n)) {
      lua_pushfstring(L, "%s: argument %d out of the int range", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = ($ltype)vx_n;
  } %}

%typemap(in, checkfn="lua_isnumber", fragment="swigext_number") unsigned int FRACTION_DROPPED
%{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!swigext_uint_ok(vx_n)) {
      lua_pushfstring(L, "%s: argument %d out of the unsigned int range", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = ($ltype)vx_n;
  } %}

%typemap(in, checkfn="lua_isnumber", fragment="swigext_number") unsigned char FRACTION_DROPPED
%{ {
    double const vx_n = lua_tonumber(L, $input);
    if (!swigext_uchar_ok(vx_n)) {
      lua_pushfstring(L, "%s: argument %d out of the range 0 to 255", "$symname", $argnum);
      SWIG_fail;
    }
    $1 = ($ltype)vx_n;
  } %}
