// The flat command names of a binding module's classes. Scripts written
// for the flat command table call a class's operations as plain commands
// of the module: new_<class> for the constructor, <class>_<method>,
// <class>_<attribute>_get and _set, and delete_<class>, which releases an
// owned object at once and empties the handle. SWIGEXT_FLAT_NAMES(Module)
// adds them when the module opens; helper methods (a name with one leading
// underscore) stay members only, and a name the module already has keeps
// its command.
%{
#include <string>

namespace {

// Sets module[name] to the value on top of the stack (popped) unless the
// module has that name already.
void swigext_flat_set(lua_State* L, std::string const& name) {
  lua_pushstring(L, name.c_str());
  lua_rawget(L, -3);
  bool taken = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (taken) {
    lua_pop(L, 1);
    return;
  }
  lua_pushstring(L, name.c_str());
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

void swigext_flat(lua_State* L, std::string const& name, lua_CFunction f) {
  if (!f)
    return;
  lua_pushcfunction(L, f);
  swigext_flat_set(L, name);
}

// new_<class>(...): the class's constructor is called as the class table's
// call, with the class first; the plain command puts a table there.
int swigext_flat_new(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_insert(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

void swigext_flat_constructor(lua_State* L, std::string const& name, lua_CFunction f) {
  if (!f)
    return;
  lua_pushcfunction(L, f);
  lua_newtable(L);
  lua_pushcclosure(L, swigext_flat_new, 2);
  swigext_flat_set(L, name);
}

// delete_<class>(handle): the object goes now when the handle owns it; the
// handle is empty afterwards, so a later use is an error, not a dangling
// pointer. The class rides along as the command's upvalue: only a record the
// runtime converts to that class is taken, and only through the runtime's
// own conversion (a release takes the object and empties the handle), so a
// Lua file or another module's object is refused and stays whole.
int swigext_flat_delete(lua_State* L) {
  swig_lua_class* cls = static_cast<swig_lua_class*>(lua_touserdata(L, lua_upvalueindex(1)));
  swig_type_info* type = cls && cls->type ? *cls->type : nullptr;
  void* obj = nullptr;
  if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TUSERDATA || !type ||
      !SWIG_IsOK(SWIG_ConvertPtr(L, 1, &obj, type, 0))) {
    lua_pushstring(L, "argument 1 incorrect/missing");
    return lua_error(L);
  }
  if (SWIG_IsOK(SWIG_ConvertPtr(L, 1, &obj, type, SWIG_POINTER_RELEASE))) {
    if (obj && cls->destructor) cls->destructor(obj);
  } else {
    SWIG_ConvertPtr(L, 1, &obj, type, SWIG_POINTER_CLEAR);
  }
  return 0;
}

void swigext_flat_names(lua_State* L, const char* module, swig_lua_class** classes) {
  int const top = lua_gettop(L);
  lua_getglobal(L, module);
  if (lua_istable(L, -1)) {
    for (swig_lua_class** c = classes; *c; ++c) {
      std::string const cls = (*c)->name;
      swigext_flat_constructor(L, "new_" + cls, (*c)->constructor);
      if ((*c)->destructor) {
        lua_pushlightuserdata(L, *c);
        lua_pushcclosure(L, swigext_flat_delete, 1);
        swigext_flat_set(L, "delete_" + cls);
      }
      for (swig_lua_method* m = (*c)->methods; m && m->name; ++m)
        if (m->name[0] != '_' || m->name[1] == '_')
          swigext_flat(L, cls + "_" + m->name, m->func);
      for (swig_lua_attribute* a = (*c)->attributes; a && a->name; ++a) {
        swigext_flat(L, cls + "_" + a->name + "_get", a->getmethod);
        swigext_flat(L, cls + "_" + a->name + "_set", a->setmethod);
      }
    }
  }
  lua_settop(L, top);
}

}  // namespace
%}

%include "swigext_self.i"

%define SWIGEXT_FLAT_NAMES(Module)
%init %{
  swigext_flat_names(L, #Module, swig_SwigModule_classes);
%}
%enddef
