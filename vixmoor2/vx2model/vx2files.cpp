// File kinds by suffix, the load dispatch and the file chooser.
#include <string>

#include "lua.hpp"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "wincxx/wchooser.h"

objecttype vx2_file_object(const char* name) {
  static const struct {
    const char* suffix;
    objecttype kind;
  } table[] = {
      {".lua", SCRIPT}, {".node", PLC}, {".poly", PLC},  {".smesh", PLC},
      {".ele", MESH},   {".face", MESH}, {".edge", MESH}, {".off", OFF},
      {".ply", PLY},    {".mesh", MEDIT}, {".stl", STL},  {".faces", GHS},
      {".noboite", GHS3DMESH},
  };
  std::string n = name != nullptr ? name : "";
  if (n.empty()) return NONE;
  for (const auto& e : table)
    if (vx2names::endswith(n, e.suffix)) return e.kind;
  return NONE;
}

bool vx2_know_fileformat(char* name) {
  int kind = vx2_file_object(name);
  return kind < 9 && ((0x17c >> kind) & 1) != 0;
}

namespace {

// Runs a script in the model's interpreter. A script that cannot be loaded
// or raises an error is reported here and answers false; it never ends the
// program.
bool runscript(vixmoor2& m, const char* name) {
  lua_State* L = m.lstate.L();
  int top = lua_gettop(L);
  int status = luaL_loadfile(L, name);
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  if (status != 0) {
    const char* text = lua_tostring(L, -1);
    vx2printf("Error:  %s\n", text != nullptr ? text : "script failed");
  }
  lua_settop(L, top);
  return status == 0;
}

}  // namespace

// The object held before a failed load would be taken for the file that was
// asked for, and the next writer would save it under that file's name.
bool vixmoor2::after_load(bool ok) {
  if (ok || (objectkind == 0 && pointlist == nullptr)) return ok;
  stale_object = true;
  vx2printf("  The model still holds the object loaded before; it is not saved until a load "
            "succeeds or clear(\"all\").\n");
  return false;
}

bool vixmoor2::object_savable() const {
  if (!stale_object) return true;
  vx2printf("Error:  The last load failed: the object the model holds is not the file asked "
            "for. Nothing is saved.\n");
  return false;
}

// A missing name loads nothing: the script runner and the readers would
// take standard input for it.
bool vx2_load_object(Ptr<vixmoor2> model, objecttype kind, char* name) {
  if (!model || name == nullptr || name[0] == '\0') {
    vx2printf("No object loaded.\n");
    return model ? model->after_load(false) : false;
  }
  vixmoor2& m = *model;
  switch (kind) {
    case SCRIPT: return runscript(m, name);
    case PLC: return m.load_plc(name);
    case MESH: return m.load_mesh(name);
    case OFF: return m.load_off(name);
    case PLY: return m.load_ply(name);
    case MEDIT: return m.load_medit(name);
    case STL: return m.load_stl(name);
    case GHS:
    case GHS3DMESH: return true;  // converted, never shown
    default: break;
  }
  vx2printf("No object loaded. Unknown format for (%s)\n", name);
  return m.after_load(false);
}

std::string vx2_file_chooser(const LuaObj& fname) {
  LuaState filters;
  filters.Do(
      "open_names_exts = {"
      " {'PLC files', '{poly,smesh}'},"
      " {'Polyhedral files', '{off,mesh,stl,ply}'},"
      " {'Mesh files', '{ele,face,edge}'} }");
  LuaObj table = filters["open_names_exts"];
  return wFileChooser("Open file", table, fname);
}
