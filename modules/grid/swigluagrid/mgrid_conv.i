// Argument kinds of the grid bindings (mgrid, and mgridio, which imports
// it), checked at the binding's edge for every command at once. Numbers for
// an int pass the base module's range check first (mbase_conv.i).

// A name, path or switch string is never nil: a null pointer would reach
// code that reads it.
%typemap(check) char const*, char*, char [ANY] %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is nil", "$symname", $argnum);
    SWIG_fail;
  }
%}

// An int is a whole number: a fraction is refused, not cut.
%typemap(check) int %{
  if ((double)$1 != lua_tonumber(L, $argnum)) {
    lua_pushfstring(L, "%s: argument %d is not a whole number", "$symname", $argnum);
    SWIG_fail;
  }
%}
// A command whose numbers are documented to lose their fractions applies
// this instead (the range check still holds).
%typemap(check) int FRACTION_DROPPED ""
