// The checked collector of every class of a binding module. The runtime's
// own __gc clears the ownership flag of its argument without looking at it
// (scripts reach it through the debug library): nil or a table ends the
// process, another library's userdata (a file) is written over, and the
// handle is left pointing at the freed object. A module %includes this
// once; its classes' collectors then take their objects only, and a
// collected handle is empty. (Every module's __disown is checked where the
// script layer opens the modules.)
%{
namespace {

// The handle at 1 when it is exactly of the class (its metatable, upvalue
// 2, and the class's own type) and no member handle: then the conversion
// below would give its pointer unchanged, and the collector takes the
// handle's record at once instead of looking its type up by name.
swig_lua_userdata* swigext_own_handle(lua_State* L, swig_type_info* type) {
  return static_cast<swig_lua_userdata*>(swigext_class_block(L, 1, lua_upvalueindex(2), type));
}

// The object goes when the handle owns it; the handle is empty afterwards,
// so that a later use is refused, never a dangling pointer. The class is
// the collector's upvalue 1, its metatable upvalue 2; the handle is read
// and emptied only as above or through the runtime's conversion to that
// class, which takes nothing but the runtime's own records (nil, a table or
// a file is left alone).
int swigext_gc(lua_State* L) {
  swig_lua_class* cls = static_cast<swig_lua_class*>(lua_touserdata(L, lua_upvalueindex(1)));
  swig_type_info* type = cls && cls->type ? *cls->type : nullptr;
  void* obj = nullptr;
  if (swig_lua_userdata* u = swigext_own_handle(L, type)) {
    obj = u->ptr;
    bool const own = u->own;
    u->ptr = nullptr;
    u->own = 0;
    if (own && obj && cls->destructor) cls->destructor(obj);
    return 0;
  }
  if (!type || lua_type(L, 1) != LUA_TUSERDATA || !SWIG_IsOK(SWIG_ConvertPtr(L, 1, &obj, type, 0)))
    return 0;
  if (SWIG_IsOK(SWIG_ConvertPtr(L, 1, &obj, type, SWIG_POINTER_RELEASE))) {
    if (obj && cls->destructor) cls->destructor(obj);
  } else {
    SWIG_ConvertPtr(L, 1, &obj, type, SWIG_POINTER_CLEAR);
  }
  return 0;
}

// Sets mt[name] to the checked collector of cls when it holds the
// runtime's own function.
void swigext_replace(lua_State* L, char const* name, lua_CFunction runtime, swig_lua_class* cls) {
  lua_pushstring(L, name);
  lua_rawget(L, -2);
  bool const own = lua_tocfunction(L, -1) == runtime;
  lua_pop(L, 1);
  if (!own) return;
  lua_pushstring(L, name);
  lua_pushlightuserdata(L, cls);
  lua_pushvalue(L, -3);  // the metatable
  lua_pushcclosure(L, swigext_gc, 2);
  lua_rawset(L, -3);
}

void swigext_meta_checked(lua_State* L, swig_lua_class** classes) {
  for (swig_lua_class** c = classes; *c; ++c) {
    SWIG_Lua_get_class_metatable(L, (*c)->fqname);
    if (lua_istable(L, -1)) {
      swigext_replace(L, "__gc", SWIG_Lua_class_destruct, *c);
    }
    lua_pop(L, 1);
  }
}

}  // namespace
%}

%init %{
  swigext_meta_checked(L, swig_SwigModule_classes);
%}
