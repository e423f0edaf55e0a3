// The checks of the object a command works on: a nil or deleted handle,
// or an empty Ptr<T>, is refused before the command follows it. A module
// %includes this before the classes it wraps and names each Ptr target
// with SWIGEXT_SELF_CHECK(T).

// A handle emptied by delete_<class> is no object for any command: as the
// class's own object, as a reference or as a value it is refused with the
// runtime's argument error, never read through.
%typemap(check) SWIGTYPE *self, SWIGTYPE & %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is no object (nil or deleted)", "$symname", $argnum);
    SWIG_fail;
  }
%}
%typemap(in, checkfn="lua_isuserdata") SWIGTYPE ($&ltype argp) %{
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, $input, (void**)&argp, $&descriptor, 0)))
    SWIG_fail_ptr("$symname", $argnum, $&descriptor);
  if (!argp) {
    lua_pushfstring(L, "%s: argument %d is no object (nil or deleted)", "$symname", $argnum);
    SWIG_fail;
  }
  $1 = *argp;
%}

// An object deleted through delete_<class>, or an empty Ptr<T>, is no
// object for the commands of T: an error, never a call on nothing.
%define SWIGEXT_SELF_CHECK(T)
%typemap(check) T* self %{
  if (!$1) {
    lua_pushfstring(L, "%s: the object is deleted", "$symname");
    SWIG_fail;
  }
%}
%typemap(check) Ptr<T >* self %{
  if (!$1 || !$1->p) {
    lua_pushfstring(L, "%s: the pointer is empty", "$symname");
    SWIG_fail;
  }
%}
%enddef
