// A checked __disown for every class of a binding module. The runtime's own
// clears the ownership flag of its last argument without looking at it:
// nil or a table ends the process, and another library's userdata (a file)
// is written over. A module %includes this once; its classes then take
// their objects only and refuse anything else with a Lua error.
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

int swigext_disown(lua_State* L) {
  if (lua_gettop(L) != 1 || !swigext_is_object(L, 1)) {
    lua_pushstring(L, "__disown: argument 1 is no object");
    return lua_error(L);
  }
  static_cast<swig_lua_userdata*>(lua_touserdata(L, 1))->own = 0;
  return 0;
}

void swigext_disown_checked(lua_State* L, swig_lua_class** classes) {
  for (swig_lua_class** c = classes; *c; ++c) {
    SWIG_Lua_get_class_metatable(L, (*c)->fqname);
    if (lua_istable(L, -1)) {
      lua_pushstring(L, ".fn");
      lua_rawget(L, -2);
      if (lua_istable(L, -1)) {
        lua_pushstring(L, "__disown");
        lua_pushcfunction(L, swigext_disown);
        lua_rawset(L, -3);
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
}

}  // namespace
%}

%init %{
  swigext_disown_checked(L, swig_SwigModule_classes);
%}
