// Conversions and error reporting shared by the commands of mbase.

// Numbers that do not fit the C++ type are refused instead of being cast.
// The integers are every binding's (swigext_int.i): whole numbers inside the
// int range; the array commands apply the form that drops fractions
// (mbase.i), as their indices, extents and elements always have.
%include "swigext_int.i"
%apply int WHOLE_NUMBER { int };

%typemap(in, checkfn="lua_isnumber") unsigned long
%{ if (!mb_ulong_ok(lua_tonumber(L, $input))) {
     lua_pushfstring(L, "%s: argument %d must be a number from 0 on", "$symname", $argnum);
     SWIG_fail;
   }
   $1 = (unsigned long)lua_tonumber(L, $input); %}

// Element buffers of Attach must exist.
%typemap(check) double* mem, int* mem, double_complex* mem
%{ if (!$1) {
     lua_pushfstring(L, "%s: argument %d: no element buffer", "$symname", $argnum);
     SWIG_fail;
   } %}

%{
// The error text of a command: its name, then the refusal (once).
static void mb_push_error(lua_State* L, char const* command, char const* text) {
  size_t const n = strlen(command);
  if (strncmp(text, command, n) == 0 && text[n] == ':') {
    lua_pushstring(L, text);
  } else {
    lua_pushfstring(L, "%s: %s", command, text);
  }
}
%}

// Every command of mbase runs inside an error scope (swigext_raise.h): a
// fatal report of the services it reaches, or a C++ exception, is a Lua
// error of the calling script with the report's text, so a protected call
// catches it and the interpreter goes on. What the array operations refuse
// is a Lua error of the command too. Commands bound with %native call
// swigext_raise_scoped (MB_NATIVE).
%{
#include "luacxx/swigext_raise.h"

#define MB_NATIVE(name, command) \
  static int name(lua_State* L) { return swigext_raise_scoped(L, command); }
%}
%exception {
  SWIGEXT_RAISE_TRY
    ArrayErrorCapture vx_capture;
    $action
    if (vx_capture.failed()) {
      mb_push_error(L, "$symname", vx_capture.text().c_str());
      SWIG_fail;
    }
  SWIGEXT_RAISE_CATCH("$symname")
}
