// Methods that Lua code may override. SWIGEXT_VIRTUAL(Module, Class,
// Member) makes the wrapper of Class::Member offer the call first to the
// function stored in the metatable of the module table Module under
// "SIWGEXT".virtuals.Class.Member, with every argument of the call (the
// object first); when there is one, the wrapper returns no results and the
// bound method does not run.
%{
#include "luacxx/swigext_lua.h"
%}

%define SWIGEXT_VIRTUAL(Module, Class, Member)
%exception Class::Member %{
  if (swigext_callvirtual(L, #Module, #Class, #Member, 0, -1)) return 0;
  $action
%}
%enddef
