// Given to every generated binding module (cmake/VxSwig.cmake): after the
// runtime's own code, its pointer conversion, push and type names are the
// runtime extension's, which never read a userdata the runtime did not make.
// The wrappers and the module's opener use the names below; the runtime's
// functions stay for its internal calls on its own class instances, whose
// metatables the opener then hides from scripts.
%runtime %{
#include "luacxx/swigext_lua.h"
#include "luacxx/swigext_keep.h"

#undef SWIG_ConvertPtr
#define SWIG_ConvertPtr(L, idx, ptr, type, flags) swigext_convertptr(L, idx, ptr, type, flags)
#undef SWIG_NewPointerObj
#define SWIG_NewPointerObj(L, ptr, type, owner) swigext_newpointerobj(L, (void*)(ptr), type, owner)
#define SWIG_Lua_typename swigext_typename
#define SWIG_Lua_type swigext_type_of
#define SWIG_Lua_class_equal swigext_equals
%}

%init %{
  swigext_name_immutables(L, SWIG_Lua_set_immutable, SWIG_name);
  swigext_hide_metatables(L);
%}
