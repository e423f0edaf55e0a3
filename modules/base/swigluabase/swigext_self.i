// The object a method is called on, and an object passed by reference, must
// be there: the runtime takes nil (x.method(nil), or a handle emptied by
// delete_<class>) for a null object and would call the method on nothing.
// Refused with the runtime's argument error instead.
%typemap(check) SWIGTYPE *self, SWIGTYPE & %{
  if (!$1) {
    lua_pushfstring(L, "%s: argument %d is no object (nil or deleted)", "$symname", $argnum);
    SWIG_fail;
  }
%}
