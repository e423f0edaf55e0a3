// The lforms commands written by hand: the owning constructors and the
// deletes, the overloaded commands and the two forms bytes as commands.
%header %{
namespace {

// Watches the widget of a handle; when the handle owns it, deletes it at
// collection unless the toolkit has deleted it meanwhile (which clears the
// watched slot).
struct LformsGuard {
  Fl_Widget* widget;
  bool owns;
};

int lforms_guard_gc(lua_State* L) {
  LformsGuard* g = static_cast<LformsGuard*>(lua_touserdata(L, 1));
  Fl_Widget* w = g->widget;
  // The toolkit keeps the slot's address even after clearing it: it must
  // forget it before the guard's memory goes, whether or not the widget
  // still exists.
  Fl::release_widget_pointer(g->widget);
  if (w && g->owns) {
    fl_end_open_in(w);
    delete w;
  }
  return 0;
}

// The table handle -> guard, with weak keys: the guard goes with the handle.
void lforms_push_guards(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, "lforms.owners");
  if (!lua_isnil(L, -1))
    return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, "lforms.owners");
}

// Gives the handle at index a guard watching w (owning it when asked).
void lforms_watch(lua_State* L, int handle, Fl_Widget* w, bool owns) {
  if (!w || !lua_isuserdata(L, handle))
    return;
  handle = handle < 0 ? lua_gettop(L) + handle + 1 : handle;
  lforms_push_guards(L);
  lua_pushvalue(L, handle);
  LformsGuard* g = static_cast<LformsGuard*>(lua_newuserdata(L, sizeof(LformsGuard)));
  g->widget = w;
  g->owns = owns;
  Fl::watch_widget_pointer(g->widget);
  if (luaL_newmetatable(L, "lforms.guard")) {
    lua_pushcfunction(L, lforms_guard_gc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void lforms_own(lua_State* L, int handle, Fl_Widget* w) { lforms_watch(L, handle, w, true); }

// False when the handle at index is watched and its widget has gone.
bool lforms_alive(lua_State* L, int handle) {
  if (!lua_isuserdata(L, handle))
    return true;
  lforms_push_guards(L);
  lua_pushvalue(L, handle);
  lua_rawget(L, -2);
  LformsGuard* g = static_cast<LformsGuard*>(lua_touserdata(L, -1));
  bool alive = !g || g->widget;
  lua_pop(L, 2);
  return alive;
}

}  // namespace
%}

%wrapper %{
namespace {

bool lforms_numbers(lua_State* L, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (!lua_isnumber(L, i))
      return false;
  return true;
}

// The numbers of a chosen form, held to the int range as the generated
// commands hold theirs, before any is cast.
void lforms_ints(lua_State* L, int from, int to, const char* name) {
  for (int i = from; i <= to; ++i)
    if (!swigext_int_ok(lua_tonumber(L, i))) {
      lua_pushfstring(L, "%s: argument %d out of the int range", name, i);
      lua_error(L);
    }
}

int lforms_no_match(lua_State* L, const char* name) {
  lua_pushfstring(L, "No matching function for overloaded '%s'", name);
  return lua_error(L);
}

// (w, h), (w, h, label), (x, y, w, h), (x, y, w, h, label). The window is
// a top-level window, made with no group open as a form is begun (a child
// window of the group being built could not be shown in a group that lies
// in no window); it is the one being built afterwards, and once it is
// ended the group open before is built again.
int lforms_new_window(lua_State* L) {
  int n = lua_gettop(L);
  Fl_Window* f = nullptr;
  std::string cut;
  if (n >= 2 && n <= 5 && lforms_numbers(L, 1, n < 4 ? 2 : 4))
    lforms_ints(L, 1, n < 4 ? 2 : 4, "new_Fl_Window");
  Fl_Group* const open = Fl_Group::current();
  Fl_Group::current(nullptr);
  if (n == 2 && lforms_numbers(L, 1, 2))
    f = new Fl_Window(int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2)));
  else if (n == 3 && lforms_numbers(L, 1, 2) && lua_isstring(L, 3))
    f = new Fl_Window(int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2)), nullptr), f->copy_label(lforms_drawable(L, 3, cut));
  else if (n == 4 && lforms_numbers(L, 1, 4))
    f = new Fl_Window(int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2)), int(lua_tonumber(L, 3)),
                      int(lua_tonumber(L, 4)));
  else if (n == 5 && lforms_numbers(L, 1, 4) && lua_isstring(L, 5))
    f = new Fl_Window(int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2)), int(lua_tonumber(L, 3)),
                      int(lua_tonumber(L, 4))), f->copy_label(lforms_drawable(L, 5, cut));
  else {
    Fl_Group::current(open);  // nothing made: the group stays open
    return lforms_no_match(L, "new_Fl_Window");
  }
  if (open) fl_resume_after(f, open);
  SWIG_NewPointerObj(L, f, SWIGTYPE_p_Fl_Window, 0);
  lforms_own(L, -1, f);
  return 1;
}

// (x, y, w, h), (x, y, w, h, label).
int lforms_new_group(lua_State* L) {
  int n = lua_gettop(L);
  if (!((n == 4 || n == 5) && lforms_numbers(L, 1, 4) && (n == 4 || lua_isstring(L, 5))))
    return lforms_no_match(L, "new_Fl_Group");
  lforms_ints(L, 1, 4, "new_Fl_Group");
  Fl_Group* g = new Fl_Group(int(lua_tonumber(L, 1)), int(lua_tonumber(L, 2)),
                             int(lua_tonumber(L, 3)), int(lua_tonumber(L, 4)));
  std::string cut;
  if (n == 5)
    g->copy_label(lforms_drawable(L, 5, cut));
  SWIG_NewPointerObj(L, g, SWIGTYPE_p_Fl_Group, 0);
  lforms_own(L, -1, g);
  return 1;
}

// Deletes the widget now and empties the handle given.
int lforms_delete(lua_State* L, swig_type_info* type, const char* name) {
  void* p = nullptr;
  if (lua_gettop(L) != 1 || !lua_isuserdata(L, 1)) {
    lua_pushstring(L, "argument 1 incorrect/missing");
    return lua_error(L);
  }
  if (!SWIG_IsOK(SWIG_ConvertPtr(L, 1, &p, type, 0))) {
    lua_pushfstring(L, "Error in %s, expected a %s at argument number %d\n", name, type->str, 1);
    return lua_error(L);
  }
  if (p && !lforms_alive(L, 1)) {
    lua_pushstring(L, "argument 1 incorrect/missing");
    return lua_error(L);
  }
  fl_end_open_in(static_cast<Fl_Widget*>(p));
  delete static_cast<Fl_Widget*>(p);
  SWIG_ConvertPtr(L, 1, &p, type, SWIG_POINTER_CLEAR);
  return 0;
}

int lforms_delete_widget(lua_State* L) { return lforms_delete(L, SWIGTYPE_p_Fl_Widget, "delete_Fl_Widget"); }
int lforms_delete_group(lua_State* L) { return lforms_delete(L, SWIGTYPE_p_Fl_Group, "delete_Fl_Group"); }
int lforms_delete_window(lua_State* L) { return lforms_delete(L, SWIGTYPE_p_Fl_Window, "delete_Fl_Window"); }

// A widget of the handle at i, or null when it is none.
Fl_Widget* lforms_widget(lua_State* L, int i) {
  void* p = nullptr;
  if (!lua_isuserdata(L, i) || !SWIG_IsOK(SWIG_ConvertPtr(L, i, &p, SWIGTYPE_p_Fl_Widget, 0)) ||
      !lforms_alive(L, i))
    return nullptr;
  return static_cast<Fl_Widget*>(p);
}

// (o) or (t, o).
int lforms_add_new(lua_State* L) {
  int n = lua_gettop(L);
  Fl_Widget* o = nullptr;
  if (n == 1 && (o = lforms_widget(L, 1)))
    o = fl_add_new(o);
  else if (n == 2 && lua_isnumber(L, 1) && (o = lforms_widget(L, 2))) {
    if (!swigext_uchar_ok(lua_tonumber(L, 1))) {
      lua_pushstring(L, "fl_add_new: argument 1 out of the range 0 to 255");
      return lua_error(L);
    }
    // A type the object's kind cannot take is refused as a Lua error.
    std::string refused;
    try {
      o = fl_add_new(uchar(lua_tonumber(L, 1)), o);
    } catch (std::exception const& e) {
      refused = e.what();
    }
    if (!refused.empty()) {
      lua_pushstring(L, refused.c_str());
      return lua_error(L);
    }
  }
  else
    return lforms_no_match(L, "fl_add_new");
  SWIG_NewPointerObj(L, o, SWIGTYPE_p_Fl_Widget, 0);
  lforms_watch(L, -1, o, false);
  return 1;
}

// (s) or (s, def); nil when cancelled.
int lforms_show_input(lua_State* L) {
  int n = lua_gettop(L);
  if (!((n == 1 || n == 2) && lua_isstring(L, 1) && (n == 1 || lua_isstring(L, 2))))
    return lforms_no_match(L, "fl_show_input");
  std::string cut;
  const char* shown = lforms_drawable(L, 1, cut);
  const char* got = n == 1 ? fl_show_input(shown) : fl_show_input(shown, lua_tostring(L, 2));
  lua_pushstring(L, got);
  return 1;
}

int lforms_byte_get(lua_State* L, char c) {
  if (lua_gettop(L) != 0) {
    lua_pushstring(L, "argument 1 incorrect/missing");
    return lua_error(L);
  }
  if (c)
    lua_pushlstring(L, &c, 1);
  else
    lua_pushstring(L, "");
  return 1;
}

int lforms_byte_set(lua_State* L, char* c) {
  if (lua_gettop(L) != 1 || !lua_isstring(L, 1)) {
    lua_pushstring(L, "argument 1 incorrect/missing");
    return lua_error(L);
  }
  *c = lua_tostring(L, 1)[0];
  return 0;
}

int lforms_flip_get(lua_State* L) { return lforms_byte_get(L, fl_flip); }
int lforms_flip_set(lua_State* L) { return lforms_byte_set(L, &fl_flip); }
int lforms_modal_next_get(lua_State* L) { return lforms_byte_get(L, fl_modal_next); }
int lforms_modal_next_set(lua_State* L) { return lforms_byte_set(L, &fl_modal_next); }

}  // namespace
%}

%native(new_Fl_Window) int lforms_new_window(lua_State* L);
%native(new_Fl_Group) int lforms_new_group(lua_State* L);
%native(delete_Fl_Widget) int lforms_delete_widget(lua_State* L);
%native(delete_Fl_Group) int lforms_delete_group(lua_State* L);
%native(delete_Fl_Window) int lforms_delete_window(lua_State* L);
%native(fl_add_new) int lforms_add_new(lua_State* L);
%native(fl_show_input) int lforms_show_input(lua_State* L);
%native(fl_flip_get) int lforms_flip_get(lua_State* L);
%native(fl_flip_set) int lforms_flip_set(lua_State* L);
%native(fl_modal_next_get) int lforms_modal_next_get(lua_State* L);
%native(fl_modal_next_set) int lforms_modal_next_set(lua_State* L);
