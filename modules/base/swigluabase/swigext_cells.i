// Number cells: the pointer arguments through which a command answers with
// numbers (or reads a run of bytes). A cell is a handle of the binding's
// type; nil (a null pointer) and a bare address are refused with a Lua
// error before the command runs, so that no command writes or reads
// through nothing. A module applies CELL to its out-arguments and BYTES to
// its byte runs.
%typemap(check) int* CELL, long* CELL, float* CELL, double* CELL, short* CELL, unsigned int* CELL
%{ if (!$1 || lua_type(L, $argnum) != LUA_TUSERDATA) {
     lua_pushfstring(L, "%s: argument %d is no number cell", "$symname", $argnum);
     SWIG_fail;
   } %}

%typemap(check) unsigned char* BYTES, const unsigned char* BYTES
%{ if (!$1 || lua_type(L, $argnum) != LUA_TUSERDATA) {
     lua_pushfstring(L, "%s: argument %d holds no bytes", "$symname", $argnum);
     SWIG_fail;
   } %}
