// The program's one viewer: its construction around the mesh model, and the
// Lua globals `create_vixmoor` and `open_file`.
#include "vixmoor_tools/vx2viewer.h"

#include <vector>

#include "lua.hpp"
#include "luacxx/macro.h"
#include "luacxx/swigext_lua.h"
#include "skorvat2/glv2append.h"
#include "skorvat2/glv2create.h"
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2regis.h"
#include "skorvat2/glviewer2.h"
#include "skorvat2/gtoolboxstate.h"
#include "skorvat2/viewbase_box.h"
#include "skorvat2/viewbase_tools.h"
#include "vixmoor_tools/vx2filebox.h"
#include "vixmoor_tools/vx2toolbox.h"
#include "vx2model/vx2model.h"
#include "wincxx/wincxxdbg.h"

namespace {

Ptr<GLViewer2> viewer;

// The model a script reaches as its global `p`; empty when `p` is missing or
// holds anything else.
Ptr<vixmoor2> global_model(lua_State* L) {
  Ptr<vixmoor2> p;
  lua_getglobal(L, "p");
  void* out = nullptr;
  if (_swigext_touserdata(L, -1, &out, PtrOfT("vixmoor2").c_str()) && out)
    p = *static_cast<Ptr<vixmoor2>*>(out);
  lua_pop(L, 1);
  return p;
}

// The first argument as text (a number taken as its text); false when it is
// neither.
bool string_argument(lua_State* L, std::string& s) {
  int t = lua_type(L, 1);
  if (t != LUA_TSTRING && t != LUA_TNUMBER)
    return false;
  size_t n = 0;
  const char* c = lua_tolstring(L, 1, &n);
  s.assign(c, n);
  return true;
}

void append_tool(Ptr<gToolBox> const& tb, const char* key) {
  viewer->toolboxes.insert_below(tb, "", key, -1);
}

}  // namespace

Ptr<GLViewer2> vx2_viewer() { return viewer; }

void create_vixmoor(Ptr<vixmoor2> p, std::string inputfilename, bool interact_toolbox) {
  for (const char* channel : {"OpenGL", "wincxxgl", "glplane", "glviewer2", "viewbase", "vixmoor"})
    wDbgSet(channel, false);
  // Every replayed macro step brings the viewers up to date, once.
  sig_macro.disconnect(view2_module().sl_gui_update);
  sig_macro.connect(view2_module().sl_gui_update);
  viewer = glv2Create("Vixmoor", false, true, nullptr);
  viewer_update(viewer, "create_vixmoor(p,inputfilename,interact_toolbox)");
  if (interact_toolbox)
    append_tool(Ptr<gToolBox>(new gToolBoxInteract(70)), "win_interactbox");
  append_tool(Ptr<gToolBox>(new gToolBoxRadio(viewer_ini(viewer))), "win_tool_pos_radio");
  append_tool(Ptr<gToolBox>(new gToolBoxDefault()), "win_tool_pos");
  glv2AppendState(viewer);
  glv2AppendViewbase(LuaObjRef(viewer_ini(viewer)), viewer);
  glv2AppendToolBoxFileVixmoor(viewer_ini(viewer), viewer);
  glv2AppendVixmoor(LuaObjRef(viewer_ini(viewer)), viewer, p);
  LuaObj(LuaObj(viewer_ini(viewer), "vixmoor"), "have_terminal") = Ptr<LuaType>(new LuaBool(true));
  viewer->init(true);
  viewer_regis_set_initialized(viewer);
  wGetToolBox<gToolBoxFileVixmoor>(viewer->toolboxes)->set_inputfilename(inputfilename);
  viewer->show();
}

int lua_create_vixmoor(lua_State* L) {
  if (viewer)
    return 0;
  Ptr<vixmoor2> p = global_model(L);
  if (!p)
    return luaL_error(L, "missing global variable p of type vixmoor2");
  std::string name;
  string_argument(L, name);
  create_vixmoor(p, name, false);
  return 0;
}

namespace {

// Without a viewer the file goes straight into the model: a script runs in
// the model's interpreter, the kinds the model shows are loaded.
void open_file(Ptr<vixmoor2> p, std::string name) {
  if (viewer) {
    wGetToolBox<gToolBoxFileVixmoor>(viewer->toolboxes)->set_inputfilename(name);
    return;
  }
  if (name.size() >= 1024) {
    vx2printf("Error:  File name too long (%lu characters, at most 1023).\n",
              (unsigned long)name.size());
    return;
  }
  std::vector<char> b(name.begin(), name.end());
  b.push_back('\0');
  if (!vx2_load_object(p, vx2_file_object(b.data()), b.data()))
    wDbgPrintf("vixmoor", "can not open_file(%s)", name.c_str());
}

}  // namespace

int lua_open_file(lua_State* L) {
  Ptr<vixmoor2> p = global_model(L);
  std::string name;
  if (!string_argument(L, name))
    return luaL_error(L, "incorrect argument to function \xE2\x80\x98open_file\xE2\x80\x99");
  // With no viewer there must be a model to load into; a script without one
  // gets an error, the program goes on.
  if (!viewer && !p)
    return luaL_error(L, "missing global variable p of type vixmoor2");
  open_file(p, name);
  return 0;
}
