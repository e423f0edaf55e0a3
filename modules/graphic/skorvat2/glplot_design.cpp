// Reading and refusing the design files of the plot dialogs, and what both
// dialogs read of the plot table.
#include "skorvat2/glplot_design.h"

#include "skorvat2/glv2windowkeep.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"

#include <string>

// Loads the plot dialogs' design files and reads the plot table entries that steer them. A design
// is built with no FLTK group open, so its window gets no parent, and a resource without a path
// yields an empty pointer. The remaining functions work on table references and keep no state.
Ptr<wFluid> glplotReadDesign(const char* resource) {
  const char* path = fileResFile(resource);
  if (!path)
    return Ptr<wFluid>();
  std::string p(path);
  glv2OpenGroupKeep keep;
  Fl_Group::current(nullptr);
  return wFluidCreate(p.c_str());
}

void glplotRefuseDesign(const char* resource, wWindow* win) {
  ErrorMsg("glplot", false, "missing or incomplete resource file: %s", resource);
  if (win) {
    // Closes the window as FLTK's current group, so that widgets created later do not land in it.
    win->end();
    glv2Retire(*win);
  }
}

LuaObjRef glplotSub(LuaObjRef const& r, const char* key) { return LuaObjRef(LuaObj(*r, key)); }

LuaObjRef glplotSub(LuaObjRef const& r, const char* key, const char* key2) {
  LuaObj t = *r;
  return LuaObjRef(LuaObj(LuaObj(t, key), key2));
}

void glplotConnectChange(LuaObjRef const& table, const char* key, SigSlotBase const& slot) {
  LuaObj t = *table;
  LuaObj(t, key).force_changed_signal()->connect(slot);
}

bool glplotSelected(LuaObjRef const& plot, glplotSelectorKeys const& keys, LuaObjRef& entry) {
  int k = 0;
  {
    LuaObj t = *plot;
    LuaObj s(t, keys.sel);
    if (s.type() != "number" || !LuaObjGet(k, s))
      return false;
  }
  if (k < 0)
    return false;
  LuaObj t = *plot;
  LuaObj list(t, keys.list);
  // Lua lists start at 1, so selection 0 reads element 1.
  LuaObj e(list, k + 1);
  if (e.type() != "table")
    return false;
  // Written on success only; after false the caller's reference is unchanged.
  entry = LuaObjRef(e);
  return true;
}

void glplotFitMore(wWindow* win, LuaObjRef const& plot, glplotSelectorKeys const& keys, int wide, int narrow) {
  if (!win)
    return;
  // Stays false when the flag cannot be read, which gives the narrow width.
  bool more = false;
  {
    LuaObj t = *plot;
    LuaObjGet(more, LuaObj(LuaObj(t, keys.gui), "more"));
  }
  win->resize(win->x(), win->y(), more ? wide : narrow, win->h());
}
