// The view-base toolbox's part of the sync between viewers: the master's
// view, cutting plane and lights copied key by key into this toolbox's
// viewer, so that every copied value reaches its listeners there.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glv2viewer.h"
#include "wincxx/wglmathlua.h"
#include "wincxx/wincxxdbg.h"

#include <string>

namespace {

// A missing or non-boolean flag counts as false.
bool flag_of(LuaObjRef const& table, const char* path) {
  bool b = false;
  return LuaObjGet(b, glv2Key(table, path)) && b;
}

// A plain Lua assignment: a table value is shared, not duplicated.
void copy_key(LuaObjRef const& from, LuaObjRef const& to, std::string const& path) {
  LuaObj src = glv2Key(from, path);
  LuaObj dst = glv2Key(to, path);
  dst = src;
}

void copy_status(LuaObjRef const& from, LuaObjRef const& to, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    copy_key(from, to, std::string("win_gl_status.") + k);
}

// Both legends: the source's state; only the target's: hidden, as the
// legend switch hides it.
void copy_legend(LuaObjRef const& from, LuaObjRef const& to) {
  if (!flag_of(to, "win_gl_status.have_legend"))
    return;
  if (flag_of(from, "win_gl_status.have_legend")) {
    copy_key(from, to, "hide_legend");
    copy_key(from, to, "win_gl_status.gl_legsplit");
    return;
  }
  glv2Key(to, "hide_legend") = Ptr<LuaType>(new LuaBool(true));
  glv2Key(to, "win_gl_status.gl_legsplit") = Ptr<LuaType>(new LuaNumber(1.0));
}

void copy_view(GLViewer2& source, GLViewer2& target) {
  LuaObjRef const& from = source.po;
  LuaObjRef const& to = target.po;
  target.resize_gl(source.w_gl->widget->w(), source.w_gl->widget->h());
  copy_legend(from, to);
  // The GL window keeps a matrix there; should it hold none, the rotation
  // and everything after it stay as they are rather than take made-up values.
  wGlMatrix4 rot;
  if (!LuaObjGet(rot, glv2Key(from, "win_gl_status.rot_W"))) {
    wDbgPrintf("viewbase", "gToolBoxViewbase::sync(): the source's rot_W holds no matrix\n");
    return;
  }
  copy_status(from, to, {"trans_x", "trans_y", "rot_x", "rot_y", "rot_z"});
  // A table of the target's own: later changes of one view leave the other.
  glv2Key(to, "win_gl_status.rot_W") = Ptr<LuaType>(new LuaGlMatrix4(rot));
  copy_status(from, to, {"zoom_factor", "aspxy", "aspz", "pers_factor", "projection_mode"});
  // Assignment drops the target's cached factorisation with the old values.
  target.w_gl->rot_W = source.w_gl->rot_W;
}

void copy_plane(LuaObjRef const& from, LuaObjRef const& to) {
  if (flag_of(to, "plane.gui.view"))
    glv2Key(to, "plane.gui.view") = Ptr<LuaType>(new LuaBool(false));
  for (const char* k : {"plane_cut", "plane.gui.hide", "plane.data.P", "plane.data.sn", "plane.data.Pn"})
    copy_key(from, to, k);
}

// Element `at` of entry i of the components list, read as T.
template <class T>
bool component_at(LuaObjRef const& components, int i, int at, T& out) {
  LuaObj list = *components;
  LuaObj entry(list, i);
  LuaObj element(entry, at);
  return LuaObjGet(out, element);
}

bool component_named(LuaObjRef const& components, int i) {
  LuaObj list = *components;
  LuaObj entry(list, i);
  LuaObj element(entry, 1);
  return !element.is_nil();
}

}  // namespace

void gToolBoxViewbase::sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& source) {
  wDbgPrintf("viewbase", "gToolBoxViewbase::sync()\n");
  GLViewer2* s = source.get();
  GLViewer2* t = viewer.get();
  if (!s || !t || !s->w_gl || !t->w_gl || !s->w_gl->widget || !t->w_gl->widget)
    return;
  bool s_plane = flag_of(s->po, "have_plane");
  bool s_light = flag_of(s->po, "have_light");
  for (int i = 1; component_named(components, i); ++i) {
    std::string name;
    bool on = false;
    if (!component_at(components, i, 1, name))
      continue;
    component_at(components, i, 2, on);
    if (!on)
      continue;
    if (name == "rot/trans/zoom")
      copy_view(*s, *t);
    else if (name == "plane" && s_plane && flag_of(t->po, "have_plane"))
      copy_plane(s->po, t->po);
    else if (name == "light" && s_light && flag_of(t->po, "have_light"))
      copy_key(s->po, t->po, "light");
  }
}
