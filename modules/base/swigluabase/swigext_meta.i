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

// Whether the value at idx is an object of a binding class: a full userdata
// whose metatable names its type.
bool swigext_is_object(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) return false;
  lua_pushstring(L, ".type");
  lua_rawget(L, -2);
  bool const typed = lua_type(L, -1) == LUA_TSTRING;
  lua_pop(L, 2);
  return typed;
}

// The object goes when the handle owns it; the handle is empty afterwards,
// so that a later use is refused, never a dangling pointer.
int swigext_gc(lua_State* L) {
  if (!swigext_is_object(L, 1)) return 0;
  swig_lua_userdata* usr = static_cast<swig_lua_userdata*>(lua_touserdata(L, 1));
  swig_lua_class* cls = usr->type ? static_cast<swig_lua_class*>(usr->type->clientdata) : nullptr;
  if (usr->own && usr->ptr && cls && cls->destructor) cls->destructor(usr->ptr);
  usr->own = 0;
  usr->ptr = nullptr;
  return 0;
}

// Sets mt[name] to checked when it holds the runtime's own function.
void swigext_replace(lua_State* L, char const* name, lua_CFunction runtime, lua_CFunction checked) {
  lua_pushstring(L, name);
  lua_rawget(L, -2);
  bool const own = lua_tocfunction(L, -1) == runtime;
  lua_pop(L, 1);
  if (!own) return;
  lua_pushstring(L, name);
  lua_pushcfunction(L, checked);
  lua_rawset(L, -3);
}

void swigext_meta_checked(lua_State* L, swig_lua_class** classes) {
  for (swig_lua_class** c = classes; *c; ++c) {
    SWIG_Lua_get_class_metatable(L, (*c)->fqname);
    if (lua_istable(L, -1)) {
      swigext_replace(L, "__gc", SWIG_Lua_class_destruct, swigext_gc);
    }
    lua_pop(L, 1);
  }
}

}  // namespace
%}

%init %{
  swigext_meta_checked(L, swig_SwigModule_classes);
%}
